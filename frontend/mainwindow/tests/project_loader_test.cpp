// The project loader against project folders the tests write: every control
// takes the value of its line or file, and what a folder lacks keeps its value.
#include "frontend/mainwindow/main_window_project.h"
#include "frontend/mainwindow/mainfrm.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "core/formats/project_files.h"
#include "core/formats/text_lines.h"
#include "core/services/windows_file_system.h"
#include "frontend/project/front_end.h"
#include "frontend/project/project_loader.h"
#include "frontend/project/start_screen_port.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_session.h"
#include "tests/support/whole_files.h"

namespace frontend::test {
namespace {

// Records what the loader tells the start screen: status texts in order, plus Hide and
// enable/disable calls, so tests can check their order.
class RecordingStartScreen final : public StartScreenPort {
 public:
  void setLoading(const std::string& status) override { statuses.push_back(status); }
  void Hide() override { calls.push_back("Hide"); }
  void setEnabled(bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
  std::vector<std::string> statuses;
  std::vector<std::string> calls;
};

// Every line of a settings file that the editor reads, with a value that
// differs from the window's initial one where the control allows it.
std::vector<std::string> fullSettings() {
  // 56 lines, filled from a 1-based table below. Lines the table doesn't list stay empty. Flag
  // values keep the space-padded form, such as " 1 ".
  std::vector<std::string> lines(56);
  const std::pair<int, const char*> values[] = {
      {1, "App"},
      {2, "Acme Software"},
      {3, " 0 "},
      {4, " 2 "},
      {5, "http://license"},
      {6, "Start App"},
      {7, " 1 "},
      {8, " 1 "},
      {9, "https://acme.example.com"},
      {10, "12 MB"},
      {11, " 1 "},
      {12, " 1 "},
      {13, "App.exe"},
      {14, " 1 "},
      {15, " 1 "},
      {16, "2.1.0"},
      {17, " 1 "},
      {18, "User MyDocuments\\"},
      {19, "Windows 7"},
      {20, " 1 "},
      {21, " 1 "},
      {22, "Terms"},
      {23, "Read it"},
      {24, "REGDEL"},
      {25, " 1 "},
      {26, "readme.txt"},
      {27, " 1 "},
      {28, " 0 "},  // ticked defaults would tick their offers (lines 3 and 4) again
      {29, " 0 "},
      {30, "-quiet"},
      {31, " 1 "},
      {32, "https://support"},
      {33, "https://help"},
      {34, "https://news"},
      {35, "AppSetup_%version.exe"},
      {36, "-shortcut"},
      {37, " 1 "},
      {38, " 1 "},
      {39, " 1 "},
      {40, "Pro"},
      {41, " 1 "},
      {42, " 1 "},
      {43, " 1 "},
      {44, "i"},
      {45, " 1 "},
      {46, " 0 "},
      {47, " 1 "},
      {48, " 1 "},
  };
  for (const auto& [line, value] : values) lines[line - 1] = value;
  return lines;
}

// Each test gets a loaded window over the real file system and a scratch folder named after the
// test. TearDown destroys the window before the members it was built from.
class ProjectLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument is a two-string callback that ignores what it is given.
    window = std::make_unique<mainfrm>(links, values, disk, [](const std::string&, const std::string&) {});
    window->load();
    folder = velmora::test::scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { window.reset(); }
  // A failed ASSERT here ends only this helper, not the calling test.
  void write(const std::string& file, const std::vector<std::string>& lines) {
    ASSERT_TRUE(velmora::test::writeWholeFile(folder + "\\" + file, core::writeLines(lines)));
  }
  // The packs the loader reads from the folder, which the window counts.
  std::vector<PackageRecord> packsRead() {
    // A default StartScreenPort takes the status calls without recording them. readProject reads
    // the folder again instead of asking the window.
    StartScreenPort quiet;
    return readProject(disk, *core::Path::from(folder), quiet, "")->packages;
  }
  // Turns any control into a string, so one table can compare text boxes, combos, check boxes,
  // option buttons, list boxes and buttons. A missing or unhandled control gives a marked string
  // that fails the comparison and carries the control's name.
  std::string valueOf(const std::string& name, int index = -1) {
    forms::Control* control = window->controlByName(name, index);
    if (control == nullptr) return "<no control " + name + ">";
    if (auto* text = dynamic_cast<forms::TextBox*>(control)) return text->Text();
    if (auto* combo = dynamic_cast<forms::ComboBox*>(control)) return combo->Text();
    // Check boxes give their number, so a third state shows as 2.
    if (auto* check = dynamic_cast<forms::CheckBox*>(control)) return std::to_string(check->Value());
    if (auto* option = dynamic_cast<forms::OptionButton*>(control)) return option->Value() ? "selected" : "not";
    // Items are joined with '|' and each selected one gets '*': a.dll selected and b.dll not gives
    // "a.dll*|b.dll".
    if (auto* list = dynamic_cast<forms::ListBox*>(control)) {
      std::string items;
      for (int i = 0; i < list->ListCount(); ++i)
        items += (i ? "|" : "") + list->List(i) + (list->Selected(i) ? "*" : "");
      return items;
    }
    if (auto* button = dynamic_cast<forms::CommandButton*>(control)) return button->Caption();
    return "<unread " + name + ">";
  }

