// The installer preview on scratch projects: what the set-up shows, the Windows
// check, the installed state from an uninstall entry, the way through the pages,
// the countdown, the free-space line, the uninstall link, the pack chooser and a
// picture of each page.
#include "frontend/preview/installPreview.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <map>

#include "core/formats/numbers.h"
#include "core/formats/settings_file.h"
#include "core/services/install_location.h"
#include "core/services/special_folder.h"
#include "core/services/windows_file_system.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/mainwindow/tests/cut_texts.h"
#include "tests/support/drawn_texts.h"
#include "frontend/preview/installPackages.h"
#include "frontend/project/front_end.h"
#include "frontend/windows/shared_packs.h"
#include "installer/install_location.h"
#include "installer/windows_machine.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/text_extent.h"

namespace frontend {
namespace {

// The uninstall entry lives under HKEY_LOCAL_MACHINE. The test's own app name is appended, so each
// test writes and removes a key of its own.
constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// 10 GiB (10 × 1024³ bytes). Less the 1.5 MB project, this leaves 9.99854 GB, which the tests
// expect to be shown as "9.999 GB".
constexpr const char* kTenGigabytes = "10737418240";

// One record for each call of the opener callback, kept in order so tests can check what the
// preview started.
struct Opened {
  std::string file, parameters;
};

// Counts the saves that the main window asks for and reports each one as a success. The uninstall
// link test expects exactly one.
class SaveRecorder : public MainWindowLinks {
 public:
  bool project_saver(mainfrm&) override {
    ++saves;
    return true;
  }
  int saves = 0;
};

class InstallPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name makes the app name and scratch folder different for every test, so
    // registry keys and project files never collide.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    appName = "PreviewTool-" + test;
    project = velmora::test::scratchFolder("preview-" + test);
    // The keys are line numbers in mainsettings.cfg. Tests change single lines before open(), and
    // values such as " 1 " keep their blanks as they are written.
    settings = {{1, appName},    {2, "Acme"},      {3, " 1 "},       {4, " 1 "},  {7, " 1 "},
                {10, "1572864"}, {13, "tool.exe"}, {16, "1.2"},      {18, "<>"},  {20, " 0 "},
                {21, " 0 "},     {22, "License"},  {23, "Read all"}, {28, " 1 "}, {29, " 1 "}};
    // An empty packages.cfg means no packs unless a test writes its own.
    writeFile("packages.cfg", "");
    // The callback only records what would be opened, so no program or web page really starts.
    main =
        std::make_unique<mainfrm>(links, values, disk, [this](const std::string& file, const std::string& parameters) {
          opened.push_back({file, parameters});
        });
    main->load();
    // The project folder goes into the main window. The introduction and tips are typed but not
    // saved, so the tests can check that the preview reads them from the main window.
    main->Text2->setText(project);
    main->Text11->setText("Intro typed, not saved");
    main->Text12->setText("Tips typed, not saved");
  }
  void TearDown() override {
    // The preview was built from *main, so it is destroyed first.
    window.reset();
    main.reset();
    // Removes any uninstall entry the test wrote. When none was written, the call's result is
    // ignored.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kUninstallKey + appName).c_str());
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(project + "\\" + name, std::ios::binary) << bytes;
  }
  void writeSettings() {
    std::string bytes;
    // Always writes 56 CRLF lines. A line number with no setting becomes an empty line.
    for (int line = 1; line <= 56; ++line) bytes += (settings.count(line) ? settings[line] : "") + "\r\n";
    writeFile("mainsettings.cfg", bytes);
  }
  void writeUninstallEntry(const std::string& location, const std::string& command) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kUninstallKey + appName).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating NUL, which a REG_SZ value stores.
    RegSetValueExA(key, "InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                   static_cast<DWORD>(location.size() + 1));
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>(command.size() + 1));
    RegCloseKey(key);
  }
  PreviewSystem system() {
    // The machine's readings, with version, separator, free space, program end and the common data
    // folder taken from fixture fields. A test sets these fields before open().
    PreviewSystem s = machinePreviewSystem();
    s.windowsVersionName = [this] { return reportedVersion; };
    s.decimalSeparator = [this] { return separator; };
    // Only drives C and D report free space; any other letter reports "0". This lets E: stand for
    // a drive without room.
    s.driveFreeSpace = [this](const std::string& letter) { return letter == "C" || letter == "D" ? freeBytes : "0"; };
    // Counts the requests to end the front end, in place of really exiting.
    s.endProgram = [this] { ++ended; };
    // The common application-data folder of this test alone: the shared data
    // folder that the set-up creates belongs to the uninstaller's tests.
    s.specialFolder = [this](core::FolderRole role) {
      return role == core::FolderRole::commonAppData ? project + "\\" : core::GetSpecialFolder(role);
    };
    return s;
  }
  void open() {
    // The settings file must exist before construction, because the preview reads it as it is
    // built.
    writeSettings();
    window = std::make_unique<installPreview>(*main, packs, system());
    window->Show();  // as the main window shows it: without owner
  }
  // The page a click at the centre of the page area reaches.
  int visiblePage() { return velmora::test::indexUnder(window->hwnd(), pageCentre(), pages()); }
  // The frames are listed in mainzone order, so indexUnder gives a page number from 0 to 3.
  std::vector<HWND> pages() {
    std::vector<HWND> frames;
    for (int page = 0; page < window->mainzone.count(); ++page) frames.push_back(window->mainzone[page].hwnd());
    return frames;
  }
  POINT pageCentre() {
    RECT r{};
    GetWindowRect(window->mainzone[1].hwnd(), &r);  // the license frame never moves away
    // The frame's screen rectangle is mapped into the preview's client coordinates, where clicks
    // are delivered.
    MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&r), 2);
    // The height comes from kPageHeight rather than the frame itself, because the roll effect
    // changes frame heights, for example to 230.
    return {(r.left + r.right) / 2, r.top + kPageHeight / 2};
  }
  // The main button as a picture shows it: shown, uncovered, with its caption.
  std::string mainButtonShown() {
    const bool shows = velmora::test::uncovered(window->hwnd(), window->Command1->hwnd());
    return shows ? window->Command1->Caption() : "(not shown)";
  }
  // A click at the centre of a windowless control, delivered to the window under it.
  void clickOn(forms::Control& control) {
    const RECT r = control.pixelRect();
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // pixelRect is relative to the control's container window, so the centre is mapped into the
    // preview before the click.
    MapWindowPoints(control.container().containerWindow(), window->hwnd(), &centre, 1);
    velmora::test::clickAt(window->hwnd(), centre);
  }
  // Raises Click directly, without hit testing. clickOn, above, goes through the window under the
  // point.
  void click(forms::Control& control) { control.raise(forms::Event::Click); }

  // Its advance(ms) moves the timers forward, which the countdown, slide and chooser tests wait
  // on.
  forms::TestSession session;
  SaveRecorder links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  SharedPacks packs;
  std::string appName;
  std::string project;
  std::map<int, std::string> settings;
  std::string reportedVersion = "Windows 7";
  std::string separator = ".";
  std::string freeBytes = kTenGigabytes;
  int ended = 0;
  std::vector<Opened> opened;
  std::unique_ptr<mainfrm> main;
  std::unique_ptr<installPreview> window;
};

