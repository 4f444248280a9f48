// The wizard window driven through its forms on a package built like the front
// end's: start-up, path completion, Browse, the drive test, the page flow, Back,
// the countdowns, the pack chooser, a refused package, and a picture of each page.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "controls/listview/tests/list_view_form.h"
#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list_file.h"
#include "core/services/file_checks.h"
#include "core/services/shell.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "installer/install_kind.h"
#include "installer/main.h"
#include "installer/packages.h"
#include "installer/protection_system.h"
#include "installer/tests/engine_stand_in.h"
#include "installer/tests/fake_installer.h"
#include "installer/wizard_rules.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/helper_programs.h"
#include "tests/support/hit_test.h"
#include "tests/support/project_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/text_extent.h"
#include "tests/support/whole_files.h"

namespace installer {
namespace {

using velmora::test::scriptedPrompts;

// Describes one test package: the settings and the packages.cfg text written into its folder,
// whether the license is removed or a listed file is damaged, whether the shared data folder
// exists before start-up, and which processes the fake machine reports as running.
struct Package {
  std::string root;
  core::InstallerSettings settings;
  std::string packs;     // packages.cfg
  bool license = true;   // slicense.txt kept
  bool damaged = false;  // tips.cfg changed after the list was written
  bool sharedDataFolderExists = false;
  std::set<std::string> running;  // the programs running when the installer starts
};

// Flags are written with surrounding blanks, as " 1 ", and start-up takes them so. appSize is
// 1048576 bytes, 1 MB, which the installed-size lines add the chosen packs to.
Package defaultPackage(const std::string& name) {
  Package package;
  package.root = name;
  core::InstallerSettings& s = package.settings;
  s.appName = "MyApp";
  s.publisherName = "Acme";
  s.appWebsite = "http://acme.example";
  s.appVersion = "2.1";
  s.mainExecutable = "app.exe";
  s.anyFileName = "readme.txt";
  s.defaultInstallLocation = "Program Files\\";
  s.app32bit = " 1 ";
  s.appSize = "1048576";
  s.offerStartMenuShortcut = s.startMenuShortcutDefault = " 1 ";
  s.offerDesktopShortcut = " 1 ";
  s.showInstalledSize = s.showDiskSpace = " 1 ";
  s.licenseTitle = "License agreement";
  s.fullLicenseButtonCaption = "Full license";
  s.useRollEffect = " 0 ";
  return package;
}

class Wizard {
 public:
  explicit Wizard(Package package) {
    velmora::test::ProjectFixture fixture = velmora::test::makeProjectFixture(package.root);
    root = fixture.folder;
    core::FolderOnDisk folder(velmora::test::realDisk(), *core::Path::from(root));
    velmora::test::writeWholeFile(folder.path("mainsettings.cfg")->text(), core::formatSettingsFile(package.settings));
    velmora::test::writeWholeFile(folder.path("packages.cfg")->text(), package.packs);
    velmora::test::writeWholeFile(folder.path("intro.cfg")->text(), "MyApp keeps your notes.\r\nSecond line.\r\n");
    // Deleting slicense.txt before the integrity list is written keeps the package whole without a
    // license, and the flow then leads from Install straight to the progress page.
    if (!package.license) DeleteFileA(folder.path("slicense.txt")->text().c_str());
    // Normal attributes on the fixture's preview.png let the CopyFileA below overwrite it, since
    // CopyFile fails on a read-only destination.
    SetFileAttributesA(folder.path("preview.png")->text().c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const char* picture : {"check.png", "ok.png", "1.jpg", "logo.png", "preview.png"})
      CopyFileA((std::string("wizard_fixtures\\") + picture).c_str(), folder.path(picture)->text().c_str(), FALSE);
    // The integrity list is written after every file above, so it covers them. The damage below
    // comes after the list, so tips.cfg no longer matches its entry and start-up refuses the
    // package.
    core::writeIntegrityList(velmora::test::realDisk(), *core::Path::from(root), fixture.sources);
    if (package.damaged) velmora::test::writeWholeFile(folder.path("tips.cfg")->text(), "Changed.\r\n");

    // Common application data lies inside the test's own folder, so the shared data folder the
    // installer makes and removes stays there.
    machine.folders = {{core::FolderRole::commonAppData, root + "\\common\\"},
                       {core::FolderRole::programFilesX86, "C:\\Program Files (x86)\\"}};
    // Only drives C, D and K report free space, each 50000000000 bytes.
    machine.freeBytes = {{"C", "50000000000"}, {"D", "50000000000"}, {"K", "50000000000"}};
    CreateDirectoryA((root + "\\common").c_str(), nullptr);
    if (package.sharedDataFolderExists) CreateDirectoryA((root + "\\common\\Velmora").c_str(), nullptr);
    machine.runningProcesses = package.running;
    // The fake machine fills several of Machine's roles, and the real disk fills the file-system
    // one.
    form = std::make_unique<main>(*core::Path::from(root), Machine{machine, disk, machine, machine, machine});
    auto standIn = std::make_unique<test::EngineStandIn>(*form);
    engine = standIn.get();
    // The engine and shellOpen are both set before load(), because an instant install already runs
    // inside load().
    form->setEngine(std::move(standIn));
    form->shellOpen = [this](const std::string& file, const std::string& parameters,
                             const std::optional<core::Path>& folder) {
      // Each open is recorded as "file|parameters", plus " in folder" when a working folder is
      // given. The tests compare these strings.
      opened.push_back(file + "|" + parameters + (folder ? " in " + folder->text() : ""));
    };
    form->load();
  }