  // Declared first, so it is built before every other member and destroyed after them.
  forms::TestSession session;
  RecordingStartScreen start;
  MainWindowLinks links;
  FrontEndValues values;
  core::WindowsFileSystem disk;
  std::unique_ptr<mainfrm> window;
  std::string folder;
};

TEST_F(ProjectLoaderTest, EveryControlHoldsItsLineOrFile) {
  write("mainsettings.cfg", fullSettings());
  write("tips.cfg", {"Tip one", "Tip two"});
  write("intro.cfg", {"Welcome"});
  write("uninstallIntro.cfg", {"Goodbye", ""});
  write("uninstallEnd.cfg", {"Done"});
  write("slicense.txt", {"Short terms"});
  write("registrylocations.cfg", {"HKCU\\Software\\App"});
  write("appdatalocations.cfg", {"ROAMING\\App"});
  write("dependencies.cfg", {"a.dll", " 1 ", "b.dll", " 0 "});
  write("files.cfg", {"files\\App.exe", "files\\readme.txt"});
  write("folders.cfg", {"files\\data"});
  write("fonts.cfg", {"Nice.ttf"});
  write("packages.cfg", {"Extras", "extras", "More things", "1", "0", "120", "1"});

  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));

  const struct {
    const char* control;
    std::string value;
  } expected[] = {
      {"Text2", folder},
      {"Text1", "App"},
      {"Text9", "Acme Software"},
      {"Check3", "0"},
      {"Check2", "2"},
      {"Text7", "Start App"},
      {"Check4", "1"},
      {"Check5", "1"},
      {"Text6", "https://acme.example.com"},
      {"Text20", "12 MB"},
      {"Check9", "1"},
      {"Check10", "1"},
      {"Text21", "App.exe"},
      {"Check23", "1"},
      {"Check13", "1"},
      {"Check12", "1"},
      {"Text16", "2.1.0"},
      {"Check6", "1"},
      {"Combo5", "User MyDocuments\\"},
      {"Combo4", "Windows 7"},
      {"Check20", "1"},
      {"Check21", "1"},
      {"Text22", "Terms"},
      {"Text23", "Read full license"},
      {"Option1", "not"},
      {"Option2", "selected"},
      {"Option3", "not"},
      {"Check24", "1"},
      {"Text27", "readme.txt"},
      {"Check27", "1"},
      {"Check28", "0"},
      {"Check29", "0"},
      {"Text26", "-quiet"},
      {"Check30", "1"},
      {"Text14", "https://support"},
      {"Check15", "1"},
      {"Text28", "https://help"},
      {"Check31", "1"},
      {"Text29", "https://news"},
      {"Check32", "1"},
      {"Text8", "AppSetup_%version.exe"},
      {"Text31", "-shortcut"},
      {"Check33", "1"},
      {"Check19", "1"},
      {"Check22", "1"},
      {"Text33", "No editions"},
      {"Check35", "1"},
      {"Check39", "1"},
      {"Option4", "not"},
      {"Option5", "selected"},
      {"Check36", "1"},
      {"Check38", "0"},
      {"Check37", "1"},
      {"Check41", "1"},
      {"Text12", "Tip one\r\nTip two"},
      {"Text11", "Welcome"},
      {"Text17", "Goodbye\r\n"},
      {"Text18", "Done"},
      {"Text19", "Short terms"},
      {"Check1", "1"},
      {"Text10", "slicense.txt"},
      {"List3", "HKCU\\Software\\App"},
      {"List4", "ROAMING\\App"},
      {"List1", "a.dll*|b.dll"},
      {"List6", "files\\App.exe|files\\readme.txt"},
      {"List7", "files\\data"},
      {"List2", "Nice.ttf"},
      {"Command35", "Manage packages \r\n1 package(s)"},
  };
  for (const auto& e : expected) EXPECT_EQ(valueOf(e.control), e.value) << e.control;

