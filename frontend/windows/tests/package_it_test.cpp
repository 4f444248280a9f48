// "Package it!" on a real main window: the messages on both Windows-version
// paths, the corrections made to the fields, the page and the focus left
// behind.
#include "frontend/windows/package_it.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/services/registry.h"
#include "core/services/shell_and_wait.h"
#include "core/services/windows_file_system.h"
#include "core/services/windows_version.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/front_end.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"

namespace frontend {
namespace {

// A location `length` characters long: `head`, then names of 100 characters at the most.
std::string padded(const std::string& head, std::size_t length) {
  // Pads with 'p' and puts a backslash at every 101st added character. For example, head
  // "C:\\apps\\" (8 characters) at length 248 adds 240 characters: 100 'p', '\\', 100 'p', '\\',
  // 38 'p'.
  std::string location = head;
  while (location.size() < length) location += (location.size() - head.size()) % 101 == 100 ? '\\' : 'p';
  return location;
}

// Shorthand for the shared scripted prompts, which give queued answers to the checks' messages and
// record what was shown.
velmora::test::ScriptedPrompts& prompts() { return velmora::test::scriptedPrompts(); }

// Each test starts from a scratch project holding files\\App.exe and a loaded main window filled
// in so that every check passes.
class PackageItTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    project = velmora::test::scratchFolder(std::string("packageit-") + info->name());
    CreateDirectoryA((project + "\\files").c_str(), nullptr);
    // The main-executable check looks for App.exe under files, so the file must exist for the
    // valid project to pass.
    std::ofstream(project + "\\files\\App.exe") << "MZ";
    main = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    main->load();
    fillValidProject();
  }
  // Rewrites every field the checks read; loops call it between cases so one case's change cannot
  // leak into the next.
  void fillValidProject() {
    main->Text2->setText(project);
    main->Text1->setText("App");
    main->Text9->setText("Pellworth Ltd");
    main->Text21->setText("App.exe");
    main->Text16->setText("1.2");
    main->Text8->setText("Setup.exe");
    main->Combo5->setText("<>");
  }
  void TearDown() override { main.reset(); }

  forms::TestSession session;
  std::string project;
  MainWindowLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> main;
  std::string windowsVersion = core::WindowsVersionName();  // the one the checks go by
};

// A fully valid project passes without a single prompt on either form.
TEST_F(PackageItTest, ValidProjectPassesSilently) {
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  EXPECT_TRUE(prompts().messageBoxes().empty());
  EXPECT_TRUE(prompts().taskDialogs().empty());
}

