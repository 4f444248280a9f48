// The engine driven by the wizard window: an instant-install package installs from
// the window's own start-up, with the progress on the window's controls; a package
// with end-page options installs from the Install button, and the end buttons run
// the closing steps (run at startup, settings sets, the update service).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/registry.h"
#include "core/services/windows_file_system.h"
#include "installer/engine_machine.h"
#include "installer/main.h"
#include "installer/setup_record.h"
#include "installer/tests/fake_installer.h"
#include "installer/update_service.h"
#include "installer/windows_machine.h"
#include "installer/wizard_engine.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/hit_test.h"
#include "tests/support/key_cleanup.h"
#include "tests/support/project_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"
#include "tests/support/process_start.h"

namespace installer {
namespace {

namespace fs = std::filesystem;
using velmora::test::KeyCleanup;

TEST(EngineThroughTheWizard, AnInstantInstallPackageInstallsFromTheWindow) {
  forms::TestSession session;
  velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture("engine-wizard");
  const std::string& root = fixture.folder;
  core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
  // The process number makes the install folder unique to this run, and the folder's parent,
  // C:\VelmoraEngineWizard plus that number, is deleted at the end of the test.
  const std::string installFolder = "C:\\VelmoraEngineWizard" + std::to_string(GetCurrentProcessId()) + "\\App";
  core::InstallerSettings s = fixture.settings;
  s.appName = "Velmora Wizard Engine " + std::to_string(GetCurrentProcessId());
  s.defaultInstallLocation = installFolder;
  // The chained assignment sets all four flags to the same " 1 " text, spaces included, as the
  // settings file carries them.
  s.app32bit = s.instantInstall = s.showCopiedFileNames = s.runAppWhenFinished = " 1 ";
  s.offerDesktopShortcut = s.desktopShortcutDefault = " 1 ";
  s.useRollEffect = " 0 ";
  s.appSize = "1";
  velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(s));
  velmora::test::writeWholeFile(folder.path("files.cfg")->text(), "app.exe\r\ndata\\notes.txt\r\n");
  velmora::test::writeWholeFile(folder.path("folders.cfg")->text(), "data\r\n");
  fs::create_directories(folder.path("files\\data")->text());
  velmora::test::writeWholeFile(folder.path("files\\data\\notes.txt")->text(), "notes");
  // The pictures are read from wizard_fixtures relative to the working directory; FALSE lets
  // CopyFileA overwrite a copy already in the package.
  for (const char* picture : {"check.png", "ok.png", "1.jpg", "logo.png", "preview.png"})
    CopyFileA((std::string("wizard_fixtures\\") + picture).c_str(), folder.path(picture)->text().c_str(), FALSE);
  velmora::test::writeWholeFile(folder.path("uninstall.exe")->text(), "MZ shared uninstaller");
  // The integrity list is written only after every package file above is in place.
  core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);

  // commonAppData points inside the fixture folder, so the setup record lands under
  // root\common\Velmora rather than on the real machine.
  test::FakeMachine machine;
  machine.folders = {{core::FolderRole::commonAppData, root + "\\common\\"},
                     {core::FolderRole::systemX86, "C:\\windows\\syswow64\\"}};
  machine.freeBytes = {{"C", "50000000000"}};
  // The fake machine only names the common folder, so the folder is created here.
  CreateDirectoryA((root + "\\common").c_str(), nullptr);
  // The uninstall entry, the App Paths entry and the shared uninstaller key are each handed to
  // KeyCleanup for the length of the test.
  KeyCleanup entry(kUninstallRoot + s.appName);
  KeyCleanup appPaths(kAppPathsRoot + s.mainExecutable);
  KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  WindowsMachine windows("");
  core::WindowsFileSystem disk;
  // The fake machine fills four of the Machine's slots and the real file system the other.
  main form(*core::Path::from(root), Machine{machine, disk, machine, machine, machine});
  std::vector<std::string> opened;
  // Replacing shellOpen records the launch instead of starting the program; each entry is the
  // file, " in " and the working folder, checked against the install folder below.
  form.shellOpen = [&](const std::string& file, const std::string&, const std::optional<core::Path>& folder) {
    opened.push_back(file + " in " + (folder ? folder->text() : std::string()));
  };
  // The engine must be set before load(), because for an instant install load() alone runs the
  // whole install with no button clicked.
  form.setEngine(makeInstallEngine(form, windows, disk));
  form.load();