  // Besides values, the load sets enabled states, a font, colours and the window caption, which
  // joins a fixed prefix with the folder path.
  EXPECT_FALSE(window->Check36->Enabled());
  EXPECT_TRUE(window->Check37->Enabled());
  EXPECT_TRUE(window->Check38->Enabled());
  EXPECT_TRUE(window->Command38->Enabled());
  EXPECT_FALSE(window->Text7->font().italic);
  EXPECT_EQ(window->Text28->ForeColor(), 0u);
  EXPECT_NE(window->Text29->ForeColor(), 0x808080u);
  // packsRead reads the folder anew on each call.
  ASSERT_EQ(packsRead().size(), 1u);
  EXPECT_EQ(packsRead()[0].description, "More things");
  EXPECT_EQ(packsRead()[0].uninstallFlag, "1");
  EXPECT_EQ(window->Caption(), "Velmora ~ " + folder);
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(window->Enabled());
  EXPECT_EQ(window->controlTips->Caption(), "");
  // Only the first and last statuses are fixed; the ones between may change.
  EXPECT_EQ(start.statuses.front(), "...reading mainsettings file");
  EXPECT_EQ(start.statuses.back(), "...applying other frontend settings");
  // The start screen is hidden and then enabled again.
  EXPECT_EQ(start.calls, (std::vector<std::string>{"Hide", "enable"}));
}

TEST_F(ProjectLoaderTest, AShortSettingsFileAndMissingFilesKeepThePreviousValues) {
  std::vector<std::string> lines = fullSettings();
  lines.resize(20);
  write("mainsettings.cfg", lines);
  // A file holding only "<>" loads as an empty list, as List3 shows below.
  write("registrylocations.cfg", {"<>"});
  const int check21 = window->Check21->Value();

  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));

  EXPECT_EQ(window->Text16->Text(), "2.1.0");
  EXPECT_EQ(window->Check20->Value(), 1);
  EXPECT_EQ(window->Check21->Value(), check21);
  // The file ends before the package-name line, so the name keeps what the
  // application name's rules made of it.
  EXPECT_EQ(window->Text8->Text(), "installApp.exe");
  EXPECT_TRUE(window->Option4->Value());
  EXPECT_EQ(window->Text12->Text(), "");
  EXPECT_EQ(window->Check1->Value(), 0);
  EXPECT_EQ(window->Text10->Text(), "<>");
  EXPECT_EQ(window->List3->ListCount(), 0);
  // With packages.cfg absent the caption still carries a count of zero. When fonts.cfg is "<>" the
  // count is left out.
  EXPECT_EQ(valueOf("Command35"), "Manage packages \r\n0 package(s)");
  EXPECT_TRUE(packsRead().empty());
}