// Each failure is tried on both paths. "Windows 7" gets an ownerless task dialog with only a Close
// button; "Windows XP" gets an exclamation OK message box. The task dialog for a missing
// executable also names the version folder, e.g. version 1.2 gives "\\v1.2\\Gone.exe", while the
// message box names only files.
TEST_F(PackageItTest, EachFailureOnBothWindowsVersionPaths) {
  struct Case {
    const char* what;
    std::function<void(mainfrm&)> change;
    const char* instruction;
    std::string content;
    std::string messageBoxText;
    bool warningIcon;
  };
  const std::string p = project;
  const Case cases[] = {
      {"publisher", [](mainfrm& m) { m.Text9->setText(""); }, "Missing publisher name",
       "You must name an author/publisher!", "You must name an author/publisher!", false},
      {"package name", [](mainfrm& m) { m.Text8->setText(".exe"); }, "Incorrect final package name",
       "You must (correctly) name the package!", "You must (correctly) name the package!", false},
      {"executable", [](mainfrm& m) { m.Text21->setText("Gone.exe"); }, "Main executable not found!",
       "The specified Gone.exe was not found on " + p + "\\files\\Gone.exe or " + p + "\\v1.2\\Gone.exe",
       "The specified Gone.exe was not found on " + p + "\\files\\Gone.exe.", false},
      {"same name", [](mainfrm& m) { m.Text8->setText("App.exe"); },
       "Final package name has the same name as the application main executable",
       "Final package can't have the same name as the application main executable.",
       "Final package can't have the same name as the application main executable.", true},
      {"install location", [](mainfrm& m) { m.Combo5->setText(""); }, "Default install path not defined!",
       "You must define a default install path for App.",
       "Default install path not defined! You must define a default install path for App.", true},
  };
  for (const Case& c : cases) {
    for (const char* version : {"Windows 7", "Windows XP"}) {
      fillValidProject();
      windowsVersion = version;
      c.change(*main);
      // Only "Windows 7" is expected to get the task dialog here; "Windows XP" gets the message
      // box.
      const bool taskDialog = std::string(version) == "Windows 7";
      if (taskDialog) {
        prompts().answerTaskDialog(IDCLOSE);
      } else {
        prompts().answer(IDOK);
      }
      EXPECT_FALSE(packageItChecks(*main, windowsVersion)) << c.what;
      if (taskDialog) {
        ASSERT_EQ(prompts().taskDialogs().size(), 1u) << c.what;
        const core::TaskDialogRequest& dialog = prompts().taskDialogs()[0];
        EXPECT_EQ(dialog.mainInstruction, c.instruction) << c.what;
        EXPECT_EQ(dialog.content, c.content) << c.what;
        EXPECT_EQ(dialog.windowTitle, "Velmora") << c.what;
        EXPECT_EQ(dialog.commonButtons, TDCBF_CLOSE_BUTTON) << c.what;
        EXPECT_EQ(dialog.mainIcon, c.warningIcon ? 65535 : 0) << c.what;
        EXPECT_EQ(dialog.owner, nullptr) << c.what;
        EXPECT_TRUE(prompts().messageBoxes().empty()) << c.what;
      } else {
        ASSERT_EQ(prompts().messageBoxes().size(), 1u) << c.what;
        EXPECT_EQ(prompts().messageBoxes()[0].text, c.messageBoxText) << c.what;
        EXPECT_EQ(prompts().messageBoxes()[0].style, static_cast<unsigned>(MB_ICONEXCLAMATION | MB_OK)) << c.what;
        EXPECT_TRUE(prompts().taskDialogs().empty()) << c.what;
      }
      // Every queued answer must have been used, which proves exactly one prompt appeared per
      // case.
      velmora::test::expectAllAnswersUsed();
      prompts().reset();
    }
  }
}

// ".exe" alone counts as no name. The checks switch to picture1, the page holding the field, and
// leave the caret at 0, before ".exe".
TEST_F(PackageItTest, MissingExecutableNameLeavesTheCaretBeforeExe) {
  windowsVersion = "Windows XP";
  main->Text21->setText(".exe");
  main->Picture2->setVisible(true);
  main->picture1->setVisible(false);
  prompts().answer(IDOK);
  prompts().cancelOpenFile();  // the main window offers to choose the file when the empty field takes the focus
  EXPECT_FALSE(packageItChecks(*main, windowsVersion));
  EXPECT_EQ(prompts().messageBoxes()[0].text, "You must specify the file name of your application executable!");
  EXPECT_TRUE(main->picture1->Visible());
  EXPECT_FALSE(main->Picture2->Visible());
  EXPECT_EQ(main->Text21->SelStart(), 0);
}

// These names are refused on the first message, with the caret at the end of the name; each of the
// three names produces exactly one message box.
TEST_F(PackageItTest, UnsafePackageNameIsRefusedBeforeAnythingElse) {
  windowsVersion = "Windows XP";
  for (const char* name : {"..\\Setup.exe", "a|b.exe", "package2.exe"}) {
    main->Text8->setText(name);
    prompts().answer(IDOK);
    EXPECT_FALSE(packageItChecks(*main, windowsVersion)) << name;
    EXPECT_EQ(main->Text8->SelStart(), static_cast<int>(std::string(name).size())) << name;
  }
  EXPECT_EQ(prompts().messageBoxes().size(), 3u);
}