  main& operator*() { return *form; }
  main* operator->() { return form.get(); }
  // The page a click at the centre of the page area reaches.
  int visiblePage() { return velmora::test::indexUnder(form->hwnd(), pageCentre(), pages()); }
  std::vector<HWND> pages() {
    std::vector<HWND> frames;
    // Frames are listed in page order, so the index of the frame a hit reaches is the page number.
    for (int page = 0; page < form->mainzone.count(); ++page) frames.push_back(form->mainzone[page].hwnd());
    return frames;
  }
  // The main button as a picture shows it: shown, uncovered, with its caption.
  std::string mainButtonShown() {
    const bool shows = velmora::test::uncovered(form->hwnd(), form->Command1->hwnd());
    return shows ? form->Command1->Caption() : "(not shown)";
  }
  // The page frames lie in one place; the license frame never moves away.
  POINT pageCentre() {
    RECT r{};
    // Half of kPageHeight is used rather than the frame's own height, which the roll effect
    // shrinks to 0 and grows back.
    GetWindowRect(form->mainzone[1].hwnd(), &r);
    // The RECT's two corners are mapped as two POINTs, from screen coordinates to the form's
    // client area, which is the space the hit test uses.
    MapWindowPoints(nullptr, form->hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return {(r.left + r.right) / 2, r.top + kPageHeight / 2};
  }

  // session is declared first, so it is built before the form and destroyed after it.
  forms::TestSession session;
  test::FakeMachine machine;
  core::WindowsFileSystem disk;
  std::string root;
  std::unique_ptr<main> form;
  test::EngineStandIn* engine = nullptr;  // the form's
  std::vector<std::string> opened;
};

// One packages.cfg record is seven CRLF-ended lines: the name, its folder under Program Files,
// "The <name> pack" as the description, the chosen flag, the required flag, the size in bytes and
// a closing 0.
std::string packRecord(const char* name, const char* chosen, const char* required, const char* bytes) {
  return std::string(name) + "\r\nProgram Files\\" + name + "\r\nThe " + name + " pack\r\n" + chosen + "\r\n" +
         required + "\r\n" + bytes + "\r\n0\r\n";
}

// Extras is not chosen, so two of the three packs count. The installed size is the application's
// 1048576 bytes plus Maps' 1048576 and Music's 524288, which makes 2621440 bytes, shown as
// "2.5MB". Extras' 100 bytes are left out.
TEST(WizardStartup, WelcomePageIsFilledFromThePackage) {
  Package package = defaultPackage("wizard-welcome");
  package.packs = packRecord("Maps", "1", "0", "1048576") + packRecord("Music", "1", "0", "524288") +
                  packRecord("Extras", "0", "0", "100");
  Wizard wizard(package);
  main& form = *wizard;
  EXPECT_FALSE(form.refused());
  EXPECT_EQ(form.Caption(), "MyApp Installation");
  EXPECT_EQ(form.Label1->Caption(), "MyApp");
  EXPECT_EQ(form.Label9->Caption(), "Version 2.1");
  EXPECT_EQ(form.Label16->Caption(), "Acme - http://acme.example");
  EXPECT_EQ(form.Label6->Caption(), "MyApp keeps your notes.\r\nSecond line.\r\n");
  EXPECT_EQ(form.Text1->Text(), "C:\\Program Files (x86)\\MyApp");
  EXPECT_EQ(form.Label19->Caption(), "Installed size: 2.5MB");
  EXPECT_EQ(form.Label21->Caption(), "2/3 packages to install");
  EXPECT_TRUE(form.Command6->Visible());
  // The start-menu box starts ticked, as startMenuShortcutDefault asks; the desktop box does not.
  EXPECT_TRUE(main::ticked(*form.okay));
  EXPECT_FALSE(main::ticked(*form.okay2));
  EXPECT_TRUE(form.check2->Visible());
  EXPECT_TRUE(form.Timer8->Enabled());
  EXPECT_EQ(wizard.visiblePage(), 0);
  EXPECT_TRUE(scriptedPrompts().messageBoxes().empty());
}

// One IDOK is queued for the single stop box. The form reports refused and the program ends before
// the window shows.
TEST(WizardStartup, DamagedPackageIsRefusedWithOneMessageBeforeTheWindowShows) {
  Package package = defaultPackage("wizard-damaged");
  package.damaged = true;
  scriptedPrompts().answer(IDOK);
  Wizard wizard(package);
  EXPECT_TRUE(wizard->refused());
  EXPECT_TRUE(forms::programEnded());
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, kPackageRefused);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].style, static_cast<unsigned>(MB_ICONSTOP | MB_OK));
}

// The test machine is taken as 32-bit Windows, so the 64-bit flag alone refuses the package with
// one stop box.
TEST(WizardStartup, A64BitPackageIsRefusedOn32BitWindows) {
  Package package = defaultPackage("wizard-64bit");
  package.settings.app32bit = " 0 ";
  package.settings.app64bit = " 1 ";
  scriptedPrompts().answer(IDOK);
  Wizard wizard(package);
  EXPECT_TRUE(wizard->refused());
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text,
            "This package is for 64bit Windows systems only! The installer will now exit.");
  EXPECT_EQ(scriptedPrompts().messageBoxes()[0].style, static_cast<unsigned>(MB_ICONSTOP | MB_OK));
}

// The instant install has already run inside load(). The progress frame, index 2, is the one a
// click reaches and it reads "Complete!", while currentPage holds 1.
TEST(WizardStartup, InstantInstallStartsWithoutTheLicensePage) {
  Package package = defaultPackage("wizard-instant");
  package.settings.instantInstall = " 1 ";
  Wizard wizard(package);
  EXPECT_EQ(wizard.visiblePage(), 2);
  EXPECT_EQ(wizard->currentPage, 1);
  EXPECT_EQ(wizard->Label13->Caption(), "Complete!");
  EXPECT_FALSE(wizard->Timer8->Enabled());
}

// An instant install that a running uninstaller held back is not started later: once nothing
// blocks, the welcome page it shows offers Install again and waits for the press.
TEST(WizardStartup, AnInstantInstallHeldBackByARunningProgramWaitsForInstallOnceItCloses) {
  // A running UNINSTALL.EXE keeps the instant install on the welcome page, with the notice shown
  // and Install disabled.
  Package package = defaultPackage("wizard-held-back");
  package.settings.instantInstall = " 1 ";
  package.running = {"UNINSTALL.EXE"};
  Wizard wizard(package);
  main& form = *wizard;
  EXPECT_EQ(wizard.visiblePage(), 0);
  EXPECT_EQ(form.Label17->Caption(), "Close uninstaller before (re)installing.");
  EXPECT_FALSE(form.Command1->Enabled());
  // Once the process list is empty, four seconds of ticks let the page notice. Install is enabled
  // again, but the page stays and waits for the press.
  wizard.machine.runningProcesses.clear();
  wizard.session.advance(4000);
  EXPECT_EQ(wizard.visiblePage(), 0);
  EXPECT_TRUE(form.Command1->Enabled());
  EXPECT_TRUE(form.Timer8->Enabled());
}

// An instant install runs in a window nobody sees yet: its pages roll at once, without a tick
// of the clock, and no picture is decoded until the window shows, the tips page's preview
// included. A window that waits on its welcome page shows its pictures from the start, each
// file decoded once for all its boxes.
TEST(WizardStartup, AnUnseenInstantInstallRollsAtOnceAndDecodesItsPicturesOnlyOnceShown) {
  // Runs once as an instant install and once waiting on the welcome page, with the roll effect on
  // in both runs.
  for (const bool instant : {true, false}) {
    SCOPED_TRACE(instant ? "instant install" : "waits on the welcome page");
    Package package = defaultPackage("wizard-unseen");
    package.settings.instantInstall = instant ? " 1 " : " 0 ";
    package.settings.useRollEffect = " 1 ";
    Wizard wizard(package);
    main& form = *wizard;
    // Counts how many of four picture boxes hold a decoded image.
    const auto shown = [&] {
      std::vector<imaging::alphaPicture*> pictures = {&*form.check1, &*form.okay, &form.settingsetBlank[6],
                                                      &form.settingsetokay[0]};
      int count = 0;
      for (imaging::alphaPicture* picture : pictures) count += picture->SourceImage().Handle() != nullptr;
      return count;
    };
    // The instant install has passed the tips page, whose preview waits for the window too.
    const auto previewShown = [&] { return form.preview->SourceImage().Handle() != nullptr; };
    // Label13 reads "Complete!" only when the instant install ran.
    EXPECT_EQ(form.Label13->Caption() == "Complete!", instant);
    EXPECT_EQ(shown(), instant ? 0 : 4);
    EXPECT_FALSE(previewShown());
    // Showing the window decodes all four pictures. The preview is decoded only when the install
    // has passed the tips page.
    form.Show();
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(previewShown(), instant);
    // check1 and the blank option box come out the same width once both are decoded.
    EXPECT_EQ(form.check1->SourceImage().Width(), form.settingsetBlank[6].SourceImage().Width());
  }
}

