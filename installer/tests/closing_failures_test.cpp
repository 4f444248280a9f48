// The real install.exe taken through its end page while one closing write fails from outside (a
// folder where a file goes, a key no registry has): each failure is told in the one closing
// message. A record that cannot be written stops the install before anything is placed, an
// earlier install's entry stays, and the real uninstall.exe started on a record it cannot read says
// what it cannot do and what the user can. Close pressed while the countdown fires ends the end
// page once.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/handles.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "frontend/packaging/tests/uninstall_through_pages.h"
#include "frontend/packaging/tests/window_driver.h"
#include "installer/main.h"
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "installer/update_service.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::KeyCleanup;

constexpr char kClosingHeading[] = "The installation finished, but some of its last steps could not be done:";

void runHidden(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                   nullptr, &startup, &started))
    return;
  WaitForSingleObject(started.hProcess, 20000);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

void deleteUserRunValue(const std::string& name) {
  HKEY run = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN", 0, KEY_SET_VALUE, &run) !=
      ERROR_SUCCESS)
    return;
  RegDeleteValueA(run, name.c_str());
  RegCloseKey(run);
}

// A package whose end page offers run at startup and automatic updates, both ticked, with the
// real uninstaller; what it leaves on the machine goes when the test ends.
struct EndPagePackage {
  velmora::test::ProjectFixture fixture;
  std::string root, installFolder, appName, recordFolder, shared;
  core::InstallerSettings settings;
  bool sharedUpdaterExisted;
  KeyCleanup entry, appPaths, sharedUninstaller, updateService;

  explicit EndPagePackage(const std::string& name, const std::string& title = "Velmora Closing")
      : fixture(velmora::test::makeProjectFixture("closing-" + name + "\\package")),
        root(fixture.folder),
        // A full path lands on the system drive, as the installer puts it there.
        installFolder("C:\\VelmoraClosing" + name + std::to_string(GetCurrentProcessId()) + "\\App"),
        appName(title + " " + name + " " + std::to_string(GetCurrentProcessId())),
        recordFolder(core::GetSpecialFolder(35) + "Velmora\\" + appName + ".s"),
        shared(core::GetSpecialFolder(35) + "Velmora"),
        settings(fixture.settings),
        sharedUpdaterExisted(fs::exists(shared + "\\zuvo.exe")),
        entry(kUninstallRoot + appName),
        appPaths(std::string(kAppPathsRoot) + "app.exe"),
        sharedUninstaller(core::kSharedUninstallerKey),
        updateService(core::kUpdateServiceKey) {
    settings.appName = appName;
    settings.defaultInstallLocation = installFolder;
    settings.useRollEffect = " 0 ";
    settings.appSize = "1";
    settings.offerRunAtStartup = settings.runAtStartupDefault = " 1 ";
    settings.offerUpdateService = " 1 ";
  }
  ~EndPagePackage() {
    deleteUserRunValue(appName);
    runHidden("schtasks /delete /tn \"" + std::string(core::kUpdateServiceTaskName) + "\" /f");
    std::error_code ignored;
    fs::remove_all(recordFolder, ignored);
    if (!sharedUpdaterExisted) {
      fs::remove_all(shared + "\\zuvo.exe", ignored);
      fs::remove(shared + "\\zuvo.exe.manifest", ignored);
    }
    fs::remove_all(fs::path(installFolder).parent_path(), ignored);
  }