TEST_F(ProjectLoaderTest, FlagLinesConvertByTheirRuleAndOddValuesLeaveTheControl) {
  struct Case {
    int line;
    const char* text;
    const char* control;
    int before;
    int expected;
  };
  const Case cases[] = {
      {3, "1.7", "Check3", 0, 1},    // integer part
      {3, "2.9", "Check3", 0, 2},    // integer part
      {14, "1.5", "Check13", 0, 2},  // halves to the even neighbour
      {14, "2.5", "Check13", 0, 2},
      {14, "0.5", "Check13", 1, 0},
      {14, "1.4", "Check13", 0, 1},
      {14, "3", "Check13", 1, 1},    // no check-box state
      {14, "yes", "Check13", 1, 1},  // no number
      {14, "", "Check13", 1, 1},
      {3, "-1", "Check3", 1, 1},
      // Line 13 is empty, so its rule has cleared the shortcut ticks; no
      // number leaves them so (a tick would also tick its offer again).
      {28, "x", "Check28", 1, 0},
      {29, "x", "Check29", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " <- \"" + c.text + "\"");
    window->Check23->setValue(1);  // so that an empty line 13 turns it off
    window->control<forms::CheckBox>(c.control).setValue(c.before);
    std::vector<std::string> lines(c.line);
    lines[0] = "App";
    lines[c.line - 1] = c.text;
    write("mainsettings.cfg", lines);
    ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
    EXPECT_EQ(window->control<forms::CheckBox>(c.control).Value(), c.expected);
  }
}

TEST_F(ProjectLoaderTest, AnEmptyOrExeMainExecutableClearsItsSwitch) {
  for (const auto& [text, expected] : {std::pair{".exe", 0}, {"   ", 0}, {"", 0}, {"App.exe", 1}}) {
    SCOPED_TRACE(text);
    window->Check23->setValue(1);
    std::vector<std::string> lines(13);
    lines[12] = text;
    write("mainsettings.cfg", lines);
    ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
    EXPECT_EQ(window->Check23->Value(), expected);
  }
}

// The switch's own rule clears the ticks of lines 28, 29, 31 and 37 when it
// goes off; it goes off right after line 13, so the saved ticks load after it.
TEST_F(ProjectLoaderTest, TheTicksSavedAfterTheMainExecutableSurviveItsSwitchGoingOff) {
  for (const char* executable : {".exe", "App.exe"}) {
    SCOPED_TRACE(executable);
    std::vector<std::string> lines(49);
    lines[0] = "App";
    lines[12] = executable;
    for (const int line : {28, 29, 31, 37}) lines[line - 1] = " 1 ";
    write("mainsettings.cfg", lines);
    ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
    EXPECT_EQ(window->Check23->Value(), std::string(executable) == "App.exe" ? 1 : 0);
    for (const char* check : {"Check28", "Check29", "Check30", "Check33"}) EXPECT_EQ(valueOf(check), "1") << check;
  }
}

// A fonts.cfg of "<>" makes the loader and readProject skip packages.cfg even though it holds a
// full record, and the caption shows no count at all.
TEST_F(ProjectLoaderTest, FontsMarkedEmptyLoadNeitherFontsNorPackages) {
  write("mainsettings.cfg", {"App"});
  write("fonts.cfg", {"<>"});
  write("packages.cfg", {"Extras", "extras", "More things", "1", "0", "120", "1"});
  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
  EXPECT_EQ(valueOf("Command35"), "Manage packages");
  EXPECT_TRUE(packsRead().empty());
}