  // An instant install finishes by itself: it writes the record file, starts the
  // application and ends the installer, whose window is then gone.
  EXPECT_TRUE(form.session().facts().installComplete);
  EXPECT_TRUE(forms::programEnded());
  EXPECT_EQ(opened, std::vector<std::string>{installFolder + "\\app.exe in " + installFolder});
  EXPECT_EQ(velmora::test::readWholeFile(installFolder + "\\app.exe"), "MZ fixture program");
  EXPECT_EQ(velmora::test::readWholeFile(installFolder + "\\data\\notes.txt"), "notes");
  EXPECT_FALSE(fs::exists(folder.path("files\\app.exe")->text()));
  // The desktop link lies outside the install folder, so it is removed separately at the end.
  const std::string desktopLink = ScriptShortcuts().SpecialFolders("Desktop") + "\\" + s.appName + ".lnk";
  EXPECT_TRUE(fs::exists(desktopLink)) << desktopLink;
  const std::string record = root + "\\common\\Velmora\\" + s.appName + ".s";
  const std::optional<std::string> setup = velmora::test::readWholeFile(record + "\\setupsettings.cfg");
  ASSERT_TRUE(setup);
  // The record starts with the application name, a CRLF, "n" and a CRLF; the extra 5 characters
  // cover "\r\nn\r\n", so a name of 30 letters compares the first 35 characters.
  EXPECT_EQ(setup->substr(0, s.appName.size() + 5), s.appName + "\r\nn\r\n");
  // The desktop link's full path is stored in the record.
  EXPECT_NE(setup->find(desktopLink), std::string::npos);
  fs::remove(desktopLink);
  fs::remove_all(fs::path(installFolder).parent_path());
}

// A package whose end page offers run at startup, settings sets (a registry set
// and a .reg file) and automatic updates, shown in the wizard with the engine.
struct EndPagePackage {
  // Members are destroyed in reverse order, so form goes before disk, windows and machine, which
  // its Machine and engine refer to; moving form above them would leave it holding dangling
  // references while it is destroyed.
  forms::TestSession session;
  std::string root, installFolder, appName, settingsKey;
  test::FakeMachine machine;
  WindowsMachine windows{""};
  core::WindowsFileSystem disk;
  std::unique_ptr<main> form;
  // shellOpen captures this to fill opened, so an EndPagePackage must stay where it was built and
  // must not be copied or moved.
  std::vector<std::string> opened;

