// The real install.exe taken through its end page while one closing write fails from outside (a
// folder where a file goes, a key no registry has): each failure is told in the one closing
// message, an application whose record is not written is left unregistered, and the real
// uninstall.exe started on that record says what it cannot do. Close pressed while the countdown
// fires ends the end page once.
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
#include "installer/setup_record.h"
#include "installer/tests/installer_run.h"
#include "installer/update_service.h"
#include "tests/support/helper_programs.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::KeyCleanup;

constexpr char kClosingHeading[] = "The installation finished, but some of its last steps could not be done:";

void runHidden(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &started))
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

  // The package as the front end writes it, with the real uninstaller and installer.
  void write() {
    core::FolderOnDisk folder(velmora::test::realDisk(), root);
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg"), core::formatSettingsFile(settings));
    DeleteFileA(folder.path("slicense.txt").c_str());  // straight to the Install button
    velmora::test::writeWholeFile(folder.path("zuvo.exe"), "MZ update service");
    velmora::test::writeWholeFile(folder.path("zuvo.cfg"), "server\r\nchannel\r\nkey\r\n");
    velmora::test::writeWholeFile(folder.path("install.exe.manifest"), "<assembly/>");
    CopyFileA(velmora::test::besideTestProgram("uninstall.exe").c_str(), folder.path("uninstall.exe").c_str(), FALSE);
    EXPECT_TRUE(core::writeIntegrityList(velmora::test::realDisk(), root, fixture.sources));
    CopyFileA(velmora::test::besideTestProgram("install.exe").c_str(), folder.path("install.exe").c_str(), FALSE);
  }

  // Writes the package, then Install (or the update's button), Finish and Close on the end page.
  test::InstallerRun install(const std::string& action = "Install") {
    write();
    bool closed = false;
    test::InstallerRun run = test::runInstaller(root, [&](frontend::test::WindowDriver& driver) {
      closed = test::installThroughTheEndPage(driver, appName + " Installation", action);
    });
    EXPECT_TRUE(closed) << run.dialogs;
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
    return run;
  }
};

// The record file cannot be written: the uninstall entry, App Paths and the Run value go again, no
// update task is made, and the uninstaller started on the record by hand says it cannot remove it.
TEST(ClosingFailures, AnUnwrittenRecordTakesBackTheRegistrationAndTheUninstallerSaysWhyUnderWine) {
  EndPagePackage package("record");
  const std::string recordFile = package.recordFolder + "\\setupsettings.cfg";
  ASSERT_TRUE(fs::create_directories(recordFile));
  const test::InstallerRun run = package.install();

  EXPECT_NE(run.dialogs.find(kClosingHeading), std::string::npos) << run.dialogs;
  EXPECT_NE(run.dialogs.find("uninstall record " + recordFile + ": not written, so " + package.appName +
                             " cannot be removed by its uninstaller; its files stay in " + package.installFolder +
                             ", and nothing registers it for removal"),
            std::string::npos)
      << run.dialogs;
  EXPECT_NE(run.dialogs.find("update service: not set up, as " + package.appName + " is not registered for removal"),
            std::string::npos)
      << run.dialogs;
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallRoot + package.appName));
  EXPECT_FALSE(core::RegistryKeyExists(std::string(kAppPathsRoot) + "app.exe"));
  EXPECT_FALSE(core::RegistryValueExists(kUserRunKey, package.appName));
  EXPECT_FALSE(fs::exists(package.root + "\\zuvo.xml")) << "no task";
  EXPECT_FALSE(fs::exists(package.recordFolder + "\\packages.cfg")) << "the record files this run wrote go";
  EXPECT_TRUE(fs::is_directory(recordFile)) << "what was there before stays";
  const std::string program = package.installFolder + "\\app.exe";
  EXPECT_TRUE(fs::exists(program));

  frontend::test::Started uninstall;
  ASSERT_TRUE(uninstall.start("\"" + velmora::test::besideTestProgram("uninstall.exe") + "\" -" + package.appName));
  frontend::test::WindowDriver driver(uninstall.process.dwProcessId);
  std::optional<DWORD> ended;
  for (int i = 0; i < 300 && !ended; ++i) {
    driver.waitForWindow("\n", 0);  // closes the message, and keeps its text
    ended = uninstall.wait(100);
  }
  EXPECT_TRUE(ended) << "it ends once its message is closed";
  EXPECT_NE(driver.dialogs().find(package.appName + " cannot be uninstalled: its record " + recordFile +
                                  " cannot be read. Nothing was removed."),
            std::string::npos)
      << driver.dialogs();
  EXPECT_TRUE(fs::exists(program));
}

