/*
 * Pins the layout of the main settings file: a 56-line CRLF record in which each setting keeps a
 * fixed line. Text lines hold text with breaks removed, check-box lines hold padded digits such as
 * " 1 ", and two lines hold fixed words. readSettingsForEditor fills a ProjectSettings in place,
 * rounding numbers per line and leaving fields whose lines are missing, unreadable or not read.
 * readInstallerSettings keeps each line as raw text. The helpers find a check-box field by its
 * line number through forEachSetting, so cases can name a line instead of a field.
 */
#include <gtest/gtest.h>

#include "core/formats/numbers.h"
#include "core/formats/setting_names.h"
#include "core/formats/settings_file.h"
#include "core/formats/tests/file_bytes.h"
#include "core/formats/text_lines.h"

namespace core {
namespace {

// 1000 lines is more than any settings file here holds, so every line is kept.
std::vector<std::string> linesOf(const std::string& bytes) { return readLines(bytes, 1000).lines; }

// A record as a freshly loaded main window holds it, with a few values set.
ProjectSettings sampleSettings() {
  ProjectSettings s;
  s.appName = "Sample App";
  s.publisherName = "Sample Ltd";
  s.offerStartMenuShortcut = 1;
  s.appSize = "1234";
  s.mainExecutable = ".exe";
  s.appVersion = "1.2";
  s.defaultInstallLocation = "<>";
  s.minWindowsVersion = "Windows XP";
  s.licenseTitle = "License";
  s.fullLicenseButtonCaption = "Read full license";
  s.cleanItAll = 1;
  s.packageFileName = ".exe";
  s.editionName = "No editions";
  s.updateMode = UpdateMode::instant;
  return s;
}

// line counts from 1, as in the file, and at() throws if that line does not exist.
std::string replaceLine(const std::string& bytes, int line, const std::string& text) {
  std::vector<std::string> lines = linesOf(bytes);
  lines.at(static_cast<std::size_t>(line - 1)) = text;
  return writeLines(lines);
}

// Keeps only the first count lines, to build a file cut short.
std::string firstLines(const std::string& bytes, std::size_t count) {
  return writeLines(readLines(bytes, count).lines);
}

// The check-box state the record holds for a number line.
int stateAt(const ProjectSettings& settings, int line) {
  // Stays -1 when no int field has that line number. The constexpr check visits int fields only,
  // so text and word lines never match.
  int state = -1;
  forEachSetting(settings, [&](const SettingLine& setting, const auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>)
      if (setting.number == line) state = field;
  });
  return state;
}

// A line that belongs to no int field leaves settings unchanged.
void setStateAt(ProjectSettings& settings, int line, int state) {
  forEachSetting(settings, [&](const SettingLine& setting, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>)
      if (setting.number == line) field = state;
  });
}

// Any change to the default record's layout or values shows up as a difference from the golden
// file.
TEST(SettingsFile, DefaultRecordMatchesGoldenFile) {
  std::string bytes = formatSettingsFile(ProjectSettings{});
  EXPECT_EQ(bytes, test::goldenBytes("default_mainsettings.cfg"));
  test::writeSeed("default_mainsettings.cfg", bytes);
}