  // The application's name is `namePrefix` with the process's number, unique to the run.
  explicit EndPagePackage(const std::string& name, const std::string& namePrefix = "Velmora End Page ",
                          const std::string& publisher = {}) {
    velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(name);
    root = fixture.folder;
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
    const std::string id = std::to_string(GetCurrentProcessId());
    installFolder = "C:\\VelmoraEndPage" + id + "\\App";
    appName = namePrefix + id;
    // The key uses the short HKCU root; registryLongName turns it into the long form that the .reg
    // file needs.
    settingsKey = "HKCU\\Software\\Velmora End Page " + id;
    core::InstallerSettings s = fixture.settings;
    s.appName = appName;
    if (!publisher.empty()) s.publisherName = publisher;
    s.defaultInstallLocation = installFolder;
    s.app32bit = " 1 ";
    s.useRollEffect = " 0 ";
    s.appSize = "1";
    // Run at startup is both offered and ticked by default; the value written is the quoted
    // app.exe path followed by -min.
    s.offerRunAtStartup = s.runAtStartupDefault = " 1 ";
    s.startupArguments = "-min";
    s.offerUpdateService = " 1 ";
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(s));
    velmora::test::writeWholeFile(folder.path("files.cfg")->text(), "app.exe\r\n");
    DeleteFileA(folder.path("slicense.txt")->text().c_str());
    // There are three settings sets of four lines each: a name, a kind and two flags. The checks
    // below show set 0 ticked, set 1 ticked and disabled as required, and set 2 unticked.
    velmora::test::writeWholeFile(
        folder.path("settingsset\\settings.cfg")->text(),
        "Remember the install folder\r\nREG\r\n 0 \r\n 1 \r\nImport the defaults\r\nREGFILE\r\n 1 \r\n"
        " 0 \r\nNot wanted\r\nREG\r\n 0 \r\n 0 \r\n");
    // Each entry is four lines: key, type, value name and data. The data "Application install
    // location\bin" comes out as the install folder plus \bin, and " 7 " becomes the DWORD 7.
    velmora::test::writeWholeFile(folder.path("settingsset\\0.cfg")->text(),
                                  settingsKey + "\r\nString\r\nHome\r\nApplication install location\\bin\r\n" +
                                      settingsKey + "\r\nDword\r\nCount\r\n 7 \r\n");
    velmora::test::writeWholeFile(folder.path("settingsset\\1.cfg")->text(), "defaults.reg\r\n");
    velmora::test::writeWholeFile(
        folder.path("settingsset\\defaults.reg")->text(),
        "REGEDIT4\r\n\r\n[" + registryLongName(settingsKey) + "]\r\n\"Imported\"=\"yes\"\r\n");
    // Set 2 would create the Unwanted subkey; it stays unticked, so the test expects the subkey to
    // be absent after Close.
    velmora::test::writeWholeFile(folder.path("settingsset\\2.cfg")->text(),
                                  settingsKey + "\\Unwanted\r\n\r\n\r\n\r\n");
    velmora::test::writeWholeFile(folder.path("zuvo.exe")->text(), "MZ update service");
    // After the update service is registered, the record's copy of this file is expected to gain a
    // fourth line, " 0 ".
    velmora::test::writeWholeFile(folder.path("zuvo.cfg")->text(), "server\r\nchannel\r\nkey\r\n");
    velmora::test::writeWholeFile(folder.path("install.exe.manifest")->text(), "<assembly/>");
    velmora::test::writeWholeFile(folder.path("uninstall.exe")->text(), "MZ shared uninstaller");
    for (const char* picture : {"check.png", "ok.png", "1.jpg", "logo.png", "preview.png"})
      CopyFileA((std::string("wizard_fixtures\\") + picture).c_str(), folder.path(picture)->text().c_str(), FALSE);
    // This gives five kinds for three sets, with the last two empty, and it is set before the
    // integrity list is written from these sources.
    fixture.sources.settingsSetKinds = {"REG", "REGFILE", "REG", "", ""};
    core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);

    machine.folders = {{core::FolderRole::commonAppData, root + "\\common\\"},
                       {core::FolderRole::systemX86, "C:\\windows\\syswow64\\"}};
    machine.freeBytes = {{"C", "50000000000"}};
    CreateDirectoryA((root + "\\common").c_str(), nullptr);
    form = std::make_unique<main>(*core::Path::from(root), Machine{machine, disk, machine, machine, machine});
    form->shellOpen = [this](const std::string& file, const std::string&, const std::optional<core::Path>&) {
      opened.push_back(file);
    };
    form->setEngine(makeInstallEngine(*form, windows, disk));
    form->load();
  }
  // Each package removes C:\VelmoraEndPage plus the process number; because every package shares
  // that path, the screenshot cases depend on it being removed between iterations.
  ~EndPagePackage() { fs::remove_all(fs::path(installFolder).parent_path()); }

  // The first four characters are dropped, so "HKCU\Software\X" becomes
  // "HKEY_CURRENT_USER\Software\X"; the path must start with exactly "HKCU".
  static std::string registryLongName(const std::string& path) { return "HKEY_CURRENT_USER" + path.substr(4); }

  // Install, then Finish: the end page with its options.
  void toTheEndPage() {
    // The first click installs, and the same button then reads Finish; the second click shows
    // mainzone[3]. A failed ASSERT returns only from this helper, and the caller carries on.
    form->Command1_Click();
    ASSERT_EQ(form->Label13->Caption(), "Complete!");
    ASSERT_EQ(form->Command1->Caption(), "Finish");
    form->Command1_Click();
    ASSERT_TRUE(form->mainzone[3].Visible());
  }
};

