// The installer program run from a package folder as the self-extractor runs
// it, for the three start-ups that end the program: an instant install that
// starts the application, an unattended update blocked by the running
// application, and an unattended silent update of the installed version. Each
// must end once, and nothing of its start-up may run again after the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/formats/folder_on_disk.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "tests/support/helper_programs.h"
#include "core/formats/integrity_list_file.h"
#include "tests/support/project_fixture.h"
#include "installer/main.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "frontend/packaging/tests/window_driver.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/pinned_start.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::besideTestProgram;
using velmora::test::KeyCleanup;

// A program left running for the test's length.
class Running {
 public:
  explicit Running(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                           &startup, &process_) != FALSE;
  }
  ~Running() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  bool started() const { return started_; }
  bool running() const { return started_ && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// A package as the self-extractor leaves it: the fixture project's files, the
// real installer program and an application that counts its starts.
struct Package {
  std::string root, installFolder, appName, recordFolder;
  core::InstallerSettings settings;
  velmora::test::ProjectFixture fixture;

  explicit Package(const std::string& name) : fixture(velmora::test::makeProjectFixture(name)) {
    root = fixture.folder;
    const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64() % 100000);
    appName = "Velmora Start-up End " + name + " " + id;
    installFolder = "C:\\VelmoraStartupEnd" + id + "\\App";
    recordFolder = core::GetSpecialFolder(35) + "Velmora\\" + appName + ".s";
    settings = fixture.settings;
    settings.appName = appName;
    settings.defaultInstallLocation = installFolder;
    settings.app32bit = " 1 ";
    settings.useRollEffect = " 0 ";
    settings.appSize = "1";
  }
  ~Package() {
    fs::remove_all(fs::path(installFolder).parent_path());
    fs::remove_all(recordFolder);
  }

  // Writes the settings and the integrity list, and runs the installer to its end.
  test::InstallerRun run() {
    write();
    return test::runInstaller(root);
  }

  void write() {
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
    CopyFileA(besideTestProgram("startrecorder.exe").c_str(), folder.path("files\\app.exe")->text().c_str(), FALSE);
    velmora::test::writeWholeFile(folder.path("uninstall.exe")->text(), "MZ shared uninstaller");
    core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);
    CopyFileA(besideTestProgram("install.exe").c_str(), folder.path("install.exe")->text().c_str(), FALSE);
  }
};

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(InstallerStartupEnd, AnInstantInstallWithALockedPathInstallsOnceStartsTheApplicationOnceAndExits) {
  Package package("instant");
  package.settings.instantInstall = package.settings.lockInstallPath = package.settings.runAppWhenFinished = " 1 ";
  KeyCleanup entry(kUninstallRoot + package.appName);
  KeyCleanup appPaths(kAppPathsRoot + package.settings.mainExecutable);
  KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  const test::InstallerRun run = package.run();
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(run.dialogs, "");

  const std::string log = package.installFolder + "\\started.log";
  for (int wait = 0; wait < 100 && !fs::exists(log); ++wait) Sleep(100);
  Sleep(1000);  // a second start would come now
  EXPECT_EQ(lineCount(velmora::test::readWholeFile(log).value_or("")), 1) << "the application starts once";
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + package.appName, "InstallLocation", ""), package.installFolder);
}

TEST(InstallerStartupEnd, AnUnattendedUpdateBlockedByTheRunningApplicationExitsAtOnceWithAFailureCode) {
  Package package("blocked");
  const std::string running = "startupend" + std::to_string(GetCurrentProcessId()) + ".exe";
  package.settings.mainExecutable = running;
  package.settings.updateMode = "i";
  package.settings.lockInstallPath = " 1 ";
  const std::string copy = package.root + "\\" + running;
  ASSERT_TRUE(CopyFileA(besideTestProgram("sleeper.exe").c_str(), copy.c_str(), FALSE));
  Running application("\"" + copy + "\" 60000 0");
  ASSERT_TRUE(application.started());
  KeyCleanup entry(kUninstallRoot + package.appName);
  const test::InstallerRun run = package.run();
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(kEndedWithoutInstallingExitCode))
      << "nobody saw it end: its code says so";
  EXPECT_TRUE(application.running()) << "it ends without waiting for the application, however busy the machine";
  EXPECT_EQ(run.dialogs, "");
  EXPECT_FALSE(fs::exists(package.installFolder));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + package.appName));
}