// Each case starts the installer, acts, then destroys the form with reset() so that its teardown
// runs before the folder is checked. The folder stays only when it existed before, something was
// put into it, or the install went through.
TEST(WizardStartup, AnInstallerEndedWithoutInstallingTakesBackTheSharedDataFolderItMade) {
  struct Case {
    const char* name;
    bool folderBefore;
    std::function<void(Wizard&)> act;
    bool folderStays;
  };
  const Case cases[] = {
      {"exit on the welcome page", false, [](Wizard& w) { w->Command2_Click(); }, false},
      {"closed on the license page", false,
       [](Wizard& w) {
         w->Command1_Click();
         w->Unload();
       },
       false},
      {"something put into it", false,
       [](Wizard& w) { velmora::test::writeWholeFile(w.root + "\\common\\Velmora\\kept", ""); }, true},
      {"there before", true, [](Wizard& w) { w->Command2_Click(); }, true},
      {"installed", false,
       [](Wizard& w) {
         // The first press is Install and the second accepts the license, so the install runs.
         w->Command1_Click();
         w->Command1_Click();
       },
       true},
  };
  for (const Case& c : cases) {
    Package package = defaultPackage("wizard-leaves");
    package.sharedDataFolderExists = c.folderBefore;
    Wizard wizard(package);
    const core::Path shared = *core::Path::from(wizard.root + "\\common\\Velmora");
    // The folder exists after start-up in every case, whether the installer made it or it was
    // there before.
    ASSERT_TRUE(core::FolderExists(shared)) << c.name;
    c.act(wizard);
    wizard.form.reset();
    EXPECT_EQ(core::FolderExists(shared), c.folderStays) << c.name;
  }
}

// Moving focus from the path box to Browse completes the path and recomputes the free-space line
// for drive D. Calling the handler again on the completed text adds nothing.
TEST(WizardPath, LeavingThePathBoxCompletesItAndRerunsTheSpaceCheck) {
  Wizard wizard(defaultPackage("wizard-completion"));
  main& form = *wizard;
  form.Text1->setText("D:\\Tools\\");
  form.Text1->SetFocus();
  form.isButton1->SetFocus();
  EXPECT_EQ(form.Text1->Text(), "D:\\Tools\\MyApp");
  EXPECT_NE(form.Label10->Caption().find("D:\\"), std::string::npos) << form.Label10->Caption();
  form.Text1_LostFocus();
  EXPECT_EQ(form.Text1->Text(), "D:\\Tools\\MyApp");
}

// The chosen folder is kept as answered, apostrophe and tilde included, with the application
// folder appended. The dialog starts at the current path without its "MyApp" folder.
TEST(WizardPath, BrowseAsksThePromptLayerAndKeepsTheChosenName) {
  Wizard wizard(defaultPackage("wizard-browse"));
  main& form = *wizard;
  scriptedPrompts().answerFolder("D:\\Bob's Tools~1");
  form.isButton1_Click();
  ASSERT_EQ(scriptedPrompts().folderDialogs().size(), 1u);
  const core::FolderDialogRequest& asked = scriptedPrompts().folderDialogs()[0];
  EXPECT_EQ(asked.title, "Select where do you want to install MyApp");
  EXPECT_EQ(asked.flags, 0x45u);
  EXPECT_EQ(asked.startFolder.c_str(), std::string("C:\\Program Files (x86)"));
  EXPECT_EQ(form.Text1->Text(), "D:\\Bob's Tools~1\\MyApp");

  // An empty answer stands for a cancelled dialog and leaves the box unchanged.
  scriptedPrompts().answerFolder("");
  form.isButton1_Click();
  EXPECT_EQ(form.Text1->Text(), "D:\\Bob's Tools~1\\MyApp");

  // A drive root gets the application folder directly, without a doubled backslash.
  scriptedPrompts().answerFolder("D:\\");
  form.isButton1_Click();
  EXPECT_EQ(form.Text1->Text(), "D:\\MyApp");

  cBrowseForFolder picker;  // without a title of the caller's
  // With an empty title the picker falls back to kDefaultPickerTitle. ShowSelect returns the
  // chosen folder and writes its difference from the start folder into relative.
  picker.Init(form.hwnd(), core::Path::from("C:\\Program Files"), "");
  std::string relative;
  scriptedPrompts().answerFolder("C:\\Program Files\\Tool");
  EXPECT_EQ(picker.ShowSelect(relative), core::Path::from("C:\\Program Files\\Tool"));
  EXPECT_EQ(relative, ".\\Tool");
  EXPECT_EQ(scriptedPrompts().folderDialogs().back().title, kDefaultPickerTitle);
}

// L and A lie outside C to K, lower-case c is refused, and so are a bare root and "D:\MyApp\..".
// "C:\" also holds the other application's folder, yet the message is kInvalidPath, so the drive
// test is made before that check.
TEST(WizardActuator, DriveTestRefusesThePressAndKeepsTheWelcomePage) {
  for (const char* path : {"L:\\Games\\MyApp", "c:\\MyApp", "A:\\MyApp", "C:\\", "D:\\MyApp\\.."}) {
    Package package = defaultPackage("wizard-drive");
    package.license = false;
    Wizard wizard(package);
    main& form = *wizard;
    wizard.machine.otherInstalls = {"C:\\Apps\\NA"};  // another application's folder
    form.Text1->setText(path);
    scriptedPrompts().answer(IDOK);
    form.Command1_Click();
    ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u) << path;
    EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, kInvalidPath);
    EXPECT_EQ(scriptedPrompts().messageBoxes()[0].style, static_cast<unsigned>(MB_ICONEXCLAMATION | MB_OK));
    EXPECT_EQ(wizard.visiblePage(), 0) << path;
    EXPECT_TRUE(form.Command1->Visible());
    // Resetting the prompts keeps the next path's count of boxes at one.
    scriptedPrompts().reset();
  }
}

