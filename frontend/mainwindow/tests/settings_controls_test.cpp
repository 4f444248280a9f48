// The table between the project files and the controls.
#include "frontend/mainwindow/settings_controls.h"

#include <gtest/gtest.h>

#include <set>

#include "core/formats/text_lines.h"
#include "forms/controls.h"
#include "main_window_fixture.h"

namespace frontend::test {
namespace {

// Splits at each CRLF and drops any text after the last one, so a file ending in CRLF gives
// exactly its lines and empty input gives none; for example "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> fileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST_F(MainWindowTest, NoControlHoldsTwoThings) {
  std::set<forms::Control*> controls;
  // Each entry holds a pointer to a member of the window, which is read and dereferenced to the
  // control; insert's second is false when that control was already added, so a control listed
  // twice fails here.
  auto add = [&](auto member) { EXPECT_TRUE(controls.insert(&*((*window).*member)).second); };
  // kSettingControls is a tuple whose entries differ in type, so a fold expression visits each one
  // instead of a loop.
  std::apply([&](const auto&... entry) { (add(entry.control), ...); }, kSettingControls);
  for (const auto& entry : kUninstallOptionControls) add(entry.control);
  for (const auto& entry : kUpdateModeControls) add(entry.control);
  for (const auto& entry : kListFileControls) add(entry.control);
  for (const auto& entry : kTextFileControls) add(entry.control);
  add(kDependenciesControl);
}

TEST_F(MainWindowTest, AFreshWindowGivesTheSettingsOfANewProject) {
  const auto lines = fileLines(core::formatSettingsFile(settingsFromControls(*window)));
  // A fresh window's settings file has 56 lines; only the listed ones are checked, and their
  // numbers start at 1, so line n is lines[n - 1].
  ASSERT_EQ(lines.size(), 56u);
  struct Line {
    int number;
    const char* text;
  } expected[] = {
      {1, ""},
      {2, ""},
      {3, " 1 "},
      {4, " 1 "},
      {5, ""},
      {6, ""},
      {7, " 0 "},
      {8, " 0 "},
      {10, "0"},
      {11, " 1 "},
      {12, " 0 "},
      {13, ".exe"},
      {14, " 1 "},
      {15, " 1 "},
      {16, "1.0"},
      {17, " 1 "},
      {18, "<>"},
      {19, "Windows XP"},
      {22, "License"},
      {23, "Read full license"},
      {24, "NONE"},
      {25, " 1 "},
      {26, ""},
      {29, " 1 "},
      {30, ""},
      {32, ""},
      {33, ""},
      {34, ""},
      {35, "install.exe"},
      {36, ""},
      {38, " 1 "},
      {40, "No editions"},
      {44, "s"},
      {46, " 1 "},
      {47, " 0 "},
      {54, " 1 "},
      {56, ""},
  };
  for (const auto& line : expected) EXPECT_EQ(lines[line.number - 1], line.text) << "line " << line.number;
}

TEST_F(MainWindowTest, SettingsWrittenIntoTheControlsReadBackUnchanged) {
  core::ProjectSettings written;
  int n = 0;
  // n counts every line in order, so int fields alternate 1, 0, 1 and string fields carry their
  // own line number, which makes a value sent to the wrong control show up.
  core::forEachSetting(written, [&](const core::SettingLine& line, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    ++n;
    // Lines the editor does not read keep their defaults, because the window has no control for
    // them.
    if (line.editorRead == core::EditorRead::notRead) return;
    if constexpr (std::is_same_v<Field, int>) {
      field = n % 2;
    } else if constexpr (std::is_same_v<Field, std::string>) {
      field = "value " + std::to_string(line.number);
    }
  });
  written.runAtStartupDefault = 1;              // the window ties it to "Required Option", ticked here
  written.minWindowsVersion = "Windows Vista";  // a drop-down list takes only its own items
  // The loop sets only int and string fields, so the two enum choices are set here by hand.
  written.uninstallSettingsOption = core::UninstallSettingsOption::deleteRegistry;
  written.updateMode = core::UpdateMode::instant;
  window->Option2->setEnabled(true);
  settingsToControls(*window, written);
  EXPECT_EQ(window->Text7->Text(), "value 6");
  EXPECT_TRUE(window->Option2->Value());
  EXPECT_FALSE(window->Option3->Value());
  EXPECT_TRUE(window->Option5->Value());

  core::ProjectSettings read = settingsFromControls(*window);
  // Lines the front end does not read back keep what the window held.
  read.fullLicenseTarget = written.fullLicenseTarget;
  read.fullLicenseButtonCaption = written.fullLicenseButtonCaption;
  read.editionName = written.editionName;
  // Comparing the whole struct shows that every other field survives the trip through the
  // controls.
  EXPECT_EQ(read, written);
}

TEST_F(MainWindowTest, AHintIsReadAsEmptyAndAnEmptyValueLeavesTheHint) {
  window->Text7->setText("shortcuts tooltip");  // another case is a value
  EXPECT_EQ(settingsFromControls(*window).shortcutTooltip, "shortcuts tooltip");
  // The hint text itself, with its exact case, reads back as an empty setting.
  window->Text7->setText("Shortcuts tooltip");
  EXPECT_EQ(settingsFromControls(*window).shortcutTooltip, "");
  core::ProjectSettings settings = settingsFromControls(*window);
  // Writing an empty support link back puts its hint, "Support link", into Text14.
  settings.supportLink.clear();
  settingsToControls(*window, settings);
  EXPECT_EQ(window->Text14->Text(), "Support link");
}

TEST_F(MainWindowTest, ListsAndDependenciesGoThroughTheirControls) {
  // A list control is chosen by the name of the file it belongs to.
  setListItems(*window, "registrylocations.cfg", {"HKCU\\Software\\Notes", "HKLM\\Software\\Notes"});
  EXPECT_EQ(listItems(*window, "registrylocations.cfg"),
            (std::vector<std::string>{"HKCU\\Software\\Notes", "HKLM\\Software\\Notes"}));
  // makeDependency with false gives " 0 "; the second entry is written with " 2 " yet reads back
  // as " 1 ".
  setDependencies(*window, {core::makeDependency("a.dll", false), {"b.ocx", " 2 "}});
  const auto read = dependencies(*window);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].systemDependency, " 0 ");
  EXPECT_EQ(read[1].dependencyFile, "b.ocx");
  EXPECT_EQ(read[1].systemDependency, " 1 ");
}

}  // namespace
}  // namespace frontend::test