// The set-up of a fresh preview: labels, option rows, default path, size and free-space texts, and
// the pack count.
TEST_F(InstallPreviewTest, SetUpShowsTheProjectsLabelsRowsPathAndSize) {
  settings[4] = " 0 ";   // no desktop shortcut offered
  settings[29] = " 0 ";  // start menu offered, not ticked
  settings[11] = " 1 ";  // quick launch offered, not ticked
  settings[7] = " 0 ";   // no run at startup
  settings[9] = "https://acme.example";
  settings[20] = " 1 ";
  // Three packs whose flags put two of them on the install list, as the "2/3" line below checks.
  writeFile("packages.cfg",
            "A\r\n<>\\A\r\nfirst\r\n1\r\n1\r\n10\r\n0\r\nB\r\n<>\\B\r\nsecond\r\n1\r\n0\r\n10\r\n0\r\n"
            "C\r\n<>\\C\r\nthird\r\n0\r\n0\r\n10\r\n0\r\n");
  open();
  ASSERT_TRUE(window->loaded());
  EXPECT_EQ(window->Caption(), appName + " Installation");
  EXPECT_EQ(window->Label1->Caption(), appName);
  EXPECT_EQ(window->Label3->Caption(), "Welcome to " + appName +
                                           " installation program !\r\nChoose your preferred settings and when "
                                           "you\x92re ready, click install.");
  EXPECT_EQ(window->Label6->Caption(), "Intro typed, not saved");
  EXPECT_EQ(window->Label12->Caption(), "Tips typed, not saved");
  EXPECT_EQ(window->Label16->Caption(), "Acme - https://acme.example");
  EXPECT_EQ(window->Label19->Caption(), "Installed size: 1.5MB");
  EXPECT_EQ(window->Label22->Caption(), "Version: 1.2");
  EXPECT_EQ(window->Label7->Caption(), "License");
  EXPECT_EQ(window->Label14->Caption(), "Run " + appName + " at Windows startup");
  EXPECT_FALSE(window->Label18->Visible());
  EXPECT_FALSE(window->Line1->Visible());
  EXPECT_EQ(window->Text1->Text(), core::GetSpecialFolder(core::FolderRole::programFilesX86) + "Acme\\" + appName);
  // 10 GiB free less 1.5 MB gives 9.999 at three decimals.
  EXPECT_EQ(window->Label10->Caption(), "Space available on disk C:\\ after install: 9.999 GB");

  // Rows: start menu offered but not ticked, desktop not offered, quick launch offered as "Pin to taskbar".
  EXPECT_TRUE(window->startMenuBox->Visible());
  EXPECT_TRUE(window->Label4->Visible());
  EXPECT_FALSE(installPreview::ticked(*window->okay));
  // An unticked box is fully transparent.
  EXPECT_EQ(window->okay->Opacity(), 0);
  EXPECT_FALSE(window->desktopBox->Visible());
  EXPECT_FALSE(window->Label5->Visible());
  EXPECT_FALSE(installPreview::ticked(*window->okay2));
  EXPECT_TRUE(window->alphaPicture2->Visible());
  EXPECT_EQ(window->Label20->Caption(), "Pin to taskbar");
  EXPECT_TRUE(window->Label20->Visible());
  EXPECT_FALSE(installPreview::ticked(*window->okay4));
  // A click on the row's box ticks it, and a click on the tick itself unticks it.
  click(*window->startMenuBox);
  EXPECT_TRUE(installPreview::ticked(*window->okay));
  click(*window->okay);
  EXPECT_FALSE(installPreview::ticked(*window->okay));

  EXPECT_TRUE(window->Label21->Visible());
  EXPECT_EQ(window->Label21->Caption(), "2/3 packages to install");
  EXPECT_EQ(packs.packageCount, 3u);
  EXPECT_FALSE(window->Label17->Visible());
  EXPECT_EQ(window->Command1->Caption(), "Install");
}