  // Writes the package, then Install (or the update's button), Finish and Close on the end page;
  // the run ends with `code`.
  test::InstallerRun install(const std::string& action = "Install", DWORD code = core::exit_codes::kDone) {
    writePackage();
    bool closed = false;
    test::InstallerRun run = test::runInstaller(root, [&](frontend::test::WindowDriver& driver) {
      closed = test::installThroughTheEndPage(driver, appName + " Installation", action);
    });
    EXPECT_TRUE(closed) << run.dialogs;
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(code));
    return run;
  }

  void writePackage() {
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(settings));
    DeleteFileA(folder.path("slicense.txt")->text().c_str());  // straight to the Install button
    velmora::test::writeWholeFile(folder.path("zuvo.exe")->text(), "MZ update service");
    velmora::test::writeWholeFile(folder.path("zuvo.cfg")->text(), "server\r\nchannel\r\nkey\r\n");
    velmora::test::writeWholeFile(folder.path("install.exe.manifest")->text(), "<assembly/>");
    CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(), folder.path("uninstall.exe")->text().c_str(),
              FALSE);
    EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources));
    CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), folder.path("install.exe")->text().c_str(),
              FALSE);
  }

  // The same, for an install that is to stop after the press: only the press, then the run's end.
  test::InstallerRun installStopped(const std::string& action = "Install") {
    writePackage();
    bool pressed = false;
    test::InstallerRun run = test::runInstaller(root, [&](frontend::test::WindowDriver& driver) {
      HWND window = driver.waitForWindow(appName + " Installation", 30000);
      HWND button = window ? driver.waitForPressable(window, action, 60000) : nullptr;
      if (button == nullptr) return;
      frontend::test::WindowDriver::click(button);
      pressed = true;
    });
    EXPECT_TRUE(pressed) << run.dialogs;
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(kInstallStoppedExitCode));
    return run;
  }
};

// The uninstaller started by its entry's command on the record by hand; the messages it showed.
std::string uninstallerMessages(const std::string& appName) {
  frontend::test::Started uninstall;
  if (!uninstall.start("\"" + velmora::test::besideTestProgram("uninstall.exe") + "\" -" + appName)) return {};
  frontend::test::WindowDriver driver(uninstall.process.dwProcessId);
  std::optional<DWORD> ended;
  for (int i = 0; i < 300 && !ended; ++i) {
    driver.waitForWindow("\n", 0);  // closes the message, and keeps its text
    ended = uninstall.wait(100);
  }
  EXPECT_TRUE(ended) << "it ends once its message is closed";
  return driver.dialogs();
}

// The record file cannot be written (a folder stands in its place): the install stops before its
// first file, with nothing registered, and the folder that was there stays.
TEST(ClosingFailures, ABlockedRecordStopsTheInstallBeforeAnythingIsPlacedUnderWine) {
  EndPagePackage package("record");
  const std::string recordFile = package.recordFolder + "\\setupsettings.cfg";
  ASSERT_TRUE(fs::create_directories(recordFile));
  const test::InstallerRun run = package.installStopped();
  EXPECT_NE(
      run.dialogs.find(package.appName + " was not installed: its record " + recordFile + " could not be written ("),
      std::string::npos)
      << run.dialogs;
  EXPECT_FALSE(fs::exists(package.installFolder));
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + package.appName));
  EXPECT_FALSE(core::RegistryKeyExists(std::string(kAppPathsRoot) + "app.exe"));
  EXPECT_TRUE(fs::is_directory(recordFile)) << "what was there before stays";
}