// A folder that is, holds or lies in another application's says so, and a name Windows trims into
// the other's ("Trim App." beside an installed "Trim App") says that it does.
TEST(WizardActuator, AFolderOfAnotherApplicationIsRefusedInWordsThatSayWhy) {
  struct Case {
    const char* appName;
    const char* path;
    std::string text;
  };
  const Case cases[] = {
      {"MyApp", "C:\\Apps\\NA\\MyApp",
       "The folder C:\\Apps\\NA\\MyApp cannot be used: it is, holds or lies inside C:\\Apps\\NA, the folder of "
       "another installed application."},
      {"Trim App.", "C:\\Apps\\Trim App",
       "The folder C:\\Apps\\Trim App cannot be used: it is, holds or lies inside C:\\Apps\\Trim App, the folder "
       "of another installed application. Windows drops the dots and blanks that end a folder's name, so the "
       "folder for \"Trim App.\" is named \"Trim App\"."},
  };
  for (const Case& c : cases) {
    Package package = defaultPackage("wizard-nested");
    package.license = false;
    package.settings.appName = c.appName;
    Wizard wizard(package);
    main& form = *wizard;
    wizard.machine.otherInstalls = {"C:\\Apps\\NA", "C:\\Apps\\Trim App"};
    form.Text1->setText(c.path);
    scriptedPrompts().answer(IDOK);
    form.Command1_Click();
    ASSERT_EQ(scriptedPrompts().messageBoxes().size(), 1u) << c.path;
    EXPECT_EQ(scriptedPrompts().messageBoxes()[0].text, c.text);
    EXPECT_EQ(wizard.visiblePage(), 0) << c.path;
    scriptedPrompts().reset();
  }
}

// The folder lies under the temp folder, with the process id in its name. The publisher part loses
// its trailing dot and "App " its trailing blank. The box then shows the path as created, and no
// message appears.
TEST(WizardActuator, ATypedFolderNameIsInstalledAsWindowsMakesIt) {
  Package package = defaultPackage("wizard-as-made");
  package.license = false;
  Wizard wizard(package);
  main& form = *wizard;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string base = std::string(temp) + "VelmoraAsMade" + std::to_string(GetCurrentProcessId());
  form.Text1->setText(base + "\\Acme, Inc.\\App ");
  form.Command1_Click();
  EXPECT_EQ(scriptedPrompts().messageBoxes().size(), 0u);
  EXPECT_EQ(form.Text1->Text(), base + "\\Acme, Inc\\App");
}

TEST(WizardActuator, LicenseBackAcceptAndTheRunCountdown) {
  Wizard wizard(defaultPackage("wizard-flow"));
  main& form = *wizard;
  form.Command1_Click();
  EXPECT_EQ(wizard.visiblePage(), 1);
  EXPECT_EQ(form.Command1->Caption(), "I accept these terms");
  EXPECT_EQ(form.Command2->Caption(), "Full license");
  // With no full-license target set, the Full license button is shown but disabled.
  EXPECT_FALSE(form.Command2->Enabled());  // no full-license target
  EXPECT_TRUE(form.isButton2->Enabled());
  EXPECT_EQ(form.Label7->Caption(), "License agreement");
  EXPECT_EQ(form.Label8->Text(), "License text.\r\n");
  EXPECT_FALSE(form.Timer8->Enabled());

  // Back from the license page restores the welcome page, its captions, the Back state and the
  // welcome countdown timer.
  form.isButton2_Click();
  EXPECT_EQ(wizard.visiblePage(), 0);
  EXPECT_FALSE(form.mainzone[1].Visible());
  EXPECT_EQ(form.Command1->Caption(), "Install");
  EXPECT_EQ(form.Command2->Caption(), "Exit");
  EXPECT_FALSE(form.isButton2->Enabled());
  EXPECT_TRUE(form.Timer8->Enabled());
  EXPECT_TRUE(form.Label19->Visible());

  form.Command1_Click();
  ASSERT_EQ(wizard.visiblePage(), 1);
  form.Command1_Click();  // I accept these terms
  EXPECT_EQ(wizard.visiblePage(), 2);
  EXPECT_EQ(form.Label12->Caption(), "Tip one.\r\nTip two.\r\n");
  EXPECT_EQ(form.Label13->Caption(), "Complete!");
  EXPECT_EQ(form.pb->Value(), form.pb->Max());
  EXPECT_EQ(form.Command1->Caption(), "Run MyApp");
  EXPECT_EQ(form.Command2->Caption(), "Close");
  EXPECT_TRUE(form.Command1->Visible());
  // GetMenuState returns -1 for an item the menu lacks, so on this page the window menu has no
  // close command.
  EXPECT_EQ(GetMenuState(GetSystemMenu(form.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));

  std::vector<std::string> shown;
  // Up to nine one-second ticks. A caption is recorded only while the program runs, so eight
  // captions from 8 down to 1 are seen, and the ninth tick ends the program.
  for (int tick = 0; tick < 9 && !forms::programEnded(); ++tick) {
    wizard.session.advance(1000);
    if (!forms::programEnded()) shown.push_back(form.Command1->Caption());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Run MyApp (8)", "Run MyApp (7)", "Run MyApp (6)", "Run MyApp (5)",
                                             "Run MyApp (4)", "Run MyApp (3)", "Run MyApp (2)", "Run MyApp (1)"}));
  EXPECT_TRUE(forms::programEnded());
  // Started in its install folder, so that the package's folder can go.
  EXPECT_EQ(wizard.opened, (std::vector<std::string>{"C:\\Program Files (x86)\\MyApp\\app.exe| in "
                                                     "C:\\Program Files (x86)\\MyApp"}));
}

// Uses the real shell open and a helper copied in as app.exe. The helper leaves a ".ran" file
// beside itself, and the test compares its content with the install folder.
TEST(WizardActuator, TheApplicationRunFromTheEndPageWorksInItsInstallFolder) {
  Package package = defaultPackage("wizard-run-folder");
  package.license = false;
  Wizard wizard(package);
  main& form = *wizard;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "VelmoraRunFolder" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string program = folder + "\\app.exe";
  ASSERT_TRUE(CopyFileA(velmora::test::besideTestProgram("leavemark.exe").c_str(), program.c_str(), FALSE));
  form.Text1->setText(folder);
  form.shellOpen = [](const std::string& file, const std::string& parameters, const std::optional<core::Path>& in) {
    core::ShellOpenIn(file, parameters, in);
  };
  form.Command1_Click();
  ASSERT_EQ(form.Command1->Caption(), "Run MyApp");
  form.Command1_Click();
  std::optional<std::string> workedIn;
  // Polls up to 100 times, 100 ms apart, until the file exists and has content.
  for (int wait = 0; wait < 100 && workedIn.value_or("").empty(); ++wait, Sleep(100))
    workedIn = velmora::test::readWholeFile(program + ".ran");
  EXPECT_EQ(workedIn, std::optional<std::string>(folder));
  // The program may still be ending, its file in use.
  std::error_code error;
  // Removal is retried up to 50 times, 100 ms apart, while the helper may still hold its file.
  for (int wait = 0; wait < 50 && (std::filesystem::remove_all(folder, error), error); ++wait) Sleep(100);
}

// An installed entry with version 0.1 and an existing folder makes this an update. With
// updateIgnoresLicense set, Install goes straight to the progress frame and licenseSkipped is 1.
TEST(WizardActuator, AnUpdateThatIgnoresTheLicenseGoesStraightToInstalling) {
  Package package = defaultPackage("wizard-update");
  package.settings.updateIgnoresLicense = " 1 ";
  Wizard wizard(package);
  main& form = *wizard;
  wizard.machine.entry.installLocation = "C:\\Apps\\MyApp";
  wizard.machine.entry.installLocationExists = true;
  wizard.machine.entry.displayVersion = "0.1";
  form.Command1_Click();
  EXPECT_EQ(wizard.visiblePage(), 2);
  EXPECT_EQ(form.licenseSkipped, 1);
  EXPECT_EQ(form.currentPage, 1);
}