// The author reads the install folder in the main window and in the preview;
// the package's installer must choose that folder on the same machine.
TEST_F(InstallPreviewTest, MainWindowPreviewAndInstallerNameTheSameFolderForEveryLocation) {
  // The preview of this test has a common application-data folder of its own;
  // the installer is asked on the same folders, the main window on the machine's.
  class PreviewMachine final : public core::FolderLookup {
   public:
    explicit PreviewMachine(PreviewSystem system) : system_(std::move(system)) {}
    std::optional<core::Path> specialFolderPath(core::FolderRole role) const override {
      return core::Path::from(system_.specialFolder(role));
    }

   private:
    PreviewSystem system_;
  };
  const installer::WindowsMachine machine("");
  const PreviewMachine previewMachine(system());
  std::vector<std::string> locations = {"<>", "D:\\Apps\\Tool"};
  // Each root token followed by a subfolder, next to "<>" and a fixed path.
  for (const core::RootToken& token : core::kRootTokens) locations.push_back(std::string(token.text) + "Extra");
  main->Text1->setText(appName);
  main->Text9->setText("Acme");
  for (const std::string& location : locations) {
    for (const int publisherFolder : {0, 1}) {
      SCOPED_TRACE(location + " publisher folder " + std::to_string(publisherFolder));
      // The main window's controls and the settings file are set alike, so the main window and the
      // preview read the same choice.
      main->Combo5->setText(location);
      main->Check20->setValue(publisherFolder);
      settings[18] = location;
      settings[20] = core::printedNumber(publisherFolder);
      open();
      ASSERT_TRUE(window->loaded());

      core::InstallerSettings package;
      package.appName = appName;
      package.publisherName = "Acme";
      package.createPublisherFolder = settings[20];
      package.app32bit = core::printedNumber(core::ProjectSettings().app32bit);
      package.app64bit = core::printedNumber(core::ProjectSettings().app64bit);
      // The installer asked on the real machine's folders must agree with the main window's label.
      const std::string installed = installer::default_install_path(location, package, machine, disk);
      EXPECT_EQ(main->Label26->Caption(), installed);
      // Every computed folder starts with a drive letter followed by ":\".
      EXPECT_EQ(installed.substr(1, 2), ":\\");
      // The preview is compared with the installer asked on the preview's own folders, because
      // this fixture's common data folder differs from the machine's.
      EXPECT_EQ(window->Text1->Text(), installer::default_install_path(location, package, previewMachine, disk));
      // Reset before the next round's open() builds a new window.
      window.reset();
    }
  }
}

// On an older reported system the quick launch row keeps its caption, and the ticks follow the
// settings.
TEST_F(InstallPreviewTest, OtherSystemsKeepTheQuickLaunchCaptionAndDefaultTicks) {
  reportedVersion = "Windows XP";
  settings[11] = " 1 ";
  settings[12] = " 1 ";
  settings[18] = "D:\\Apps\\Tool";
  open();
  EXPECT_EQ(window->Label20->Caption(), "Create a quicklauch icon");
  EXPECT_TRUE(installPreview::ticked(*window->okay4));
  EXPECT_TRUE(installPreview::ticked(*window->okay));
  EXPECT_TRUE(installPreview::ticked(*window->okay2));
  EXPECT_EQ(window->okay2->Opacity(), 100);
  // The fixed D: location is shown on the drive of the 32-bit system folder.
  EXPECT_EQ(window->Text1->Text(), core::GetSpecialFolder(core::FolderRole::systemX86).substr(0, 3) + "Apps\\Tool");
  // With no packs, the pack count line and the chooser button are hidden.
  EXPECT_FALSE(window->Label21->Visible());
  EXPECT_FALSE(window->Command6->Visible());
  EXPECT_EQ(window->Label16->Caption(), "Acme");
}

TEST_F(InstallPreviewTest, WindowsCheckRefusesOlderSystemsWithTheMessage) {
  settings[19] = "Windows 7";
  reportedVersion = "Windows XP";
  // The answer is queued before open(), because the refusal box appears during construction.
  velmora::test::scriptedPrompts().answer(IDOK);
  open();
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, appName + " requires Windows 7 at least. Press OK to exit.");
  EXPECT_EQ(boxes[0].style, static_cast<unsigned>(MB_OK));
  EXPECT_FALSE(window->loaded());

  // The prompt record is cleared so the second round's check sees only its own boxes.
  velmora::test::scriptedPrompts().reset();
  settings[19] = "Windows XP";
  reportedVersion = "Windows Vista";
  open();
  EXPECT_TRUE(velmora::test::scriptedPrompts().messageBoxes().empty());
  EXPECT_TRUE(window->loaded());
}