// An update whose record file another program holds open, sharing it for reading only (as a backup
// or an editor may), cannot replace it: the earlier record stays whole, so the entry that leads to it
// stays, and the real uninstall.exe then removes the application; a canary beside it stays.
TEST(ClosingFailures, AnUpdateThatCannotReplaceItsRecordLeavesTheEarlierOneToTheUninstallerUnderWine) {
  EndPagePackage package("update");
  package.settings.runAtStartupAllUsers = " 0 ";  // as the front end writes it: the uninstaller reads a number
  package.settings.offerUpdateService = " 0 ";    // the package's stand-in updater is no program to run
  package.settings.anyFileName = package.fixture.sources.anyFileName = "";  // no viewer here to open it
  package.install();
  const std::string recordFile = package.recordFolder + "\\setupsettings.cfg";
  const std::optional<std::string> earlier = velmora::test::readWholeFile(recordFile);
  ASSERT_TRUE(earlier);
  const std::string canary = fs::path(package.installFolder).parent_path().string() + "\\canary.txt";
  velmora::test::writeWholeFile(canary, "stays");

  package.settings.appVersion = "2.0";
  core::UniqueFile held(
      CreateFileA(recordFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held) << GetLastError();
  const test::InstallerRun run = package.install("Update");
  held.reset();

  EXPECT_NE(run.dialogs.find("uninstall record " + recordFile + ": not written, so the earlier record stays and " +
                             package.appName + "'s uninstaller follows it"),
            std::string::npos)
      << run.dialogs;
  EXPECT_EQ(velmora::test::readWholeFile(recordFile), earlier);
  const std::string entry = kUninstallRoot + package.appName;
  EXPECT_EQ(core::GetRegistryString(entry, "InstallLocation", ""), package.installFolder);
  EXPECT_TRUE(core::RegistryValueExists(kUserRunKey, package.appName)) << "the earlier record names it";

  frontend::test::uninstallThroughPages(package.appName, core::GetRegistryString(entry, "UninstallString", ""),
                                        package.recordFolder);
  EXPECT_FALSE(fs::exists(package.installFolder + "\\app.exe"));
  EXPECT_FALSE(core::RegistryKeyExists(entry));
  EXPECT_FALSE(core::RegistryValueExists(kUserRunKey, package.appName));
  EXPECT_EQ(velmora::test::readWholeFile(canary), std::optional<std::string>("stays"));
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
         core::FolderOnDisk folder(velmora::test::realDisk(), p.root);
         velmora::test::writeWholeFile(folder.path("settingsset\\settings.cfg"), "Tweaks\r\nREG\r\n 1 \r\n 1 \r\n");
         velmora::test::writeWholeFile(folder.path("settingsset\\0.cfg"),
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
    const test::InstallerRun run = package.install();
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

// Close pressed while the end page's countdown fires, round after round: just before the countdown's
// press, so its tick comes while Close's closing message is open, or while the countdown's own
// closing message is open. Either way the page ends once: one closing message, the application
// started once when the countdown ended the page and never when Close did, and the installer ends.
class CloseWhileTheCountdownFires : public testing::TestWithParam<int> {};

TEST_P(CloseWhileTheCountdownFires, EndsThePageOnceUnderWine) {
  const bool closeFirst = GetParam() % 2 == 1;
  // A short name: the Run button's countdown caption then shows whole.
  EndPagePackage package("r" + std::to_string(GetParam()), "VC");
  // No options on the end page: the countdown runs on the Run button beside Close.
  package.settings.offerRunAtStartup = package.settings.runAtStartupDefault = " 0 ";
  package.settings.offerUpdateService = " 0 ";
  package.settings.anyFileName = package.fixture.sources.anyFileName = "";
  // A record that cannot be written makes the closing steps end with their message.
  ASSERT_TRUE(fs::create_directories(package.recordFolder + "\\setupsettings.cfg"));
  // The application counts its starts in "started.log" beside itself.
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("startrecorder.exe").c_str(),
                        (package.root + "\\files\\app.exe").c_str(), FALSE));
  package.write();

  const std::string run = "Run " + package.appName;
  std::string captionAtTheMessage;
  const test::InstallerRun installed = test::runInstaller(package.root, [&](frontend::test::WindowDriver& driver) {
    HWND window = driver.waitForWindow(package.appName + " Installation", 30000);
    HWND install = window ? driver.waitForPressable(window, "Install", 60000) : nullptr;
    ASSERT_NE(install, nullptr);
    frontend::test::WindowDriver::click(install);
    ASSERT_TRUE(driver.waitForCaption(install, run + " (1)", 60000));
    HWND close = driver.button(window, "Close");
    ASSERT_NE(close, nullptr);
    // Pressed a second before the countdown's press, at a moment that moves from round to round.
    if (closeFirst) {
      Sleep(static_cast<DWORD>(50 * GetParam()));
      frontend::test::WindowDriver::click(close);
    }
    ASSERT_NE(driver.waitForOpenDialog(30000), nullptr);
    char caption[256] = {};
    GetWindowTextA(install, caption, sizeof caption);
    captionAtTheMessage = caption;
    frontend::test::WindowDriver::click(close);
    // Long enough for the countdown's last tick to come while the message is open.
    Sleep(2000);
  });
  EXPECT_EQ(installed.exitCode, std::optional<DWORD>(0));

  std::size_t messages = 0;
  for (std::size_t at = installed.dialogs.find(kClosingHeading); at != std::string::npos;
       at = installed.dialogs.find(kClosingHeading, at + 1))
    ++messages;
  EXPECT_EQ(messages, 1u) << installed.dialogs;
  // The caption tells which came first: the countdown's press shows 0.
  const bool countdownEnded = captionAtTheMessage == run + " (0)";
  EXPECT_TRUE(countdownEnded || captionAtTheMessage == run + " (1)") << captionAtTheMessage;
  const std::string log = package.installFolder + "\\started.log";
  std::optional<std::string> started;
  for (int wait = 0; wait < 50 && countdownEnded && !started; ++wait, Sleep(100))
    started = velmora::test::readWholeFile(log);
  Sleep(1000);  // a second start would have come by now
  EXPECT_EQ(velmora::test::readWholeFile(log).value_or(""), countdownEnded ? "started\r\n" : "");
}

INSTANTIATE_TEST_SUITE_P(TwentyRounds, CloseWhileTheCountdownFires, testing::Range(0, 20));

}  // namespace
}  // namespace installer