TEST(InstallerStartupEnd, AnUnattendedSilentUpdateOfTheInstalledVersionShowsOneMessageAndEnds) {
  Package package("repair");
  // A name no other test's program runs under: a running program of that name blocks the update
  // before the message, and other tests run their "app.exe" on this machine meanwhile.
  package.settings.mainExecutable = "repair" + std::to_string(GetCurrentProcessId()) + ".exe";
  package.settings.updateMode = "i";
  package.settings.silentUpdate = " 1 ";
  package.settings.instantInstall = " 1 ";
  const std::string entryPath = kUninstallRoot + package.appName;
  KeyCleanup entry(entryPath);
  ASSERT_TRUE(core::CreateRegistryKey(entryPath));
  ASSERT_TRUE(core::SetRegistryString(entryPath, "InstallLocation", package.installFolder));
  ASSERT_TRUE(core::SetRegistryString(entryPath, "DisplayVersion", package.settings.appVersion));
  fs::create_directories(package.recordFolder);
  velmora::test::writeWholeFile(package.recordFolder + "\\setupsettings.cfg",
                                package.appName + "\r\nn\r\n<>\r\n<>\r\n<>\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  const test::InstallerRun run = package.run();
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(kEndedWithoutInstallingExitCode));
  EXPECT_EQ(lineCount(run.dialogs), 1) << "one message, then the end:\n" << run.dialogs;
  EXPECT_NE(run.dialogs.find("No changes will be applied"), std::string::npos) << run.dialogs;
  EXPECT_FALSE(fs::exists(package.installFolder));
}

// Without its record nothing could remove what an install placed: an instant install that cannot
// write it says so, though nobody pressed a button, places nothing, and ends with its own code.
TEST(InstallerStartupEnd, AnInstantInstallWhoseRecordCannotBeWrittenSaysSoAndPlacesNothing) {
  Package package("unrecorded");
  package.settings.instantInstall = package.settings.lockInstallPath = " 1 ";
  KeyCleanup entry(kUninstallRoot + package.appName);
  KeyCleanup appPaths(kAppPathsRoot + package.settings.mainExecutable);
  KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  // A folder where the record file goes: the write is refused as a locked file's would be.
  const std::string recordFile = package.recordFolder + "\\setupsettings.cfg";
  fs::create_directories(recordFile);
  const test::InstallerRun run = package.run();
  EXPECT_EQ(run.exitCode, std::optional<DWORD>(kInstallStoppedExitCode));
  EXPECT_NE(
      run.dialogs.find(package.appName + " was not installed: its record " + recordFile + " could not be written ("),
      std::string::npos)
      << run.dialogs;
  EXPECT_FALSE(fs::exists(package.installFolder + "\\app.exe"));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + package.appName));
}

// Start-up may not depend on timing: beside a loop that keeps its one processor busy, the installer
// shows its welcome page every time, and ends on Exit, without installing; it never ends unseen.
TEST(InstallerStartupEnd, BesideAHogOnItsProcessorTheWelcomePageShowsEveryTime) {
  Package package("pinned");
  package.write();
  constexpr DWORD_PTR kProcessor = 1;
  const velmora::test::ProcessorHog hog(kProcessor);
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    const velmora::test::PinnedProcess installer =
        velmora::test::startPinned("\"" + package.root + "\\install.exe\"", package.root, kProcessor);
    ASSERT_TRUE(installer);
    frontend::test::WindowDriver driver(installer.id);
    HWND exit = nullptr;
    for (const ULONGLONG end = GetTickCount64() + 120000; exit == nullptr && GetTickCount64() < end;) {
      if (installer.exitCode(0)) break;
      if (HWND window = driver.waitForWindow(package.appName + " Installation", 200))
        exit = driver.button(window, "Exit");
    }
    ASSERT_NE(exit, nullptr) << "ended unseen with exit code " << installer.exitCode(0).value_or(STILL_ACTIVE)
                             << ", messages: " << driver.dialogs();
    frontend::test::WindowDriver::click(exit);
    EXPECT_EQ(installer.exitCode(30000), std::optional<DWORD>(kEndedWithoutInstallingExitCode));
    EXPECT_EQ(driver.dialogs(), "");
  }
}

}  // namespace
}  // namespace installer