TEST(EngineThroughTheWizard, TheEndButtonsRegisterRunAtStartupSettingsSetsAndTheUpdateService) {
  EndPagePackage package("engine-end-page");
  const std::string runKey = kUserRunKey;
  KeyCleanup settings(package.settingsKey);
  KeyCleanup entry(kUninstallRoot + package.appName);
  KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
  KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
  KeyCleanup updateService(core::kUpdateServiceKey);
  // This records whether the Run value was already there, so the cleanup below deletes it only
  // when this test created it.
  const bool runValueExisted = core::RegistryValueExists(runKey, package.appName);
  main& form = *package.form;
  package.toTheEndPage();

  EXPECT_TRUE(form.Label22[0].Visible());
  EXPECT_EQ(form.Label22[0].Caption(), "Remember the install folder");
  EXPECT_TRUE(main::ticked(form.settingsetokay[0]));
  EXPECT_TRUE(main::ticked(form.settingsetokay[1]));
  EXPECT_FALSE(form.Label22[1].Enabled());  // required
  EXPECT_FALSE(main::ticked(form.settingsetokay[2]));
  // Only three sets are listed, so no fourth row is shown.
  EXPECT_FALSE(form.Label22[3].Visible());
  EXPECT_TRUE(main::ticked(*form.okay3));

  // One click on Close runs every closing step, and everything checked after this comes from that
  // click.
  form.Command2_Click();  // Close
  EXPECT_EQ(core::GetRegistryString(runKey, package.appName, ""), "\"" + package.installFolder + "\\app.exe\" -min");
  EXPECT_EQ(core::GetRegistryString(package.settingsKey, "Home", ""), package.installFolder + "\\bin");
  EXPECT_EQ(core::GetRegistryDword(package.settingsKey, "Count", 0), 7);
  EXPECT_FALSE(core::RegistryKeyExists(package.settingsKey + "\\Unwanted"));
  EXPECT_EQ(core::GetRegistryString(package.settingsKey, "Imported", ""), "yes");

  const std::string shared = package.root + "\\common\\Velmora";
  const std::string record = shared + "\\" + package.appName + ".s";
  EXPECT_EQ(velmora::test::readWholeFile(shared + "\\zuvo.exe"), "MZ update service");
  EXPECT_EQ(core::GetRegistryString(core::kUpdateServiceKey, "DisplayName", ""), "Velmora Global Updater");
  EXPECT_EQ(velmora::test::readWholeFile(record + "\\zuvo.cfg"), "server\r\nchannel\r\nkey\r\n 0 \r\n");
  const std::optional<std::string> task = velmora::test::readWholeFile(package.root + "\\zuvo.xml");
  ASSERT_TRUE(task);
  // Only the task file's first four bytes are compared, so the rest of its content is not checked
  // here.
  EXPECT_EQ(task->substr(0, 4), std::string("\xFF\xFE<\0", 4));
  const std::optional<std::string> setup = velmora::test::readWholeFile(record + "\\setupsettings.cfg");
  ASSERT_TRUE(setup);
  // Unlike the instant install's "n", the second line of this record is "y".
  EXPECT_EQ(setup->substr(0, package.appName.size() + 5), package.appName + "\r\ny\r\n");

  if (!runValueExisted) {
    HKEY run = nullptr;
    // Registry key names are case-insensitive, so the upper-case path opens the same Run key.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN", 0, KEY_SET_VALUE, &run) ==
        ERROR_SUCCESS) {
      RegDeleteValueA(run, package.appName.c_str());
      RegCloseKey(run);
    }
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // /f deletes the task without a prompt; the wait is capped at 10 seconds, and both handles are
  // closed either way.
  std::string removeTask = "schtasks /delete /tn \"Velmora Global Updater\" /f";
  if (velmora::test::startProcess(nullptr, removeTask.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                  nullptr, &startup, &started)) {
    WaitForSingleObject(started.hProcess, 10000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
}

// The end page with its options, also for an application name of more than 60 letters and a
// publisher of 63: every text drawn whole or ended with an ellipsis, inside its control and clear
// of the others; a cut button shows its whole caption as its tooltip.
TEST(EngineThroughTheWizardScreenshot, EndPageWithItsOptions) {
  struct Case {
    const char* shot;
    std::string namePrefix, publisher;
    // runCut states whether the Run button's caption is expected to be cut, which happens only
    // with the long name.
    bool runCut;
  };
  const Case cases[] = {
      {"install-end-options", "Velmora End Page ", "", false},
      {"install-end-options-long", "Northwind Professional Document Management Studio Enterprise ",
       "Northwind Traders International Software Laboratories GmbH & Co", true},
  };
  for (const Case& c : cases) {
    // Each case gets its own fixture folder named after its screenshot, and the package is
    // destroyed at the end of each iteration.
    EndPagePackage package(std::string("engine-") + c.shot, c.namePrefix, c.publisher);
    KeyCleanup entry(kUninstallRoot + package.appName);
    KeyCleanup appPaths(std::string(kAppPathsRoot) + "app.exe");
    KeyCleanup sharedUninstaller(core::kSharedUninstallerKey);
    package.toTheEndPage();
    main& form = *package.form;
    velmora::test::expectTextsDrawnWhole(form, c.shot);
    // The end-page panel and the Close button must each be free of any control drawn over them.
    EXPECT_TRUE(velmora::test::uncovered(form.hwnd(), form.mainzone[3].hwnd()));
    EXPECT_TRUE(velmora::test::uncovered(form.hwnd(), form.Command2->hwnd()));
    EXPECT_EQ(form.Command2->Caption(), "Close");
    EXPECT_EQ(form.Label22[0].Caption(), "Remember the install folder");
    EXPECT_TRUE(form.Label22[0].Visible());
    EXPECT_EQ(form.Command1->captionCut(), c.runCut) << c.shot;
    // The Run button's caption is "Run " plus the application name; it shows as a tooltip only
    // when cut, and otherwise the tooltip is empty.
    EXPECT_EQ(form.Command1->shownToolTip(), c.runCut ? "Run " + package.appName : "") << c.shot;
  }
}

}  // namespace
}  // namespace installer