// Wine's fonts are wider than the ones the pages were laid out with: the
// welcome texts of both states and a two-digit free-space figure show whole.
TEST_F(InstallPreviewTest, WelcomeTextsAndTheFreeSpaceLineShowWhole) {
  appName = "Zurich Notes Pro";
  settings[1] = appName;
  // 71510000000 / 1024³ = 66.59888 GB; less the 1.5 MB this is 66.59741, shown as "66.597".
  freeBytes = "71510000000";
  open();
  EXPECT_EQ(window->Label10->Caption(), "Space available on disk C:\\ after install: 66.597 GB");
  EXPECT_EQ(test::cutTexts(*window), std::vector<std::string>{});

  window.reset();
  // The entry ends in "-" plus the name, so the preview treats it as its own installed copy.
  writeUninstallEntry("C:\\Apps\\Zurich Notes Pro", "C:\\ProgramData\\Velmora\\uninstall.exe -" + appName);
  open();
  EXPECT_EQ(window->Label17->Caption(), "Already installed!");
  EXPECT_EQ(test::cutTexts(*window), std::vector<std::string>{});
}

// An uninstall entry turns the welcome page into its installed-copy form, and the free-space line
// into the uninstall link.
TEST_F(InstallPreviewTest, InstalledCopyFromTheUninstallEntry) {
  writeUninstallEntry("D:\\Apps\\Installed", "C:\\ProgramData\\Velmora\\uninstall.exe -" + appName);
  open();
  EXPECT_TRUE(window->Label17->Visible());
  EXPECT_EQ(window->Label17->Caption(), "Already installed!");
  // The installed location replaces the default path and cannot be edited.
  EXPECT_EQ(window->Text1->Text(), "D:\\Apps\\Installed");
  EXPECT_TRUE(window->Text1->Locked());
  EXPECT_FALSE(window->isButton1->Enabled());
  EXPECT_EQ(window->Command1->Caption(), "Reinstall");
  EXPECT_EQ(window->Label3->Caption(), "Welcome to " + appName + " installation program !\r\nIt seems that " + appName +
                                           " is already installed on your system ! ");
  EXPECT_EQ(window->Label10->Caption(), "Click here to uninstall " + appName);

  // The link saves the project, starts the shared uninstaller and ends the front end.
  click(*window->Label10);
  EXPECT_EQ(links.saves, 1);
  ASSERT_EQ(opened.size(), 1u);
  // The shared uninstaller sits under this fixture's common data folder, which is the project
  // folder.
  EXPECT_EQ(opened[0].file, project + "\\Velmora\\uninstall.exe");
  EXPECT_EQ(opened[0].parameters, " -" + appName);
  EXPECT_EQ(ended, 1);
}

// A quoted program with arguments is started as a file plus parameters.
TEST_F(InstallPreviewTest, UninstallLinkSplitsAnotherInstallersCommand) {
  writeUninstallEntry("C:\\Other", "\"C:\\Program Files\\Other\\unins000.exe\" /SILENT");
  open();
  click(*window->Label10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].file, "C:\\Program Files\\Other\\unins000.exe");
  EXPECT_EQ(opened[0].parameters, "/SILENT");
  EXPECT_EQ(ended, 1);
}

// The decimal separator and the drive follow the system and the path as it changes.
TEST_F(InstallPreviewTest, FreeSpaceLineFollowsThePathAndTheLocale) {
  separator = ",";
  open();
  EXPECT_EQ(window->Label10->Caption(), "Space available on disk C:\\ after install: 9,999 GB");
  // A drive without enough space (here one that names no drive) stops the main button.
  window->Text1->setText("E:\\Tool");
  EXPECT_TRUE(window->Label17->Visible());
  EXPECT_EQ(window->Label17->Caption(), "Not enough disk space available!");
  EXPECT_FALSE(window->Command1->Enabled());
  window->Text1->setText("D:\\Tool");
  EXPECT_FALSE(window->Label17->Visible());
  EXPECT_TRUE(window->Command1->Enabled());
  EXPECT_EQ(window->Label10->Caption(), "Space available on disk D:\\ after install: 9,999 GB");
  // The link is not offered for an application that is not installed.
  click(*window->Label10);
  // Without an installed copy, the line is plain text, and a click starts nothing and ends
  // nothing.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(ended, 0);
}

TEST_F(InstallPreviewTest, RealDriveOfTheSystemGivesAFreeSpaceLine) {
  PreviewSystem machineDrives = system();
  // The machine's real free-space reading, so only the start of the line can be checked.
  machineDrives.driveFreeSpace = machinePreviewSystem().driveFreeSpace;
  writeSettings();
  window = std::make_unique<installPreview>(*main, packs, machineDrives);
  window->Show(main.get());
  window->Text1->setText("C:\\Tool");
  // rfind from position 0 is a starts-with check.
  EXPECT_EQ(window->Label10->Caption().rfind("Space available on disk C:\\ after install: ", 0), 0u)
      << window->Label10->Caption();
}