// Its own installer would refuse the package as damaged: the author hears it first, with the
// field and the text named.
TEST_F(PackageItTest, APublisherFolderNameTheInstallerWouldRefuseStopsThePackaging) {
  // With Check20 ticked the publisher name becomes a folder name, so "A/B Software" is refused and
  // its page and field are shown.
  windowsVersion = "Windows XP";
  main->Check20->setValue(1);
  main->Text9->setText("A/B Software");
  main->Picture2->setVisible(true);
  main->picture1->setVisible(false);
  prompts().answer(IDOK);
  EXPECT_FALSE(packageItChecks(*main, windowsVersion));
  ASSERT_EQ(prompts().messageBoxes().size(), 1u);
  const std::string& text = prompts().messageBoxes()[0].text;
  EXPECT_NE(text.find("The publisher name \"A/B Software\" cannot be a file or folder name"), std::string::npos)
      << text;
  EXPECT_TRUE(main->picture1->Visible());
  EXPECT_FALSE(main->Picture2->Visible());
  EXPECT_EQ(main->Text9->SelStart(), static_cast<int>(std::string("A/B Software").size()));

  // Without the publisher folder the name is text only; a trailing dot makes a folder Windows trims.
  main->Check20->setValue(0);
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  main->Check20->setValue(1);
  main->Text9->setText("Acme, Inc.");
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  // Still one message: both passing runs showed nothing.
  EXPECT_EQ(prompts().messageBoxes().size(), 1u);
}