// An update whose record file another program holds open, sharing it for reading only (as a backup
// or an editor may), cannot replace it: the update stops before placing anything, and the earlier
// entry and record stay as they were. A whole earlier record leads the real uninstall.exe, which
// removes the application (a canary beside it stays); one that cannot be read is told, with what
// to do.
TEST(ClosingFailures, AnUpdateThatCannotReplaceItsRecordLeavesTheEarlierEntryUnderWine) {
  for (const bool earlierReadable : {true, false}) {
    SCOPED_TRACE(earlierReadable ? "earlier record whole" : "earlier record unreadable");
    EndPagePackage package(earlierReadable ? "update" : "unreadable");
    package.settings.runAtStartupAllUsers = " 0 ";  // as the front end writes it: the uninstaller reads a number
    package.settings.offerUpdateService = " 0 ";    // the package's stand-in updater is no program to run
    package.settings.anyFileName = package.fixture.sources.anyFileName = "";  // no viewer here to open it
    package.install();
    const std::string recordFile = package.recordFolder + "\\setupsettings.cfg";
    if (!earlierReadable) velmora::test::writeWholeFile(recordFile, "");
    const std::optional<std::string> earlier = velmora::test::readWholeFile(recordFile);
    ASSERT_TRUE(earlier);
    const std::string canary = fs::path(package.installFolder).parent_path().string() + "\\canary.txt";
    velmora::test::writeWholeFile(canary, "stays");
    const std::string entry = kUninstallRoot + package.appName;
    const std::string version = core::GetRegistryString(entry, "DisplayVersion", "");

    package.settings.appVersion = "2.0";
    core::UniqueFile held(
        CreateFileA(recordFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held) << GetLastError();
    const test::InstallerRun run = package.installStopped("Update");
    held.reset();

    EXPECT_NE(
        run.dialogs.find(package.appName + " was not installed: its record " + recordFile + " could not be written ("),
        std::string::npos)
        << run.dialogs;
    EXPECT_NE(run.dialogs.find("Nothing was placed."), std::string::npos) << run.dialogs;
    EXPECT_EQ(velmora::test::readWholeFile(recordFile), earlier);
    EXPECT_EQ(core::GetRegistryString(entry, "InstallLocation", ""), package.installFolder);
    EXPECT_EQ(core::GetRegistryString(entry, "DisplayVersion", ""), version) << "the earlier entry, untouched";

    if (!earlierReadable) {
      EXPECT_NE(uninstallerMessages(package.appName)
                    .find(package.appName + " cannot be uninstalled: its record " + recordFile +
                          " cannot be read. Nothing was removed. Run the installer of " + package.appName +
                          " again: it repairs the record, and the uninstaller can then remove the application."),
                std::string::npos);
      EXPECT_TRUE(fs::exists(package.installFolder + "\\app.exe"));
      EXPECT_TRUE(core::RegistryKeyExists(entry));
      continue;
    }
    EXPECT_TRUE(core::RegistryValueExists(kUserRunKey, package.appName)) << "the earlier record names it";
    frontend::test::uninstallThroughPages(package.appName, core::GetRegistryString(entry, "UninstallString", ""),
                                          package.recordFolder);
    EXPECT_FALSE(fs::exists(package.installFolder + "\\app.exe"));
    EXPECT_FALSE(core::RegistryKeyExists(entry));
    EXPECT_FALSE(core::RegistryValueExists(kUserRunKey, package.appName));
    EXPECT_EQ(velmora::test::readWholeFile(canary), std::optional<std::string>("stays"));
  }
}

// Each other closing write that fails is told in the one message; the record is whole, so the
// entry stays for an uninstaller that can act on it. The updater's entry never names a version its
// program was not copied for.
TEST(ClosingFailures, EachFailedClosingWriteIsToldAndTheRecordStaysWholeUnderWine) {
  struct Case {
    const char* name;
    std::function<bool(EndPagePackage&)> fail;  // false: the case cannot be made on this machine
    std::function<std::string(const EndPagePackage&)> told;
  };
  const Case cases[] = {
      {"update-record", [](EndPagePackage& p) { return fs::create_directories(p.recordFolder + "\\zuvo.cfg"); },
       [](const EndPagePackage& p) {
         return "update service: its record " + p.recordFolder + "\\zuvo.cfg was not written";
       }},
      {"settings-set",
       [](EndPagePackage& p) {
         core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(p.root));
         velmora::test::writeWholeFile(folder.path("settingsset\\settings.cfg")->text(),
                                       "Tweaks\r\nREG\r\n 1 \r\n 1 \r\n");
         velmora::test::writeWholeFile(folder.path("settingsset\\0.cfg")->text(),
                                       "HKXX\\Software\\Velmora Closing\r\nDword\r\nCount\r\n 7 \r\n");
         p.fixture.sources.settingsSetKinds = {"REG", "", "", "", ""};
         return true;
       },
       [](const EndPagePackage&) {
         return std::string("settings set Tweaks: the key HKXX\\Software\\Velmora Closing was not created");
       }},
      {"updater-program",
       [](EndPagePackage& p) {
         return !p.sharedUpdaterExisted && fs::create_directories(p.shared + "\\zuvo.exe\\held");
       },
       [](const EndPagePackage& p) {
         return "update service: " + p.shared + "\\zuvo.exe: not copied, so its entry " + core::kUpdateServiceKey +
                " was left as it was";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndPagePackage package(c.name);
    const std::optional<std::string> updaterVersion =
        core::RegistryValueExists(core::kUpdateServiceKey, "DisplayVersion")
            ? std::optional<std::string>(core::GetRegistryString(core::kUpdateServiceKey, "DisplayVersion", ""))
            : std::nullopt;
    if (!c.fail(package)) {
      ADD_FAILURE() << "the failure could not be made: the shared data folder holds the updater already";
      continue;
    }
    // Installed with a step that failed: the pages end with the code the quiet road ends with.
    const test::InstallerRun run = package.install("Install", core::exit_codes::kStepFailed);
    EXPECT_NE(run.dialogs.find(kClosingHeading), std::string::npos) << run.dialogs;
    EXPECT_NE(run.dialogs.find(c.told(package)), std::string::npos) << run.dialogs;
    EXPECT_EQ(core::GetRegistryString(kUninstallRoot + package.appName, "InstallLocation", ""), package.installFolder);
    const std::optional<std::string> record =
        velmora::test::readWholeFile(package.recordFolder + "\\setupsettings.cfg");
    ASSERT_TRUE(record);
    EXPECT_EQ(core::readSetupRecord(*record).record.appName, package.appName);
    if (std::string(c.name) == "updater-program") {
      const std::optional<std::string> after =
          core::RegistryValueExists(core::kUpdateServiceKey, "DisplayVersion")
              ? std::optional<std::string>(core::GetRegistryString(core::kUpdateServiceKey, "DisplayVersion", ""))
              : std::nullopt;
      EXPECT_EQ(after, updaterVersion) << "no version claimed for a program not copied";
    }
  }
}

// Close pressed while the end page's countdown fires, round after round, at a moment that moves
// from before the countdown's own press to after it: the page ends once, the application starts once
// when the countdown ended it and never when Close did, and the installer ends. (What arrives while
// the closing steps' message is open is held by the in-process table: an install whose record
// cannot be written now stops before its end page, so no closing message comes without options.)
class CloseWhileTheCountdownFires : public testing::TestWithParam<int> {};

TEST_P(CloseWhileTheCountdownFires, EndsThePageOnceUnderWine) {
  // A short name: the Run button's countdown caption then shows whole.
  EndPagePackage package("r" + std::to_string(GetParam()), "VC");
  // No options on the end page: the countdown runs on the Run button beside Close.
  package.settings.offerRunAtStartup = package.settings.runAtStartupDefault = " 0 ";
  package.settings.offerUpdateService = " 0 ";
  package.settings.anyFileName = package.fixture.sources.anyFileName = "";
  // The application counts its starts in "started.log" beside itself.
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("startrecorder.exe").c_str(),
                        (package.root + "\\files\\app.exe").c_str(), FALSE));
  package.writePackage();

  const std::string run = "Run " + package.appName;
  const test::InstallerRun installed = test::runInstaller(package.root, [&](frontend::test::WindowDriver& driver) {
    HWND window = driver.waitForWindow(package.appName + " Installation", 30000);
    HWND install = window ? driver.waitForPressable(window, "Install", 60000) : nullptr;
    ASSERT_NE(install, nullptr);
    frontend::test::WindowDriver::click(install);
    ASSERT_TRUE(driver.waitForCaption(install, run + " (1)", 60000));
    HWND close = driver.button(window, "Close");
    ASSERT_NE(close, nullptr);
    // The countdown presses Run a second after it shows 1: the rounds press Close from then on to
    // a second after that press.
    Sleep(static_cast<DWORD>(100 * GetParam()));
    frontend::test::WindowDriver::click(close);
  });
  EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0));
  EXPECT_EQ(installed.dialogs.find(kClosingHeading), std::string::npos) << installed.dialogs;
  const std::string log = package.installFolder + "\\started.log";
  for (int wait = 0; wait < 30 && !velmora::test::readWholeFile(log); ++wait) Sleep(100);
  Sleep(1000);  // a second start would have come by now
  const std::string started = velmora::test::readWholeFile(log).value_or("");
  EXPECT_TRUE(started.empty() || started == "started\r\n") << started;
}

INSTANTIATE_TEST_SUITE_P(TwentyRounds, CloseWhileTheCountdownFires, testing::Range(0, 20));

}  // namespace
}  // namespace installer