TEST(SettingsFile, LinesHaveTheirFormsAndPositions) {
  std::string bytes = formatSettingsFile(sampleSettings());
  test::writeSeed("sample_mainsettings.cfg", bytes);
  ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::vector<std::string> lines = linesOf(bytes);
  ASSERT_EQ(lines.size(), 56u);
  struct Case {
    int line;
    const char* text;
  };
  const Case cases[] = {
      {1, "Sample App"},
      {3, " 1 "},
      {4, " 0 "},
      {5, ""},
      {6, ""},
      {10, "1234"},
      {13, ".exe"},
      {22, "License"},
      {23, "Read full license"},
      {24, ""},
      {25, " 1 "},
      {35, ".exe"},
      {40, "No editions"},
      {42, " 0 "},
      {43, " 0 "},
      {44, "i"},
      {49, " 0 "},
      {54, " 1 "},
      {55, " 0 "},
      {56, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.text) << "line " << c.line;
}

TEST(SettingsFile, WordLinesCarryTheirWords) {
  struct Case {
    UninstallSettingsOption option;
    UpdateMode mode;
    const char* line24;
    const char* line44;
  };
  const Case cases[] = {
      {UninstallSettingsOption::deleteAll, UpdateMode::standard, "FULLDEL", "s"},
      {UninstallSettingsOption::deleteRegistry, UpdateMode::instant, "REGDEL", "i"},
      {UninstallSettingsOption::deleteNothing, UpdateMode::notSelected, "NONE", ""},
  };
  for (const Case& c : cases) {
    ProjectSettings s;
    s.uninstallSettingsOption = c.option;
    s.updateMode = c.mode;
    std::vector<std::string> lines = linesOf(formatSettingsFile(s));
    EXPECT_EQ(lines[23], c.line24);
    EXPECT_EQ(lines[43], c.line44);

    ProjectSettings read;
    readSettingsForEditor(formatSettingsFile(s), read);
    EXPECT_EQ(read.uninstallSettingsOption, c.option);
    EXPECT_EQ(read.updateMode, c.mode);
  }
}

TEST(SettingsFile, LineBreakInsideTextIsDroppedSoLinesDoNotShift) {
  ProjectSettings s;
  s.appName = "Two\r\nLines";
  s.publisherName = "Pub\nlisher";
  s.editionNumber = "7\r";
  std::vector<std::string> lines = linesOf(formatSettingsFile(s));
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(lines[0], "TwoLines");
  EXPECT_EQ(lines[1], "Publisher");
  EXPECT_EQ(lines[2], " 0 ");
  EXPECT_EQ(lines[55], "7");
}

TEST(SettingsFile, EditorReadsNumbersByEachLinesRounding) {
  struct Case {
    int line;
    const char* text;
    int before;
    int after;
  };
  const Case cases[] = {
      {3, " 1 ", 0, 1},   {3, "1.9", 0, 1},   {3, "2.7", 0, 2},  {3, "-0.5", 1, 1},  // integer part
      {27, "0.99", 1, 0}, {31, " 2 ", 0, 2},  {14, "1.5", 0, 2}, {14, "2.5", 0, 2},  // nearest, halves to even
      {14, "0.5", 1, 0},  {25, "-0.4", 1, 0}, {14, "3", 1, 1},   {14, "abc", 1, 1}, {14, "", 2, 2}, {42, " 1 ", 0, 1},
      {48, "1e0", 0, 1},  {43, " 1 ", 0, 0},  {49, " 1 ", 0, 0}, {54, " 0 ", 1, 1},  // lines the editor does not read
  };
  std::string base = formatSettingsFile(ProjectSettings{});
  for (const Case& c : cases) {
    ProjectSettings s;
    setStateAt(s, c.line, c.before);
    readSettingsForEditor(replaceLine(base, c.line, c.text), s);
    EXPECT_EQ(stateAt(s, c.line), c.after) << "line " << c.line << " \"" << c.text << "\"";
  }
}

// Starting from sampleSettings makes each kept field differ from the default file's value, so a
// field the reader overwrote would show.
TEST(SettingsFile, EditorLeavesFieldsWhoseLinesItCannotTake) {
  ProjectSettings before = sampleSettings();
  before.shortcutTooltip = "Shortcuts tooltip";
  before.uninstallSettingsOption = UninstallSettingsOption::deleteRegistry;
  std::string bytes = formatSettingsFile(ProjectSettings{});
  bytes = replaceLine(bytes, 24, "fulldel");  // words are case-sensitive
  bytes = replaceLine(bytes, 44, "I");
  bytes = replaceLine(bytes, 23, "Other caption");

  ProjectSettings s = before;
  readSettingsForEditor(bytes, s);
  EXPECT_EQ(s.appName, "");                           // an empty text line is taken
  EXPECT_EQ(s.shortcutTooltip, "Shortcuts tooltip");  // a hint box keeps its hint
  EXPECT_EQ(s.uninstallSettingsOption, UninstallSettingsOption::deleteRegistry);
  EXPECT_EQ(s.updateMode, UpdateMode::instant);
  EXPECT_EQ(s.fullLicenseButtonCaption, "Read full license");
  EXPECT_EQ(s.editionName, "No editions");
}

TEST(SettingsFile, EditorKeepsFieldsOfLinesMissingAtTheEnd) {
  ProjectSettings written = sampleSettings();
  written.offerDesktopShortcut = 1;
  written.instantInstall = 1;
  written.noUninstaller = 1;
  std::string twenty = firstLines(formatSettingsFile(written), 20);

  ProjectSettings s;
  s.licenseTitle = "Kept";
  EXPECT_EQ(readSettingsForEditor(twenty, s), 20);
  EXPECT_EQ(s.appName, "Sample App");
  EXPECT_EQ(s.offerDesktopShortcut, 1);
  EXPECT_EQ(s.createPublisherFolder, 0);
  EXPECT_EQ(s.instantInstall, 0);  // line 21 is missing
  EXPECT_EQ(s.licenseTitle, "Kept");
  EXPECT_EQ(s.noUninstaller, 0);
  EXPECT_EQ(readSettingsForEditor("", s), 0);
  EXPECT_EQ(s.appName, "Sample App");
}

// With the two window-held fields copied in beforehand, the read record equals the written one,
// including a state of 2 and a link.
TEST(SettingsFile, EditorRestoresWhatTheFrontEndWrote) {
  ProjectSettings written = sampleSettings();
  written.shortcutTooltip = "tip";
  written.offerRunAtStartup = 1;
  written.runAtStartupAllUsers = 2;
  written.supportLink = "https://example.invalid/support";
  written.noModify = 1;
  written.createRestorePoint = 1;
  written.uninstallSettingsOption = UninstallSettingsOption::deleteNothing;
  ProjectSettings read;
  read.fullLicenseButtonCaption = written.fullLicenseButtonCaption;  // kept by the window, not read
  read.editionName = written.editionName;
  readSettingsForEditor(formatSettingsFile(written), read);
  EXPECT_EQ(read, written);
}

TEST(SettingsFile, InstallerReadsExactly56LinesAsText) {
  InstallerSettings written;
  written.appName = "App ";  // a trailing space is kept
  written.offerStartMenuShortcut = " 1 ";
  written.updateMode = "I";
  written.showInstalledSize = " 1 ";
  written.app32bit = " 1 ";
  written.editionNumber = "3";
  std::string bytes = formatSettingsFile(written);
  EXPECT_EQ(readInstallerSettings(bytes), written);
  EXPECT_EQ(readInstallerSettings(bytes + "extra 57\r\nextra 58\r\n"), written);

  InstallerSettings short49 = readInstallerSettings(firstLines(bytes, 49));
  EXPECT_EQ(short49.appName, "App ");
  EXPECT_TRUE(isOn(short49.offerStartMenuShortcut));
  EXPECT_EQ(short49.showInstalledSize, "");
  EXPECT_EQ(numericValue(short49.showInstalledSize), 0.0);
  EXPECT_FALSE(isOn(short49.app32bit));
  EXPECT_EQ(short49.editionNumber, "");
  EXPECT_NE(short49.updateMode, settingsWord(UpdateMode::instant));

  EXPECT_EQ(readInstallerSettings(""), InstallerSettings{});
}

TEST(SettingsFile, InstallerReadsWhatTheFrontEndWrote) {
  // The installer treats " 1 " as on, reads "1234" as a number and keeps the word "i". app32bit
  // reads on although sampleSettings leaves it at its default, and the default uninstall option
  // gives an empty line.
  InstallerSettings read = readInstallerSettings(formatSettingsFile(sampleSettings()));
  EXPECT_EQ(read.appName, "Sample App");
  EXPECT_TRUE(isOn(read.offerStartMenuShortcut));
  EXPECT_FALSE(isOn(read.offerDesktopShortcut));
  EXPECT_EQ(numericValue(read.appSize), 1234.0);
  EXPECT_EQ(read.updateMode, "i");
  EXPECT_TRUE(isOn(read.app32bit));
  EXPECT_EQ(read.uninstallSettingsOption, "");
}

// The front end judges the main executable's name as the author gave it; the installer judges the
// settings file that carries it. A name broken over lines is refused by both: the installer sees it
// as a file of too many lines.
TEST(SettingsFile, TheInstallerRefusesEveryMainExecutableNameTheFrontEndRefuses) {
  // For each name, the front end judges the name as held and the installer judges the settings
  // read back from a file where the name replaces the marker line. The file must also pass
  // settingsLinesBroken. Both verdicts must agree.
  const char* const names[] = {"app.exe",   "bin\\app.exe", "",          "a\nb.exe",     "a\rb.exe", "app.exe\r\n",
                               "\napp.exe", "app.exe\r",    "con.exe",   "a:b.exe",      "a\tb.exe", "..\\app.exe",
                               "C:\\a.exe", "bin\\",        "a\x7f.exe", "\xE9t\xE9.exe"};
  // This marker is not part of any name in the list, so find locates the one spot to splice each
  // name into.
  const std::string marker = "\x01main executable\x01";
  InstallerSettings carried;
  carried.mainExecutable = marker;
  const std::string file = formatSettingsFile(carried);
  for (const std::string name : names) {
    SCOPED_TRACE(name);
    InstallerSettings held;
    held.mainExecutable = name;
    const bool frontEndRefuses = firstRefusedSetting(held).has_value();
    // The file as a package would carry the name, line breaks and all.
    std::string bytes = file;
    bytes.replace(bytes.find(marker), marker.size(), name);
    const bool installerRefuses = settingsLinesBroken(bytes) || firstRefusedSetting(readInstallerSettings(bytes));
    EXPECT_EQ(installerRefuses, frontEndRefuses);
  }
  // Neither the untouched file nor one cut to 49 lines counts as broken.
  EXPECT_FALSE(settingsLinesBroken(file));
  EXPECT_FALSE(settingsLinesBroken(firstLines(file, 49)));
}

}  // namespace
}  // namespace core