// Without a license, the main button goes straight to the progress page, then counts down and
// moves to the end page.
TEST_F(InstallPreviewTest, WithoutLicenseTheInstallRunsCountsDownAndShowsTheEndPage) {
  open();
  click(*window->Command1);
  EXPECT_EQ(visiblePage(), 2);
  EXPECT_EQ(window->pb->Value(), 20);
  EXPECT_EQ(window->Label13->Caption(), "Copying files...");
  EXPECT_FALSE(window->Command1->Visible());
  EXPECT_FALSE(window->Command2->Visible());
  EXPECT_FALSE(window->isButton2->Visible());
  session.advance(1000);
  // One second completes the simulated copy.
  EXPECT_EQ(window->pb->Value(), 100);
  EXPECT_EQ(window->Label13->Caption(), "Complete!");
  EXPECT_EQ(window->Command1->Caption(), "Finish");
  EXPECT_TRUE(window->Command1->Visible());
  const int angle = window->installing->Rotation();
  // The countdown starts at kFinishCountdownStart, 8, and shows one figure per second down to 1.
  for (int second = 8; second >= 1; --second) {
    session.advance(1000);
    EXPECT_EQ(window->Command1->Caption(), "Finish (" + std::to_string(second) + ")");
  }
  // The installing picture keeps turning during the countdown.
  EXPECT_NE(window->installing->Rotation(), angle);
  EXPECT_EQ(visiblePage(), 2);
  // The second after "Finish (1)" brings the end page.
  session.advance(1000);
  EXPECT_EQ(visiblePage(), 3);
  EXPECT_EQ(window->Command1->Caption(), "Run " + appName);
  EXPECT_EQ(window->Command2->Caption(), "Apply and exit");
  EXPECT_EQ(window->Label15->Caption(), appName + " was successfuly installed on: " + window->Text1->Text());
  // The end page has no countdown, so its caption stays the same.
  session.advance(5000);
  EXPECT_EQ(window->Command1->Caption(), "Run " + appName);

  click(*window->Command1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].file, project + "\\files\\tool.exe");
  EXPECT_FALSE(window->loaded());
}

TEST_F(InstallPreviewTest, FinishAtOnceAndAnEndPageWithoutExecutable) {
  settings[13] = "";
  open();
  click(*window->Command1);
  session.advance(1000);
  click(*window->Command1);
  EXPECT_EQ(visiblePage(), 3);
  EXPECT_FALSE(window->Command1->Enabled());
  session.advance(10000);
  EXPECT_EQ(window->Command1->Caption(), "Run " + appName);
  click(*window->Command2);
  EXPECT_FALSE(window->loaded());
}

TEST_F(InstallPreviewTest, LicensePageBackAndForthAndTheRefusedPaths) {
  writeFile("slicense.txt", "Line one\r\nLine two\r\n");
  settings[5] = "";  // no full license
  open();
  // Two answers are queued, one for each refused path below.
  velmora::test::scriptedPrompts().answer(IDOK);
  velmora::test::scriptedPrompts().answer(IDOK);
  // A lower-case drive and L:, which lies beyond K:, are both refused, and the preview stays on
  // the welcome page.
  window->Text1->setText("c:\\Program Files\\App");
  click(*window->Command1);
  window->Text1->setText("L:\\App");
  click(*window->Command1);
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Invalid path or drive letter is not upper case.");
  EXPECT_EQ(boxes[1].style, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(visiblePage(), 0);

  // An accepted path loses its trailing backslash.
  window->Text1->setText("D:\\Apps\\App\\");
  click(*window->Command1);
  EXPECT_EQ(visiblePage(), 1);
  EXPECT_EQ(window->Text1->Text(), "D:\\Apps\\App");
  EXPECT_EQ(window->Label8->Caption(), "Line one\r\nLine two\r\n");
  EXPECT_EQ(window->Command1->Caption(), "I accept these terms");
  EXPECT_EQ(window->Command2->Caption(), "Read all");
  EXPECT_FALSE(window->Command2->Enabled());
  EXPECT_TRUE(window->isButton2->Enabled());
  EXPECT_FALSE(window->Label19->Visible());

  click(*window->isButton2);
  EXPECT_EQ(visiblePage(), 0);
  EXPECT_EQ(window->Command1->Caption(), "Install");
  EXPECT_EQ(window->Command2->Caption(), "Exit");
  EXPECT_TRUE(window->Label19->Visible());
  EXPECT_FALSE(window->isButton2->Enabled());

  click(*window->Command1);
  click(*window->Command1);  // "I accept these terms"
  EXPECT_EQ(visiblePage(), 2);
  EXPECT_EQ(window->pb->Value(), 20);
}

TEST_F(InstallPreviewTest, FullLicenseButtonOpensAWebAddressOrAProjectFile) {
  // An empty license text still leads to the license page, because the file exists.
  writeFile("slicense.txt", "");
  settings[5] = "https://acme.example/license";
  open();
  click(*window->Command1);
  EXPECT_EQ(window->Label8->Caption(), "");
  EXPECT_TRUE(window->Command2->Enabled());
  click(*window->Command2);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].file, "https://acme.example/license");
}