TEST_F(ProjectLoaderTest, LimitsOfTheListsAndTexts) {
  std::vector<std::string> license, dependencies, packages;
  for (int i = 0; i < 60; ++i) license.push_back("line " + std::to_string(i));
  for (int i = 0; i < 205; ++i) dependencies.push_back(i % 2 ? "1" : "d" + std::to_string(i) + ".dll");
  for (int i = 0; i < 1003 * 7 + 3; ++i) packages.push_back(std::to_string(i));
  write("mainsettings.cfg", {"App"});
  write("slicense.txt", license);
  write("dependencies.cfg", {"a.dll", "1", "b.dll"});
  write("packages.cfg", packages);
  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
  license.resize(51);
  EXPECT_EQ(window->Text19->Text(), core::joinEditorText(license));
  EXPECT_EQ(valueOf("List1"), "a.dll*|b.dll");
  EXPECT_EQ(packsRead().size(), 1001u);
  EXPECT_EQ(packsRead()[1000].uninstallFlag, std::to_string(1000 * 7 + 6));

  // 205 lines hold 103 names at the even positions, and the list is cut to 101.
  write("dependencies.cfg", dependencies);
  // One full seven-line record, then a record of only two lines. The second still counts as a
  // package, with "last" as its location and an empty description.
  write("packages.cfg", {"1", "2", "3", "4", "5", "6", "7", "Last", "last"});
  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
  EXPECT_EQ(window->List1->ListCount(), 101);
  ASSERT_EQ(packsRead().size(), 2u);
  EXPECT_EQ(packsRead()[1].location, "last");
  EXPECT_EQ(packsRead()[1].description, "");
}

// A second load into the same window must replace lists, not add to them. List6 ends with only the
// second file, a "<>" registry file empties List3, and an empty packages.cfg gives no package.
TEST_F(ProjectLoaderTest, AWindowThatHeldAProjectStartsFromEmptyLists) {
  write("mainsettings.cfg", {"First"});
  write("files.cfg", {"files\\first.exe"});
  write("registrylocations.cfg", {"HKCU\\Software\\First"});
  write("packages.cfg", {"Extras", "extras", "More things", "1", "0", "120", "1"});
  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
  write("files.cfg", {"files\\second.exe"});
  write("registrylocations.cfg", {"<>"});
  write("packages.cfg", {});
  ASSERT_TRUE(project_loader(*window, *core::Path::from(folder), start));
  EXPECT_EQ(valueOf("List6"), "files\\second.exe");
  EXPECT_EQ(valueOf("List3"), "");
  EXPECT_TRUE(packsRead().empty());
}

// Without mainsettings.cfg the load returns false after one message box answered OK and unloads
// the window. The start screen is enabled again but never hidden.
TEST_F(ProjectLoaderTest, AMissingSettingsFileIsReportedAndTheWindowClosedUnsaved) {
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  EXPECT_FALSE(project_loader(*window, *core::Path::from(folder), start));
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "mainsettings.cfg file not found. The mainsettings file stores most of the settings of the project.");
  EXPECT_EQ(boxes[0].style, 0x10u);
  EXPECT_EQ(boxes[0].caption, "Velmora");
  EXPECT_FALSE(window->loaded());
  EXPECT_EQ(start.calls, (std::vector<std::string>{"enable"}));
}

// Opening the file without sharing keeps the loader from reading it. The message must end with the
// project argument and be longer than it, so some reason text comes first.
TEST_F(ProjectLoaderTest, ASettingsFileThatCannotBeOpenedIsReportedWithTheReasonAndTheArgument) {
  write("mainsettings.cfg", {"App"});
  const std::string path = folder + "\\mainsettings.cfg";
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The message names this argument, not the folder.
  values.projectArgument = "D:\\W\\App\\App.qmproj";
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  EXPECT_FALSE(project_loader(*window, *core::Path::from(folder), start));
  // Closed only after the load, so the file stays held while the loader runs.
  CloseHandle(held);
  const auto& boxes = velmora::test::scriptedPrompts().messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.ends_with("D:\\W\\App\\App.qmproj")) << boxes[0].text;
  EXPECT_GT(boxes[0].text.size(), values.projectArgument.size() + 10) << "no reason given";
  EXPECT_FALSE(window->loaded());
}

}  // namespace
}  // namespace frontend::test