// What the package's own installer would refuse at its start is refused here first, with the field
// and the entry named and the field's page shown; the options do not open, so nothing is built.
TEST_F(PackageItTest, WhatTheInstallerWouldRefuseStopsAtItsField) {
  // Builds a change that enters an application-data root and folder and clicks Command18, which
  // adds the entry to List4.
  const auto appData = [](const char* root, const char* folder) {
    return [root, folder](mainfrm& m) {
      m.Combo3->setText(root);
      m.Text4->setText(folder);
      m.Command18->raise(forms::Event::Click);
    };
  };
  struct Case {
    const char* what;
    std::function<void(mainfrm&)> change;
    std::string contentStart;
    forms::Control* page;
    std::function<void(mainfrm&)> leaves = [](mainfrm&) {};  // the author's text stays for mending
  };
  const Case cases[] = {
      {"install location in Windows", [](mainfrm& m) { m.Combo5->setText("C:\\Windows\\MyApp"); },
       "The default install location \"C:\\Windows\\MyApp\"", &*main->Picture2,
       [](mainfrm& m) { EXPECT_EQ(m.Combo5->Text(), "C:\\Windows\\MyApp"); }},
      {"pack in Windows",
       [this](mainfrm&) {
         std::ofstream(project + "\\packages.cfg", std::ios::binary)
             << "Maps\r\nC:\\Windows\\MyPack\r\nThe maps\r\n1\r\n0\r\n10\r\n0\r\n";
       },
       "The pack location \"C:\\Windows\\MyPack\" cannot be used: it is a drive root or a folder that Windows",
       &*main->Picture2},
      {"bare application-data root",
       [](mainfrm& m) {
         // A bare root with an empty folder is still added as an entry; after the refusal, that
         // entry is left selected at index 0.
         m.Combo3->setText("ROAMING\\");
         m.Text4->setText("");
         m.Command18->raise(forms::Event::Click);
       },
       "The application-data location \"ROAMING\\\"", &*main->Picture3,
       [](mainfrm& m) { EXPECT_EQ(m.List4->ListIndex(), 0); }},
      {"application data among the records", appData("ALL\\", "Velmora"),
       "The application-data location \"ALL\\Velmora\" cannot be used: it lies in the folder that holds the "
       "installed applications' records",
       &*main->Picture3},
      {"application data climbing into the records", appData("ALL\\", "x\\..\\Velmora"),
       "The application-data location \"ALL\\x\\..\\Velmora\" cannot be used: it lies in the folder that holds "
       "the installed applications' records",
       &*main->Picture3},
      {"application data of Windows", appData("ROAMING\\", "Microsoft"),
       "The application-data location \"ROAMING\\Microsoft\" cannot be used: it is a drive root or a folder that "
       "Windows or its users need",
       &*main->Picture3},
      {"application name with a trailing blank", [](mainfrm& m) { m.Text1->setText("App "); },
       "The application name \"App \"", &*main->picture1},
      {"application name with a leading blank", [](mainfrm& m) { m.Text1->setText(" App"); },
       "The application name \" App\"", &*main->picture1},
  };
  // The XP path is used so that each refusal is a single message box whose text can be read.
  windowsVersion = "Windows XP";
  for (const Case& c : cases) {
    fillValidProject();
    // Remove any pack file and application-data entries from the previous case, so only this
    // case's change is in effect.
    DeleteFileA((project + "\\packages.cfg").c_str());
    main->List4->Clear();
    c.change(*main);
    prompts().answer(IDOK);
    EXPECT_FALSE(packageItChecks(*main, windowsVersion)) << c.what;
    ASSERT_EQ(prompts().messageBoxes().size(), 1u) << c.what;
    const std::string& text = prompts().messageBoxes()[0].text;
    EXPECT_TRUE(text.starts_with(c.contentStart)) << text;
    EXPECT_NE(text.find("so the installer would refuse the package"), std::string::npos) << text;
    // Only the page that holds the offending field is visible afterwards.
    for (forms::Control* page : {&*main->picture1, &*main->Picture2, &*main->Picture3})
      EXPECT_EQ(page->Visible(), page == c.page) << c.what;
    // No compiled folder appears, so the refusal came before any build.
    EXPECT_EQ(GetFileAttributesA((project + "\\compiled").c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
    c.leaves(*main);
    prompts().reset();
  }
  // Pack locations past the uninstaller's reach, in each form, from 248 to 300 characters.
  for (const std::string head : {"C:\\apps\\", "<>\\", "User MyDocuments\\"}) {
    for (const std::size_t length : {248, 300}) {
      // For example, head "<>\\" at length 300 gives 297 added characters split into names of at
      // most 100 'p's, each refused with the same too-long message.
      const std::string location = padded(head, length);
      fillValidProject();
      main->List4->Clear();
      std::ofstream(project + "\\packages.cfg", std::ios::binary)
          << "Maps\r\n" + location + "\r\nThe maps\r\n1\r\n0\r\n10\r\n0\r\n";
      prompts().answer(IDOK);
      EXPECT_FALSE(packageItChecks(*main, windowsVersion)) << location;
      ASSERT_EQ(prompts().messageBoxes().size(), 1u) << location;
      EXPECT_EQ(prompts().messageBoxes()[0].text,
                "The pack location \"" + location +
                    "\" cannot be used: its path is too long for the files to be installed in it to be removed again, "
                    "so the installer would refuse the package. Choose a shorter path.");
      EXPECT_EQ(GetFileAttributesA((project + "\\compiled").c_str()), INVALID_FILE_ATTRIBUTES) << location;
      prompts().reset();
    }
  }
  // A folder of the application's own, a pack below it and application-data folders are packaged.
  fillValidProject();
  // A layout that breaks none of the rules passes with no message: an install folder of the
  // application's own, a pack under it, and two application-data entries.
  main->List4->Clear();
  main->Combo5->setText("C:\\apps\\MyApp");
  std::ofstream(project + "\\packages.cfg", std::ios::binary)
      << "Maps\r\n<>\\maps\r\nThe maps\r\n1\r\n0\r\n10\r\n0\r\n";
  main->Combo3->setText("ROAMING\\");
  main->Text4->setText("Road Data");
  main->Command18->raise(forms::Event::Click);
  main->Text4->setText("Road Notes\\");  // a folder written with its trailing backslash is still a folder
  main->Command18->raise(forms::Event::Click);
  // Both clicks added an entry, including the folder written with a trailing backslash.
  EXPECT_EQ(main->List4->ListCount(), 2);
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  EXPECT_TRUE(prompts().messageBoxes().empty());
}

// An empty executable name is not a failure. The checks untick Check23 even after it was ticked
// again by hand, clear the boxes and texts that depend on it, disable Text21 and pass.
TEST_F(PackageItTest, EmptyExecutableNameClearsItsOptionsAndGoesOn) {
  main->Check23->setValue(1);
  main->Text21->setText("");
  main->Check23->setValue(1);  // ticked again by hand, with the name still empty
  main->Text23->setText("Read all");
  main->Text7->setText("Starts the app");
  main->Text26->setText("/quiet");
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  EXPECT_EQ(main->Check23->Value(), 0);
  for (auto* box : {&*main->Check2, &*main->Check3, &*main->Check9, &*main->Check4}) EXPECT_EQ(box->Value(), 0);
  for (auto* text : {&*main->Text23, &*main->Text7, &*main->Text26, &*main->Text21}) EXPECT_EQ(text->Text(), "");
  EXPECT_FALSE(main->Text21->Enabled());
}

// A missing file named in Text27 is warned of with a task dialog on the Vista path, then the field
// is emptied and the checks still pass.
TEST_F(PackageItTest, MissingAnyFileIsWarnedAndEmptiedButDoesNotStop) {
  windowsVersion = "Windows Vista";
  main->Text27->setText("gone.exe");
  prompts().answerTaskDialog(IDCLOSE);
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
  EXPECT_EQ(prompts().taskDialogs()[0].mainInstruction, "Uninstaller executable not found!");
  EXPECT_EQ(prompts().taskDialogs()[0].content, "The field content was removed.");
  EXPECT_EQ(main->Text27->Text(), "");
}

// An empty install location fails once: the installer page is shown and "<>" is put back, so a
// second run passes unchanged.
TEST_F(PackageItTest, EmptyInstallLocationShowsInstallerPageAndSelectsDefault) {
  windowsVersion = "Windows XP";
  main->Combo5->setText("");
  prompts().answer(IDOK);
  EXPECT_FALSE(packageItChecks(*main, windowsVersion));
  EXPECT_TRUE(main->Picture2->Visible());
  EXPECT_FALSE(main->picture1->Visible());
  EXPECT_FALSE(main->Picture3->Visible());
  EXPECT_EQ(main->Combo5->Text(), "<>");
  EXPECT_TRUE(packageItChecks(*main, windowsVersion));
}

// The version name comes from core::WindowsVersionName(); the test expects that name to lead to a
// task dialog.
TEST_F(PackageItTest, WineReportsWindowsSevenSoTaskDialogsByDefault) {
  main->Text9->setText("");
  prompts().answerTaskDialog(IDCLOSE);
  EXPECT_FALSE(packageItChecks(*main, windowsVersion));
  EXPECT_EQ(prompts().taskDialogs().size(), 1u);
}

// GetModuleFileNameA with a null module gives the running test program. The name is joined after
// its last backslash, and with no backslash the name alone is returned.
std::string besideThisProgram(const std::string& name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// The helper runs under the Wine version set for its own exe name, so the
// message form is chosen from the version Windows reports, with no test seam.
TEST(PackageItReportedVersion, MessageFormFollowsTheReportedWindowsVersion) {
  // A Wine AppDefaults key for the probe's exe name sets the Windows version reported to that
  // program only.
  const std::string appDefaults = "HKCU\\Software\\Wine\\AppDefaults\\packagecheckprobe.exe";
  const std::string output = velmora::test::scratchFolder("package-check-probe") + "\\probe.txt";
  // Every version produces the same message; only the probe's first line differs, with winxp and
  // win2k writing one line and vista and win7 another.
  struct Case {
    const char* wineVersion;
    const char* expected;
  } cases[] = {
      {"winxp", "0 0 1\nYou must name an author/publisher!\n"},
      {"win2k", "0 0 1\nYou must name an author/publisher!\n"},
      {"vista", "0 1 0\nYou must name an author/publisher!\n"},
      {"win7", "0 1 0\nYou must name an author/publisher!\n"},
  };
  ASSERT_TRUE(core::CreateRegistryKey(appDefaults));
  for (const Case& c : cases) {
    ASSERT_TRUE(core::SetRegistryString(appDefaults, "Version", c.wineVersion));
    // Delete the previous case's output, so a stale file cannot match.
    DeleteFileA(output.c_str());
    const auto result =
        core::ShellAndWait("\"" + besideThisProgram("packagecheckprobe.exe") + "\" \"" + output + "\"", 0, 0);
    EXPECT_EQ(result.status, core::WaitStatus::Ended) << c.wineVersion;
    std::ifstream in(output, std::ios::binary);
    const std::string seen{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seen, c.expected) << c.wineVersion;
  }
  // Remove the probe's version key, so later runs of the probe see the default version.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\packagecheckprobe.exe");
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\packagecheckprobe.exe");
}

}  // namespace
}  // namespace frontend