TEST_F(InstallPreviewTest, RollEffectSlidesTheLicenseAndProgressPages) {
  writeFile("slicense.txt", "Terms\r\n");
  settings[17] = " 1 ";
  open();
  click(*window->Command1);
  // The main button waits while a page slides in.
  EXPECT_FALSE(window->Command1->Enabled());
  session.advance(200);
  EXPECT_EQ(visiblePage(), 1);
  EXPECT_EQ(window->mainzone[1].Height(), 230);
  EXPECT_TRUE(window->Command1->Enabled());
  EXPECT_FALSE(window->Command2->Enabled());  // no full license

  click(*window->isButton2);
  // Going back restores the welcome frame to its full height.
  EXPECT_EQ(window->mainzone[0].Height(), kPageHeight);
  click(*window->Command1);
  session.advance(200);
  EXPECT_EQ(visiblePage(), 1);
  click(*window->Command1);
  // Accepting during the slide starts nothing until the progress page is in place.
  EXPECT_EQ(window->pb->Value(), 0);  // the installation waits for the slide
  session.advance(200);
  EXPECT_EQ(visiblePage(), 2);
  EXPECT_EQ(window->pb->Value(), 20);
}

TEST_F(InstallPreviewTest, RollEffectWithoutLicenseGrowsTheProgressPage) {
  settings[17] = " 1 ";
  open();
  click(*window->Command1);
  // Without a license, the welcome frame is moved far off to the left, and the progress page grows
  // in its place.
  EXPECT_LT(window->mainzone[0].Left(), -1000);
  session.advance(200);
  EXPECT_EQ(visiblePage(), 2);
  EXPECT_EQ(window->mainzone[2].Height(), 230);
  EXPECT_EQ(window->pb->Value(), 20);
}

// The page the author sees is the page a click reaches, at its centre and at
// its option boxes, with the roll effect on and off, with and without a license.
TEST_F(InstallPreviewTest, EachShownPageTakesTheClicksAtItsCentreAndItsOptionBoxes) {
  // Every combination of roll effect and license file. Clicks go through hit testing, so a page
  // that is only drawn on top cannot pass.
  for (const bool roll : {false, true}) {
    for (const bool license : {false, true}) {
      SCOPED_TRACE(std::string(roll ? "roll" : "no roll") + (license ? ", license" : ", no license"));
      settings[17] = roll ? " 1 " : " 0 ";
      if (license) {
        writeFile("slicense.txt", "Terms\r\n");
      } else {
        // Removes the license file left by the previous round.
        DeleteFileA((project + "\\slicense.txt").c_str());
      }
      open();
      // open() shows the window without an owner.
      EXPECT_EQ(window->owner(), nullptr);
      EXPECT_EQ(visiblePage(), 0);
      const bool desktop = installPreview::ticked(*window->okay2);
      clickOn(*window->desktopBox);
      EXPECT_NE(installPreview::ticked(*window->okay2), desktop) << "the desktop shortcut row";
      click(*window->Command1);
      session.advance(200);
      if (license) {
        EXPECT_EQ(visiblePage(), 1);
        click(*window->Command1);
        session.advance(200);
      }
      EXPECT_EQ(visiblePage(), 2);
      session.advance(1000);
      ASSERT_EQ(window->Command1->Caption(), "Finish");
      click(*window->Command1);
      session.advance(200);
      EXPECT_EQ(visiblePage(), 3);
      // The end page's row is shown only where the set-up offers it.
      if (window->runAtStartupBox->Visible()) {
        const bool startup = installPreview::ticked(*window->okay3);
        clickOn(*window->runAtStartupBox);
        EXPECT_NE(installPreview::ticked(*window->okay3), startup) << "the run at startup row";
      }
      // Reset before the next round's open().
      window.reset();
    }
  }
}

TEST_F(InstallPreviewTest, InstantInstallClosesAfterOneSecond) {
  settings[21] = " 1 ";
  open();
  EXPECT_EQ(visiblePage(), 2);
  EXPECT_EQ(window->pb->Value(), 20);
  session.advance(1000);
  EXPECT_FALSE(window->loaded());
}

TEST_F(InstallPreviewTest, ProjectWithoutSettingsIsReportedAndNotShown) {
  // open() is not used, so this test writes no settings file, and the one queued answer closes the
  // report.
  velmora::test::scriptedPrompts().answer(IDOK);
  window = std::make_unique<installPreview>(*main, packs, system());
  window->Show(main.get());
  EXPECT_FALSE(window->loaded());
  EXPECT_TRUE(window->setupFailed());
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
}