// Without a license, Install leads straight to the progress frame, whose main button is Finish and
// whose Close button is hidden. Of nine one-second ticks, the first eight show "Finish (8)" down
// to "Finish (1)" and the ninth moves to the end page.
TEST(WizardActuator, FinishCountdownLeadsToTheEndPageWithItsOptions) {
  Package package = defaultPackage("wizard-finish");
  package.license = false;
  package.settings.offerRunAtStartup = " 1 ";
  package.settings.runAtStartupAllUsers = " 1 ";
  Wizard wizard(package);
  main& form = *wizard;
  form.Command1_Click();
  EXPECT_EQ(form.Command1->Caption(), "Finish");
  EXPECT_FALSE(form.Command2->Visible());
  std::vector<std::string> shown;
  for (int tick = 0; tick < 9; ++tick) {
    wizard.session.advance(1000);
    if (tick < 8) shown.push_back(form.Command1->Caption());
  }
  EXPECT_EQ(shown.front(), "Finish (8)");
  EXPECT_EQ(shown.back(), "Finish (1)");
  EXPECT_EQ(wizard.visiblePage(), 3);
  EXPECT_EQ(form.Command1->Caption(), "Run MyApp");
  EXPECT_EQ(form.Command2->Caption(), "Close");
  EXPECT_FALSE(form.Timer2->Enabled());
  // With runAtStartupAllUsers set, the startup option ends in "(all users)".
  EXPECT_EQ(form.Label14->Caption(), "Run MyApp at Windows startup (all users)");
  EXPECT_EQ(form.Label15->Caption(), "MyApp was successfuly installed on: C:\\Program Files (x86)\\MyApp");
  EXPECT_FALSE(forms::programEnded());
}

// The end page ends once, by whichever way comes first; a tick, a press or a close that the closing
// steps' message box lets through meanwhile finds it ending. The steps run once, the application
// starts only when Run or its countdown ended the page, and the window stands until the steps end.
TEST(WizardEndPage, TheClosingStepsRunOnceWhicheverWayEndsThePageAndWhateverArrivesMeanwhile) {
  using Act = std::function<void(Wizard&)>;
  const Act close = [](Wizard& w) { w->Command2_Click(); };
  const Act countdown = [](Wizard& w) { w.session.advance(9000); };
  const Act run = [](Wizard& w) { w->Command1_Click(); };
  const Act closeBox = [](Wizard& w) { SendMessageA(w->hwnd(), WM_CLOSE, 0, 0); };
  struct Way {
    const char* name;
    Act act;
    bool startsTheApplication;
  };
  const Way ways[] = {{"Close", close, false},
                      {"the countdown", countdown, true},
                      {"Run", run, true},
                      {"the close box", closeBox, false}};
  struct Arrival {
    const char* name;
    Act act;
  };
  const Arrival arrivals[] = {
      {"nothing", {}}, {"the countdown's press", countdown}, {"Close", close}, {"Run", run}, {"a close", closeBox}};
  for (const Way& way : ways) {
    for (const Arrival& arrival : arrivals) {
      SCOPED_TRACE(std::string(way.name) + " ends the page; " + arrival.name + " arrives");
      Package package = defaultPackage("wizard-end-once");
      package.license = false;
      Wizard wizard(package);
      wizard->Command1_Click();  // Install
      ASSERT_EQ(wizard->Command2->Caption(), "Close");
      // wizard and arrival are captured by reference; both outlive the hook, which dies with the
      // form inside wizard.
      if (arrival.act) wizard.engine->whileClosing = [&wizard, &arrival] { arrival.act(wizard); };
      way.act(wizard);
      EXPECT_EQ(wizard.engine->closingRuns, 1);
      EXPECT_TRUE(wizard.engine->windowStoodThroughTheSteps);
      // Only Run and the countdown start the application, so they expect one recorded open and the
      // others expect none.
      EXPECT_EQ(wizard.opened.size(), way.startsTheApplication ? 1u : 0u);
      EXPECT_FALSE(wizard->loaded()) << "the window goes";
    }
  }
}

// The roll timers tick every millisecond. Eleven ticks roll the welcome frame away and leave the
// license frame visible at height 0. Twenty-three more grow it to 230, 10 a tick. Install stays
// disabled while the frames roll.
TEST(WizardActuator, RollEffectRollsOutInElevenTicksAndInInTwentyThree) {
  Package package = defaultPackage("wizard-roll");
  package.settings.useRollEffect = " 1 ";
  Wizard wizard(package);
  main& form = *wizard;
  form.Command1_Click();
  EXPECT_FALSE(form.Command1->Enabled());
  wizard.session.advance(11);
  EXPECT_FALSE(form.mainzone[0].Visible());
  EXPECT_TRUE(form.mainzone[1].Visible());
  EXPECT_EQ(form.mainzone[1].Height(), 0);
  wizard.session.advance(23);
  EXPECT_EQ(form.mainzone[1].Height(), 230);
  EXPECT_EQ(form.currentPage, 1);
  EXPECT_TRUE(form.Command1->Enabled());
  form.isButton2_Click();  // Back is immediate
  EXPECT_EQ(form.currentPage, 0);
  // Back sets the welcome frame to its full kPageHeight at once, without a roll.
  EXPECT_EQ(form.mainzone[0].Height(), kPageHeight);
  EXPECT_EQ(wizard.visiblePage(), 0);
}

// The page a person sees is the page a click reaches: at the centre of every
// page and at its option boxes, with the roll effect on and off, with and
// without a license page.
TEST(WizardPages, EachShownPageTakesTheClicksAtItsCentreAndItsOptionBoxes) {
  struct Case {
    bool roll, license;
  };
  // Four runs: roll on or off, with or without a license page.
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.roll ? "roll" : "no roll") + (c.license ? ", license" : ", no license"));
    Package package = defaultPackage("wizard-hit");
    package.license = c.license;
    package.settings.useRollEffect = c.roll ? " 1 " : " 0 ";
    package.settings.offerRunAtStartup = " 1 ";
    Wizard wizard(package);
    main& form = *wizard;
    // Clicks a control's centre, mapped from its container's window to the form's client area, so
    // the click goes through the same hit testing a user's would.
    const auto clickBox = [&](forms::Control& box) {
      const RECT r = box.pixelRect();
      POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      MapWindowPoints(box.container().containerWindow(), form.hwnd(), &centre, 1);
      velmora::test::clickAt(form.hwnd(), centre);
    };
    const auto next = [&] {
      form.Command1_Click();
      wizard.session.advance(100);  // the roll's two timers tick every millisecond
    };

    EXPECT_EQ(wizard.visiblePage(), 0);
    clickBox(*form.check2);
    EXPECT_TRUE(main::ticked(*form.okay2)) << "the desktop shortcut box";
    clickBox(*form.check1);  // ticked by default: the tick lies over the box
    EXPECT_FALSE(main::ticked(*form.okay)) << "the start menu box";
    next();
    if (c.license) {
      EXPECT_EQ(wizard.visiblePage(), 1);
      next();  // I accept these terms
    }
    EXPECT_EQ(wizard.visiblePage(), 2);
    ASSERT_EQ(form.Command1->Caption(), "Finish");
    next();
    EXPECT_EQ(wizard.visiblePage(), 3);
    // On the end page, a click on the run-at-startup box ticks it and a click on the tick unticks
    // it.
    clickBox(*form.check3);
    EXPECT_TRUE(main::ticked(*form.okay3)) << "the run at startup box";
    clickBox(*form.okay3);
    EXPECT_FALSE(main::ticked(*form.okay3));
  }
}

