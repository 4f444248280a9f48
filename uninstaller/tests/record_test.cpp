/*
 * Table-driven checks of the uninstaller's pure helpers. They cover the trimming of record texts,
 * the welcome page's rows and ticks from the two location lists and a preselection, and the
 * mapping from ticks to a choice. They also check the welcome line, the split of the command line
 * into argument and app name, and the fixed system texts. Each case carries a label, so a failing
 * row names its inputs.
 */
#include "uninstaller/record.h"

#include <gtest/gtest.h>

#include "tests/support/fuzz_seeds.h"
#include "uninstaller/command_line.h"
#include "uninstaller/system_texts.h"

namespace uninstaller {
namespace {

// Sixty lines go in and only the first 51 come back. A last line without a CRLF gains one, and an
// empty text stays empty.
TEST(RecordText, KeepsACrLfAfterEveryLineAndAtMost51Lines) {
  EXPECT_EQ(recordText("Thanks\r\nfor trying"), "Thanks\r\nfor trying\r\n");
  EXPECT_EQ(recordText(""), "");
  std::string many;
  for (int i = 0; i < 60; ++i) many += "line\r\n";
  std::string kept;
  for (int i = 0; i < 51; ++i) kept += "line\r\n";
  EXPECT_EQ(recordText(many), kept);
}

TEST(WelcomeOptions, RowsAndTicksFollowTheListsAndThePreselection) {
  struct Case {
    const char* keys;
    const char* folders;
    const char* option;
    bool row1, row2, okay, okay2, ask;
  };
  // In these cases "<>" stands for a list with no entries, which shows no row. The preselection is
  // matched without regard to case, so "fulldel" behaves like "FULLDEL". okay ticks row 1 and
  // okay2 ticks row 2.
  const Case cases[] = {
      // Both lists hold entries: both rows, row 1 ticked, unless the author chose otherwise.
      {"HKCU\\Software\\Acme", "ROAMING\\Acme", "", true, true, true, false, true},
      {"HKCU\\Software\\Acme", "ROAMING\\Acme", "FULLDEL", true, true, true, false, true},
      {"HKCU\\Software\\Acme", "ROAMING\\Acme", "REGDEL", true, true, false, true, true},
      {"HKCU\\Software\\Acme", "ROAMING\\Acme", "NONE", true, true, false, false, true},
      {"HKCU\\Software\\Acme", "ROAMING\\Acme", "fulldel", true, true, true, false, true},
      // Registry keys only: row 2 alone, ticked.
      {"HKCU\\Software\\Acme", "<>", "", false, true, false, true, true},
      {"HKCU\\Software\\Acme", "<>", "NONE", false, true, false, false, true},
      // Application-data folders only: row 1 alone, ticked.
      {"<>", "ROAMING\\Acme", "", true, false, true, false, true},
      // Neither: no row and the short welcome line, but a preselection still shows its tick.
      {"<>", "<>", "", false, false, false, false, false},
      {"<>", "<>", "FULLDEL", false, false, true, false, false},
      {"<>", "<>", "REGDEL", false, false, false, true, false},
  };
  for (const Case& c : cases) {
    // preselect runs after the defaults are set, so a preselection such as "REGDEL" moves the tick
    // from row 1 to row 2.
    WelcomeOptions o = welcomeOptionsFor(c.keys, c.folders);
    preselect(o, c.option);
    const std::string label = std::string(c.keys) + " | " + c.folders + " | " + c.option;
    EXPECT_EQ(o.row1Shown, c.row1) << label;
    EXPECT_EQ(o.row2Shown, c.row2) << label;
    EXPECT_EQ(o.okay.shown, c.okay) << label;
    EXPECT_EQ(o.okay2.shown, c.okay2) << label;
    // Opacity is checked only for shown ticks: each shown tick must be at full opacity, 100.
    if (c.okay) {
      EXPECT_EQ(o.okay.opacity, 100) << label;
    }
    if (c.okay2) {
      EXPECT_EQ(o.okay2.opacity, 100) << label;
    }
    EXPECT_EQ(o.askToSelectSettings, c.ask) << label;
  }
}

TEST(WelcomeOptions, TheShownTicksAreTheChoice) {
  EXPECT_EQ(settingsRemovalChoiceOf(true, false), SettingsRemovalChoice::AllSettings);
  EXPECT_EQ(settingsRemovalChoiceOf(false, true), SettingsRemovalChoice::GeneralSettingsOnly);
  EXPECT_EQ(settingsRemovalChoiceOf(false, false), SettingsRemovalChoice::None);
  // A choice comes only from exactly one tick. Both ticks together give None, the same as no tick.
  EXPECT_EQ(settingsRemovalChoiceOf(true, true), SettingsRemovalChoice::None);
  EXPECT_EQ(welcomeLine("Notes", true),
            "You are about to uninstall Notes. Make sure you select the desired settings to delete.");
  // The longer request to pick settings appears only when askToSelectSettings is true.
  EXPECT_EQ(welcomeLine("Notes", false), "You are about to uninstall Notes.");
}

TEST(CommandLine, TheArgumentFollowsTheProgramNameAndItsBlanks) {
  struct Case {
    const char* commandLine;
    const char* argument;
    const char* appName;
  };
  // The program name is either a quoted path or the first token. Spaces and tabs after it are
  // skipped, and the rest is the argument. The app name is the argument without its leading "-",
  // with inner spaces kept, so "-My Notes" gives "My Notes" and a lone "-" gives "".
  const Case cases[] = {
      {"\"C:\\ProgramData\\Velmora\\uninstall.exe\" -Notes", "-Notes", "Notes"},
      {"\"C:\\ProgramData\\Velmora\\uninstall.exe\"  -Notes", "-Notes", "Notes"},
      {"C:\\ProgramData\\Velmora\\uninstall.exe -My Notes", "-My Notes", "My Notes"},
      {"uninstall.exe \t -Notes", "-Notes", "Notes"},
      {"\"C:\\ProgramData\\Velmora\\uninstall.exe\"", "", ""},
      {"uninstall.exe   ", "", ""},
      {"uninstall.exe -", "-", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Each command line is also saved as a fuzz seed, named by its index in the table (&c -
    // cases).
    velmora::test::writeSeed("uninstaller", "command-line-" + std::to_string(&c - cases), c.commandLine);
    const std::string argument = uninstallArgument(c.commandLine);
    EXPECT_EQ(argument, c.argument) << c.commandLine;
    EXPECT_EQ(argumentAppNameOf(argument), c.appName) << c.commandLine;
  }
}

TEST(SystemTexts, VersionNamesMatchTheInstallersForEverySystemItRegistersOn) {
  struct Case {
    unsigned long major, minor;
    const char* name;
  };
  // Only these pairs are pinned. 5.3 gives an empty name, while 6.2, 6.3, 10.0 and 4.0 all give
  // "Windows 7".
  const Case cases[] = {{5, 0, "Windows 2000"},  {5, 1, "Windows XP"}, {5, 2, "Windows XP"}, {5, 3, ""},
                        {6, 0, "Windows Vista"}, {6, 1, "Windows 7"},  {6, 2, "Windows 7"},  {6, 3, "Windows 7"},
                        {10, 0, "Windows 7"},    {4, 0, "Windows 7"}};
  for (const Case& c : cases) EXPECT_EQ(windowsVersionNameFor(c.major, c.minor), c.name) << c.major << "." << c.minor;
}

TEST(SystemTexts, ShellErrorsHaveTheirTextsAndOtherCodesNone) {
  // The texts are compared byte for byte, including the trailing blank of code 32's text.
  EXPECT_EQ(shellErrorText(2), "File not found.");
  EXPECT_EQ(shellErrorText(3), "O caminho especificado n\xE3o foi encontrado.");
  EXPECT_EQ(shellErrorText(32), "The specified dynamic-link library was not found. ");
  // Codes next to the known ones (1, 4, 33) and 0 all give an empty text.
  for (int code : {0, 1, 4, 12, 33}) EXPECT_EQ(shellErrorText(code), "") << code;
}

}  // namespace
}  // namespace uninstaller