class PackChooserTest : public InstallPreviewTest {
 protected:
  // Three packs: an optional ticked one, and two marked required, one of them not ticked. The
  // chooser opens from Command6.
  void openWithPacks() {
    writeFile("packages.cfg",
              "Core\r\n<>\\Core\r\nthe core\r\n1\r\n1\r\n10\r\n0\r\n"
              "Extra\r\n<>\\Extra\r\nmore\r\n1\r\n0\r\n10\r\n0\r\n"
              "Late\r\n<>\\Late\r\nforced\r\n0\r\n1\r\n10\r\n0\r\n");
    open();
    click(*window->Command6);
    ASSERT_NE(window->chooser(), nullptr);
  }
  installPackages& chooser() { return *window->chooser(); }
  // Selects the item first and then flips its tick, as a user's click on an item would.
  void toggle(int item) {
    forms::ListBox& list = *chooser().List1;
    list.setListIndex(item);
    list.setSelected(item, !list.Selected(item));
  }
};

TEST_F(PackChooserTest, TicksFollowTheFlagsAndRequiredPacksStayTicked) {
  openWithPacks();
  EXPECT_EQ(window->Command6->Caption(), "<");
  EXPECT_EQ(window->Label21->Caption(), "2/3 packages to install");
  forms::ListBox& list = *chooser().List1;
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.List(0), "Core (required)");
  EXPECT_EQ(list.List(1), "Extra");
  EXPECT_EQ(list.List(2), "Late (required)");
  EXPECT_TRUE(list.Selected(0));
  EXPECT_TRUE(list.Selected(1));
  EXPECT_FALSE(list.Selected(2));

  toggle(1);
  EXPECT_EQ(window->Label21->Caption(), "1/3 packages to install");
  EXPECT_EQ(packs.packs[1].packageInstallByDefault, "0");
  EXPECT_EQ(chooser().Label1->Caption(), "more");
  EXPECT_FALSE(chooser().Label2->Visible());
  toggle(1);
  EXPECT_EQ(window->Label21->Caption(), "2/3 packages to install");

  // Unticking a required pack is undone at once, and its notice is shown.
  toggle(0);  // a required pack comes back at once
  EXPECT_TRUE(list.Selected(0));
  EXPECT_TRUE(chooser().Label2->Visible());
  EXPECT_EQ(window->Label21->Caption(), "2/3 packages to install");

  list.setListIndex(2);  // selecting the unticked required pack ticks it
  EXPECT_TRUE(list.Selected(2));
  EXPECT_EQ(window->Label21->Caption(), "3/3 packages to install");
  EXPECT_EQ(packs.packs[2].packageInstallByDefault, "1");

  // Closed and opened again, the chooser keeps the ticks; the project's file is untouched.
  click(*window->Command6);
  EXPECT_EQ(window->Command6->Caption(), ">");
  click(*window->Command6);
  EXPECT_TRUE(chooser().List1->Selected(2));
}

TEST_F(PackChooserTest, LosingTheFocusClosesTheChooserAfter200ms) {
  openWithPacks();
  // Losing the focus closes the chooser after 200 ms, so it is still open at 150 ms and closed by
  // 250 ms.
  chooser().Form_Deactivate();
  session.advance(150);
  EXPECT_TRUE(chooser().loaded());
  session.advance(100);
  EXPECT_FALSE(chooser().loaded());
  EXPECT_EQ(window->Command6->Caption(), ">");
}

// Pictures of each page for a person to look at.
TEST_F(PackChooserTest, ScreenshotPages) {
  writeFile("slicense.txt", "You may use this tool freely.\r\nNo warranty.\r\n");
  settings[5] = "license.txt";
  settings[9] = "https://acme.example";
  settings[11] = " 1 ";
  main->Text11->setText("Acme Tool edits the files of a project and keeps them in order.");
  main->Text12->setText("Tip: press F1 for help at any time.");
  settings[1] = "Acme Tool";
  // The background picture is copied into the project as 1.jpg for the screenshots.
  CopyFileA(values.picture("mainback.jpg")->text().c_str(), (project + "\\1.jpg").c_str(), FALSE);
  openWithPacks();
  velmora::test::saveScreenshot(chooser().hwnd(), "preview-chooser");
  EXPECT_TRUE(velmora::test::uncovered(chooser().hwnd(), chooser().List1->hwnd()));
  click(*window->Command6);
  // Each page's picture, with the page a click reaches and the main button as shown.
  const velmora::test::PageShot shots[] = {
      {"preview-welcome", 0, "Install", [&] { click(*window->Command1); }},
      {"preview-license", 1, "I accept these terms",
       [&] {
         click(*window->Command1);
         // The first second completes the install, and the second one shows the countdown's first
         // figure, "Finish (8)".
         session.advance(1000);
         session.advance(1000);
       }},
      {"preview-progress", 2, "Finish (8)", [&] { click(*window->Command1); }},
      {"preview-end", 3, "Run Acme Tool", [] {}},
  };
  for (const velmora::test::PageShot& shot : shots) {
    velmora::test::saveScreenshot(window->hwnd(), shot.name);
    EXPECT_EQ(visiblePage(), shot.page) << shot.name;
    EXPECT_EQ(mainButtonShown(), shot.button) << shot.name;
    shot.next();
  }
}