TEST(WizardLinks, FullLicenseUninstallLinkAndTheUpdateServiceNote) {
  struct Case {
    const char* target;
    std::string opened;
  };
  // A web target is opened as given, while the file name is joined to the package folder, giving
  // root + "\HTTP-terms.txt" even though it starts with "HTTP". In the check, only the web target
  // starts with a lower-case h.
  for (const Case& c :
       {Case{"http://acme.example/eula", "http://acme.example/eula|"}, Case{"HTTP-terms.txt", "\\HTTP-terms.txt|"}}) {
    Package package = defaultPackage("wizard-license-target");
    package.settings.fullLicenseTarget = c.target;
    Wizard wizard(package);
    wizard->Command1_Click();
    EXPECT_TRUE(wizard->Command2->Enabled());
    wizard->Command2_Click();
    ASSERT_EQ(wizard.opened.size(), 1u);
    EXPECT_EQ(wizard.opened[0], c.target[0] == 'h' ? c.opened : wizard.root + c.opened);
    EXPECT_EQ(wizard.visiblePage(), 1);
  }

  Wizard wizard(defaultPackage("wizard-links"));
  main& form = *wizard;
  form.Label10_Click();  // the free-space line is no link
  EXPECT_TRUE(wizard.opened.empty());
  scriptedPrompts().answerTaskDialog(IDOK);
  // The update-service note is a task dialog, answered with IDOK.
  form.Label24_Click();
  ASSERT_EQ(scriptedPrompts().taskDialogs().size(), 1u);  // Wine reports Windows 7
  const core::TaskDialogRequest& note = scriptedPrompts().taskDialogs()[0];
  EXPECT_EQ(note.windowTitle, "MyApp Updates Manager");
  EXPECT_EQ(note.mainInstruction, "Velmora Global Updater");
  EXPECT_EQ(note.content->rfind("Automatic updates are provided by ZUVO. ZUVO is a task that starts with Windows or "
                                "every hour starting at 7pm that checks for updates and installs them silently",
                                0),
            0u);
  EXPECT_EQ(note.expandedControlText, "Tell me more");

  // Once the line reads as an uninstall link, a click opens the uninstaller in the shared data
  // folder with "-" and the application name as its parameter, and the program ends.
  form.Label10->setCaption("Click here to uninstall MyApp");
  form.Label10_Click();
  EXPECT_EQ(wizard.opened, (std::vector<std::string>{wizard.root + "\\common\\Velmora\\uninstall.exe| -MyApp"}));
  EXPECT_TRUE(forms::programEnded());
}

// The shell would open a program or a file as readily as a page.
TEST(WizardLinks, ThePublisherLinkOpensNothingButAWebAddress) {
  // Only text that starts with "http" and holds no blank is opened. The relative program, the
  // absolute program and the address with a blank open nothing.
  for (const char* website : {"https://acme.example/", "..\\leavemark.exe", "C:\\Windows\\notepad.exe", "http://a b"}) {
    Package package = defaultPackage("wizard-publisher-link");
    package.settings.appWebsite = website;
    Wizard wizard(package);
    wizard->Label16_Click();
    const bool web = std::string(website).find(' ') == std::string::npos && std::string(website).starts_with("http");
    EXPECT_EQ(wizard.opened, web ? std::vector<std::string>{std::string(website) + "|"} : std::vector<std::string>{})
        << website;
  }
}

// Option 5 starts ticked and option 6 hidden. Unticking 5 through its caption hides 6's caption,
// and ticking 5 through its blank box ticks 6 as well.
TEST(WizardOptions, CaptionsToggleTicksAndAutoUpdatesCarryTheAskOption) {
  Package package = defaultPackage("wizard-options");
  package.settings.offerUpdateService = " 1 ";
  Wizard wizard(package);
  main& form = *wizard;
  EXPECT_TRUE(main::ticked(form.settingsetokay[5]));
  EXPECT_FALSE(form.settingsetokay[6].Visible());
  form.Label22_Click(5);
  EXPECT_FALSE(main::ticked(form.settingsetokay[5]));
  EXPECT_FALSE(form.Label22[6].Visible());
  form.settingsetBlank_Click(5);
  EXPECT_TRUE(main::ticked(form.settingsetokay[5]));
  EXPECT_TRUE(main::ticked(form.settingsetokay[6]));
  // Events dispatched by control name reach the handlers a click would. The Label5 caption ticks
  // the desktop box, and a click on the box's tick unticks it.
  forms::EventArgs click;
  form.dispatch("Label5", forms::Event::Click, click);
  EXPECT_TRUE(main::ticked(*form.okay2));
  form.dispatch("okay2", forms::Event::Click, click);
  EXPECT_FALSE(main::ticked(*form.okay2));
}

// screen_end prepares the end page directly. A required startup entry stays ticked whether its
// tick or its caption is clicked.
TEST(WizardOptions, ARequiredStartUpEntryKeepsItsTick) {
  Package package = defaultPackage("wizard-required");
  package.settings.offerRunAtStartup = " 1 ";
  package.settings.runAtStartupDefault = " 1 ";
  package.settings.runAtStartupRequired = " 1 ";
  Wizard wizard(package);
  main& form = *wizard;
  form.screen_end();
  ASSERT_TRUE(main::ticked(*form.okay3));
  forms::EventArgs click;
  for (const char* control : {"okay3", "Label14"}) {
    form.dispatch(control, forms::Event::Click, click);
    EXPECT_TRUE(main::ticked(*form.okay3)) << control;
  }
}

