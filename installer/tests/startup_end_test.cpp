// The installer program run from a package folder as the self-extractor runs
// it, for the three start-ups that end the program: an instant install that
// starts the application, an unattended update blocked by the running
// application, and an unattended silent update of the installed version. Each
// must end once, and nothing of its start-up may run again after the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/formats/folder_on_disk.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/tests/helper_programs.h"
#include "frontend/project/integrity_list_writer.h"
#include "frontend/project/tests/project_fixture.h"
#include "installer/setup_record.h"
#include "installer/tests/key_cleanup.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using test::KeyCleanup;
using velmora::test::besideTestProgram;

// A started program, ended if the test leaves it running.
class Started {
 public:
  explicit Started(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_) != FALSE;
  }
  ~Started() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }
  // Its exit code, or none while it runs.
  std::optional<DWORD> exitCode() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) return std::nullopt;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Closes every message box the process shows and keeps their texts.
void closeMessageBoxes(DWORD processId, std::vector<std::string>& texts) {
  struct Search {
    DWORD processId;
    std::vector<HWND> boxes;
  } search{processId, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (owner == s.processId && lstrcmpA(name, "#32770") == 0 && IsWindowVisible(window)) s.boxes.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  for (HWND box : search.boxes) {
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[16] = {}, caption[1024] = {};
      GetClassNameA(child, name, sizeof name);
      if (lstrcmpiA(name, "Static") == 0 && GetWindowTextA(child, caption, sizeof caption) > 0) text += caption;
    }
    texts.push_back(text);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
}

// A package as the self-extractor leaves it: the fixture project's files, the
// real installer program and an application that counts its starts.
struct Package {
  std::string root, installFolder, appName, recordFolder;
  core::InstallerSettings settings;
  frontend::test::ProjectFixture fixture;

  explicit Package(const std::string& name) : fixture(frontend::test::makeProjectFixture(name)) {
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

  // Writes the settings and the integrity list, and starts the installer.
  std::unique_ptr<Started> run() {
    core::FolderOnDisk folder(root);
    core::writeWholeFile(folder.path("mainsettings.cfg"), core::formatSettingsFile(settings));
    CopyFileA(besideTestProgram("startrecorder.exe").c_str(), folder.path("files\\app.exe").c_str(), FALSE);
    core::writeWholeFile(folder.path("uninstall.exe"), "MZ shared uninstaller");
    frontend::writeIntegrityList(root, fixture.sources);
    const std::string installer = folder.path("install.exe");
    CopyFileA(besideTestProgram("install.exe").c_str(), installer.c_str(), FALSE);
    return std::make_unique<Started>("\"" + installer + "\"");
  }

  // Waits for the installer to end, closing its message boxes meanwhile.
  std::optional<DWORD> waitForEnd(const Started& installer, DWORD milliseconds, std::vector<std::string>& boxes) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
      if (auto code = installer.exitCode()) return code;
      closeMessageBoxes(installer.id(), boxes);
      Sleep(100);
    }
    return std::nullopt;
  }
};

int lineCount(const std::optional<std::string>& text) {
  return text ? static_cast<int>(std::count(text->begin(), text->end(), '\n')) : 0;
}

TEST(InstallerStartupEnd, AnInstantInstallWithALockedPathInstallsOnceStartsTheApplicationOnceAndExits) {
  Package package("instant");
  package.settings.instantInstall = package.settings.lockInstallPath = package.settings.runAppWhenFinished = " 1 ";
  KeyCleanup entry(kUninstallRoot + package.appName);
  KeyCleanup appPaths(kAppPathsRoot + package.settings.mainExecutable);
  KeyCleanup sharedUninstaller(kSharedUninstallerKey);
  const auto installer = package.run();
  ASSERT_TRUE(installer->started());
  std::vector<std::string> boxes;
  EXPECT_EQ(package.waitForEnd(*installer, 60000, boxes), std::optional<DWORD>(0));
  EXPECT_EQ(boxes, std::vector<std::string>());

  const std::string log = package.installFolder + "\\started.log";
  for (int wait = 0; wait < 100 && !fs::exists(log); ++wait) Sleep(100);
  Sleep(1000);  // a second start would come now
  EXPECT_EQ(lineCount(core::readWholeFile(log)), 1) << "the application starts once";
  EXPECT_EQ(core::GetRegistryString(kUninstallRoot + package.appName, "InstallLocation", ""), package.installFolder);
}

TEST(InstallerStartupEnd, AnUnattendedUpdateBlockedByTheRunningApplicationExitsAtOnceAndInstallsNothing) {
  Package package("blocked");
  const std::string running = "startupend" + std::to_string(GetCurrentProcessId()) + ".exe";
  package.settings.mainExecutable = running;
  package.settings.updateMode = "i";
  package.settings.lockInstallPath = " 1 ";
  const std::string copy = package.root + "\\" + running;
  ASSERT_TRUE(CopyFileA(besideTestProgram("sleeper.exe").c_str(), copy.c_str(), FALSE));
  Started application("\"" + copy + "\" 60000 0");
  ASSERT_TRUE(application.started());
  KeyCleanup entry(kUninstallRoot + package.appName);
  const auto installer = package.run();
  ASSERT_TRUE(installer->started());
  std::vector<std::string> boxes;
  EXPECT_EQ(package.waitForEnd(*installer, 30000, boxes), std::optional<DWORD>(0));
  EXPECT_EQ(boxes, std::vector<std::string>());
  EXPECT_FALSE(fs::exists(package.installFolder));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + package.appName));
}

TEST(InstallerStartupEnd, AnUnattendedSilentUpdateOfTheInstalledVersionShowsOneMessageAndEnds) {
  Package package("repair");
  package.settings.updateMode = "i";
  package.settings.silentUpdate = " 1 ";
  package.settings.instantInstall = " 1 ";
  const std::string entryPath = kUninstallRoot + package.appName;
  KeyCleanup entry(entryPath);
  ASSERT_TRUE(core::CreateRegistryKey(entryPath));
  ASSERT_TRUE(core::SetRegistryString(entryPath, "InstallLocation", package.installFolder));
  ASSERT_TRUE(core::SetRegistryString(entryPath, "DisplayVersion", package.settings.appVersion));
  fs::create_directories(package.recordFolder);
  core::writeWholeFile(package.recordFolder + "\\setupsettings.cfg",
                       package.appName + "\r\nn\r\n<>\r\n<>\r\n<>\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  const auto installer = package.run();
  ASSERT_TRUE(installer->started());
  std::vector<std::string> boxes;
  EXPECT_EQ(package.waitForEnd(*installer, 30000, boxes), std::optional<DWORD>(0));
  ASSERT_EQ(boxes.size(), 1u) << "one message, then the end";
  EXPECT_NE(boxes[0].find("No changes will be applied"), std::string::npos) << boxes[0];
  EXPECT_FALSE(fs::exists(package.installFolder));
}

}  // namespace
}  // namespace installer