// The fonts are wider than the ones the lines were laid out with. A publisher and web site too
// long for their place take the empty row above the version line, clear of the free-space line;
// a short one keeps its place. A long name's instruction grows into the end page's margins.
TEST_F(InstallPreviewTest, ScreenshotLongTextsShowWhole) {
  appName = "Acme Notes Professional Edition";
  settings[1] = appName;
  settings[2] = "Acme Software Laboratories";
  settings[9] = "https://www.acme-software.example.com";
  freeBytes = "71510000000";
  open();
  velmora::test::saveScreenshot(window->hwnd(), "preview-long-texts");
  // True when the caption's single-line width fits the label's width.
  const auto fits = [](const forms::Label& label) {
    const RECT box = label.pixelRect();
    return velmora::test::textExtent(label.fontHandle(), label.Caption()).cx <= box.right - box.left;
  };
  // The welcome text breaks at its width and keeps its last line above the start-menu row.
  const RECT welcome = window->Label3->pixelRect();
  // The caption is measured wrapped at the label's width, so the height it needs can be compared
  // with the label's height.
  const SIZE welcomeRoom =
      velmora::test::textExtent(window->Label3->fontHandle(), window->Label3->Caption(), welcome.right - welcome.left);
  EXPECT_LE(welcomeRoom.cy, welcome.bottom - welcome.top);
  EXPECT_LE(welcome.bottom, window->startMenuBox->pixelRect().top);
  EXPECT_LE(welcome.right, window->icone->pixelRect().left);
  const RECT publisher = window->Label16->pixelRect();
  const RECT freeSpace = window->Label10->pixelRect();
  RECT overlap{};
  EXPECT_TRUE(fits(*window->Label16));
  EXPECT_FALSE(IntersectRect(&overlap, &publisher, &freeSpace));
  EXPECT_LT(window->Label16->Top(), window->Label22->Top());

  // Shows the end page directly to take its picture, without running the install.
  window->mainzone[0].setVisible(false);
  window->mainzone[3].setVisible(true);
  velmora::test::saveScreenshot(window->hwnd(), "preview-long-texts-end");
  EXPECT_TRUE(fits(*window->Label18));
  EXPECT_GE(window->Label18->Left(), wizardui::kPageMargin);
  EXPECT_LE(window->Label18->Left() + window->Label18->Width(), wizardui::kPageRight);

  // Short texts again: the publisher row keeps its usual place and width, and the end label keeps
  // its left edge.
  window.reset();
  settings[1] = "Acme Tool";
  settings[2] = "Acme";
  settings[9] = "https://acme.example";
  open();
  EXPECT_EQ(window->Label16->Top(), wizardui::kPublisherRowTop);
  EXPECT_EQ(window->Label16->Width(), window->Label10->Left() - 15);
  EXPECT_EQ(window->Label18->Left(), 40);
}

// An application name of 60 letters, a publisher of 63 and an install folder of 240: on each
// page every text is drawn whole or ends in an ellipsis, inside its control and clear of the
// others, and a cut one shows its whole text as its tooltip.
TEST_F(InstallPreviewTest, ScreenshotLongNamesOnEachPage) {
  appName = "Northwind Professional Document Management Studio Enterprise";
  settings[1] = appName;
  settings[2] = "Northwind Traders International Software Laboratories GmbH & Co";
  settings[9] = "https://northwind.example";
  std::string folder = "D:\\Apps";
  while (folder.size() + 1 + appName.size() < 240) folder += "\\Northwind Archive";
  // Cuts the folder to 179 characters, so folder, backslash and name make exactly 240.
  folder.resize(240 - 1 - appName.size(), 'x');
  settings[18] = folder + "\\" + appName;
  writeFile("slicense.txt", "You may use this tool freely.\r\nNo warranty.\r\n");
  settings[5] = "license.txt";
  freeBytes = "71510000000";
  open();
  const velmora::test::PageShot shots[] = {
      {"preview-long-welcome", 0, "", [&] { click(*window->Command1); }},
      {"preview-long-license", 1, "",
       [&] {
         click(*window->Command1);
         session.advance(1000);
         session.advance(1000);
       }},
      {"preview-long-progress", 2, "", [&] { click(*window->Command1); }},
      {"preview-long-end", 3, "", [] {}},
  };
  for (const velmora::test::PageShot& shot : shots) {
    velmora::test::expectTextsDrawnWhole(*window, shot.name);
    EXPECT_EQ(visiblePage(), shot.page) << shot.name;
    shot.next();
  }
  // The Run caption is too long for the button, so it is cut, and the tooltip shows it whole.
  EXPECT_EQ(window->Command1->Caption(), "Run " + appName);
  EXPECT_TRUE(window->Command1->captionCut());
  EXPECT_EQ(window->Command1->shownToolTip(), "Run " + appName);
}

TEST_F(InstallPreviewTest, ScreenshotInstalledCopy) {
  appName = "Acme Notes Pro";
  settings[1] = appName;
  // Only the ending "-" plus the name matters for the installed state. The program part "x" is
  // never started here.
  writeUninstallEntry("C:\\Program Files\\Acme\\Installed", "x -" + appName);
  open();
  EXPECT_EQ(test::cutTexts(*window), std::vector<std::string>{});
  velmora::test::saveScreenshot(window->hwnd(), "preview-installed");
  EXPECT_EQ(visiblePage(), 0);
  EXPECT_EQ(mainButtonShown(), "Reinstall");
}

}  // namespace
}  // namespace frontend