TEST(WizardPacks, ChooserIsATickedListViewWithCountersSizesAndRequiredPacks) {
  Package package = defaultPackage("wizard-packs");
  package.packs = packRecord("Maps", "1", "1", "1000096") + packRecord("Music", "0", "0", "1000095") +
                  packRecord("Extras", "1", "0", "2048");
  Wizard wizard(package);
  main& form = *wizard;
  EXPECT_EQ(form.Label21->Caption(), "2/3 packages to install");
  form.Command6_Click();
  ASSERT_NE(form.chooser(), nullptr);
  packages& chooser = *form.chooser();
  core::ctlListView& list = *chooser.List1;
  EXPECT_EQ(form.Command6->Caption(), "<");

  // One hidden-header report column with tick boxes and no border.
  EXPECT_TRUE(list.Checkboxes());
  EXPECT_EQ(list.View(), 1);
  EXPECT_EQ(list.BorderStyle(), 0);
  EXPECT_TRUE(GetWindowLongA(list.listHwnd(), GWL_STYLE) & LVS_NOCOLUMNHEADER);
  // The single column is 200 pixels wide and named "tester", with its header hidden by
  // LVS_NOCOLUMNHEADER.
  EXPECT_EQ(SendMessageA(list.listHwnd(), LVM_GETCOLUMNWIDTH, 0, 0), 200);
  char header[32] = {};
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  column.pszText = header;
  column.cchTextMax = sizeof header;
  SendMessageA(list.listHwnd(), LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  EXPECT_STREQ(header, "tester");
  // The layout follows the window's own width and height, borders included.
  EXPECT_NEAR(list.Width(), chooser.Width() - 500, 15);
  EXPECT_NEAR(list.Height(), chooser.Height() - 1200, 15);

  // Filling the list is no change of the user's: flags and counter stay as read.
  EXPECT_EQ(list.ListItemsText(0), "Maps (required)");
  EXPECT_TRUE(list.ItemChecked(0));
  EXPECT_FALSE(list.ItemChecked(1));
  EXPECT_TRUE(list.ItemChecked(2));
  EXPECT_EQ(form.Label21->Caption(), "2/3 packages to install");

  // Ticking Music makes the count 3/3 and shows its 1000095 bytes as "977 KB" along with its
  // description. It also sets its flag in the form state. The installed size becomes 1048576 +
  // 1000096 + 1000095 + 2048 = 3050815 bytes, 2.909 MB, shown as "2.91MB".
  core::test::clickAt(list, core::test::checkBoxCentre(list, 1));
  EXPECT_TRUE(list.ItemChecked(1));
  EXPECT_EQ(form.Label21->Caption(), "3/3 packages to install");
  EXPECT_EQ(chooser.Label3->Caption(), "977 KB");
  EXPECT_EQ(chooser.Label1->Caption(), "The Music pack");
  EXPECT_EQ(form.state().packList[1].packageInstallByDefault, "1");
  EXPECT_EQ(form.Label19->Caption(), "Installed size: 2.91MB");

  core::test::clickAt(list, core::test::checkBoxCentre(list, 0));  // required: the tick comes back
  EXPECT_TRUE(list.ItemChecked(0));
  EXPECT_EQ(form.state().packList[0].packageInstallByDefault, "1");
  EXPECT_EQ(form.Label21->Caption(), "3/3 packages to install");
  EXPECT_TRUE(chooser.Label2->Visible());
  // Label2 shows for the required pack, whose 1000096 bytes read "1 MB".
  EXPECT_EQ(chooser.Label3->Caption(), "1 MB");

  // Double-clicking the selected Extras row unticks it. The count drops to 2/3, and its size reads
  // "0 KB", as for any pack not chosen.
  list.setListItemsSelected(2, true);
  chooser.List1_DblClick();
  EXPECT_FALSE(list.ItemChecked(2));
  EXPECT_EQ(form.Label21->Caption(), "2/3 packages to install");
  EXPECT_EQ(chooser.Label3->Caption(), "0 KB");
  EXPECT_FALSE(chooser.Label2->Visible());

  // After deactivation the chooser closes once 200 ms have passed. At 199 ms the toggle still
  // reads "<"; one more millisecond flips it to ">" and unloads the chooser.
  chooser.Form_Deactivate();
  wizard.session.advance(199);
  EXPECT_EQ(form.Command6->Caption(), "<");
  wizard.session.advance(1);
  EXPECT_EQ(form.Command6->Caption(), ">");
  EXPECT_FALSE(chooser.loaded());
}

// Each page's picture, with the page a click reaches and the main button as shown.
void savePages(Wizard& wizard, const std::string& prefix) {
  main& form = *wizard;
  // Each shot saves the picture and checks both the page a click reaches and the main button as
  // drawn. It then runs its step to the next page: Install, accept, then nine seconds for the
  // Finish countdown.
  const velmora::test::PageShot shots[] = {
      {"-welcome", 0, "Install", [&] { form.Command1_Click(); }},
      {"-license", 1, "I accept these terms", [&] { form.Command1_Click(); }},
      {"-progress", 2, "Finish", [&] { wizard.session.advance(9000); }},
      {"-end", 3, "Run MyApp", [] {}},
  };
  for (const velmora::test::PageShot& shot : shots) {
    velmora::test::saveScreenshot(form.hwnd(), prefix + shot.name);
    EXPECT_EQ(wizard.visiblePage(), shot.page) << shot.name;
    EXPECT_EQ(wizard.mainButtonShown(), shot.button) << shot.name;
    shot.next();
  }
}

// The extra options are offered so that their option rows appear in the pictures.
TEST(WizardScreenshot, EachPage) {
  Package package = defaultPackage("wizard-shots");
  package.settings.offerRunAtStartup = " 1 ";
  package.settings.offerUpdateService = " 1 ";
  package.settings.offerQuickLaunchShortcut = " 1 ";
  Wizard wizard(package);
  savePages(wizard, "install");
}

// The fonts are wider than the ones the page was laid out with: the notice of a long application
// name takes the free room to its left and shows whole; a short one keeps the line's place.
TEST(WizardScreenshot, TheNoticeOfALongNameShowsWhole) {
  // A long notice stretches leftwards, keeping its right edge at kNoticeLeft + kNoticeWidth but
  // not passing kPageMargin. A short notice returns to kNoticeLeft and kNoticeWidth.
  Wizard wizard(defaultPackage("wizard-notice-shot"));
  main& form = *wizard;
  const std::string notice = "Close Acme Notes Professional Edition before installing/updating/repairing.";
  form.setNoticeCaption(notice);
  form.setNoticeVisible(true);
  velmora::test::saveScreenshot(form.hwnd(), "install-notice");
  const RECT line = form.Label17->pixelRect();
  EXPECT_LE(velmora::test::textExtent(form.Label17->fontHandle(), notice).cx, line.right - line.left);
  EXPECT_EQ(form.Label17->Left() + form.Label17->Width(), wizardui::kNoticeLeft + wizardui::kNoticeWidth);
  EXPECT_GE(form.Label17->Left(), wizardui::kPageMargin);

  form.setNoticeCaption("Not enough disk space available!");
  EXPECT_EQ(form.Label17->Left(), wizardui::kNoticeLeft);
  EXPECT_EQ(form.Label17->Width(), wizardui::kNoticeWidth);
}

// The welcome text of each kind of install, with a long name, breaks at its width and shows
// whole: beside the logo, below the title's text and above the first option row; the line below
// the page that names the application shows whole as well.
TEST(WizardScreenshot, TheWelcomeTextOfEachKindShowsWhole) {
  struct Case {
    const char* shot;
    std::string installedVersion;
  };
  // The installed version sets the kind against the package's 2.1. 1.0 makes an update, 3.0 is
  // above it and saves no picture, and 2.1 makes a repair.
  const Case cases[] = {{"install-welcome-update", "1.0"}, {nullptr, "3.0"}, {"install-welcome-repair", "2.1"}};
  for (const Case& c : cases) {
    Package package = defaultPackage("wizard-welcome-shot");
    package.settings.appName = "Acme Notes Professional Edition";
    Wizard wizard(package);
    main& form = *wizard;
    wizard.machine.entry.installLocation = "C:\\Apps\\Notes";
    wizard.machine.entry.installLocationExists = true;
    wizard.machine.entry.displayVersion = c.installedVersion;
    // The kind is worked out again after the entry is set, because the form was loaded before the
    // entry existed.
    checkIf_update_downgrade_installed(form.settings(), wizard.machine, form);
    if (c.shot) velmora::test::saveScreenshot(form.hwnd(), c.shot);
    const forms::Label& text = *form.Label3;
    const RECT box = text.pixelRect();
    const RECT title = form.Label1->pixelRect();
    // The text is measured wrapped at its box's width, and both its height and its width must fit
    // the box.
    const SIZE room = velmora::test::textExtent(text.fontHandle(), text.Caption(), box.right - box.left);
    EXPECT_LE(room.cy, box.bottom - box.top) << text.Caption();
    EXPECT_LE(room.cx, box.right - box.left) << text.Caption();
    EXPECT_LE(box.right, form.icone->pixelRect().left) << text.Caption();
    EXPECT_GE(title.top, 0) << text.Caption();
    EXPECT_LE(box.bottom, form.Label4->pixelRect().top) << text.Caption();
    EXPECT_GE(box.top, title.top + velmora::test::textExtent(form.Label1->fontHandle(), form.Label1->Caption()).cy)
        << text.Caption();
    // The repair's uninstall link names the application too: whole, at the lines' right edge, clear
    // of the publisher line's text in its row.
    const forms::Label& link = *form.Label10;
    const RECT line = link.pixelRect();
    const RECT publisher = form.Label16->pixelRect();
    EXPECT_LE(velmora::test::textExtent(link.fontHandle(), link.Caption()).cx, line.right - line.left)
        << link.Caption();
    EXPECT_EQ(link.Left() + link.Width(), wizardui::kLinesRight) << link.Caption();
    EXPECT_GT(line.left,
              publisher.left + velmora::test::textExtent(form.Label16->fontHandle(), form.Label16->Caption()).cx)
        << link.Caption();
  }
}

// The long names a user meets: an application name of 60 letters, a publisher of 63 and an
// install folder of 240.
const std::string kLongName = "Northwind Professional Document Management Studio Enterprise";
const std::string kLongPublisher = "Northwind Traders International Software Laboratories GmbH & Co";

// Appends 18-character folder segments until the name would no longer fit under 240. It then sets
// the length to 240 - 1 - 60 = 179, so the backslash and the 60-letter name bring the whole to
// exactly 240. From 22 characters the loop stops at 184 after nine segments, and the resize trims
// that to 179.
std::string longInstallFolder() {
  std::string folder = "C:\\Program Files (x86)";
  while (folder.size() + 1 + kLongName.size() < 240) folder += "\\Northwind Archive";
  folder.resize(240 - 1 - kLongName.size(), 'x');
  return folder + "\\" + kLongName;
}

Package longNamesPackage(const std::string& root) {
  Package package = defaultPackage(root);
  package.settings.appName = kLongName;
  package.settings.publisherName = kLongPublisher;
  package.settings.offerRunAtStartup = " 1 ";
  package.settings.offerQuickLaunchShortcut = " 1 ";
  return package;
}

// Every page with the long names: each text is drawn whole or ends in an ellipsis, inside its
// control and the window and clear of the others; a cut one shows its whole text as its tooltip.
TEST(WizardScreenshot, LongNamesShowWholeOrEndInAnEllipsisOnEachPage) {
  Wizard wizard(longNamesPackage("wizard-long-names"));
  main& form = *wizard;
  // Every check below relies on this folder being exactly 240 characters long.
  ASSERT_EQ(longInstallFolder().size(), 240u);
  form.Text1->setText(longInstallFolder());
  const velmora::test::PageShot shots[] = {
      {"install-long-welcome", 0, "Install", [&] { form.Command1_Click(); }},
      {"install-long-license", 1, "I accept these terms", [&] { form.Command1_Click(); }},
      {"install-long-progress", 2, "Finish", [&] { wizard.session.advance(9000); }},
      {"install-long-end", 3, "Run " + kLongName, [] {}},
  };
  // Each page is checked for texts drawn whole or ending in an ellipsis, then the step to the next
  // page runs. On the end page, the Run button and the success line are cut and carry their full
  // text as a tooltip.
  for (const velmora::test::PageShot& shot : shots) {
    velmora::test::expectTextsDrawnWhole(form, shot.name);
    EXPECT_EQ(wizard.visiblePage(), shot.page) << shot.name;
    EXPECT_EQ(wizard.mainButtonShown(), shot.button) << shot.name;
    shot.next();
  }
  EXPECT_TRUE(form.Command1->captionCut());
  EXPECT_EQ(form.Command1->shownToolTip(), "Run " + kLongName);
  EXPECT_TRUE(form.Label15->captionCut());
  EXPECT_EQ(form.Label15->shownToolTip(), form.Label15->Caption());
}

// The welcome page of an update and of a repair with the long names: the title, the publisher
// line and the free-space line or the uninstall link each show whole or end in an ellipsis.
TEST(WizardScreenshot, LongNamesOnTheUpdateAndRepairWelcome) {
  struct Case {
    const char* shot;
    std::string installedVersion;
  };
  for (const Case& c : {Case{"install-long-welcome-update", "1.0"}, Case{"install-long-welcome-repair", "2.1"}}) {
    Wizard wizard(longNamesPackage("wizard-long-welcome"));
    main& form = *wizard;
    wizard.machine.entry.installLocation = longInstallFolder();
    wizard.machine.entry.installLocationExists = true;
    wizard.machine.entry.displayVersion = c.installedVersion;
    // The kind is worked out again after the entry is set. On both kinds the publisher line is
    // cut, and its tooltip holds the publisher, " - " and the website.
    checkIf_update_downgrade_installed(form.settings(), wizard.machine, form);
    velmora::test::expectTextsDrawnWhole(form, c.shot);
    EXPECT_TRUE(form.Label16->captionCut()) << c.shot;
    EXPECT_EQ(form.Label16->shownToolTip(), kLongPublisher + " - http://acme.example") << c.shot;
  }
}

TEST(WizardScreenshot, PackChooser) {
  Package package = defaultPackage("wizard-chooser-shot");
  package.packs = packRecord("Maps", "1", "1", "1000096") + packRecord("Music", "0", "0", "1000095");
  Wizard wizard(package);
  // The chooser is opened and a row selected before the picture is taken. The list must be
  // uncovered and hold both packs.
  wizard->Command6_Click();
  wizard->chooser()->List1->setListItemsSelected(0, true);
  velmora::test::saveScreenshot(wizard->chooser()->hwnd(), "install-packs");
  EXPECT_TRUE(velmora::test::uncovered(wizard->chooser()->hwnd(), wizard->chooser()->List1->hwnd()));
  EXPECT_EQ(wizard->chooser()->List1->ListItemsCount(), 2);
}

}  // namespace
}  // namespace installer
