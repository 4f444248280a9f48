/*
 * Tests the console command-line reader. parseConsoleCommand turns an argument list into a
 * ParsedCommand, which carries either a command or an error text explaining the refusal. The
 * table-driven cases check the project path, switch values and flags in any letter case, the
 * stripping of surrounding quotes, and the refusal of duplicates, unknown switches and bad values.
 * The rows of consoleSwitchTable drive a per-switch check. consoleUsage is compared word for word,
 * and the README's table must equal the one markdownSwitchTable builds from that same switch
 * table.
 */
#include "frontend/console/console_command.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "tests/support/readme_table.h"

namespace frontend {
namespace {

// Each case gives the arguments and the whole ConsoleCommand expected. Fields left out of the
// designated initializer keep ConsoleCommand's defaults, so a case names only what it sets. The
// project may come before or after the switches: "/LEVEL:9" ahead of the path still reads as level
// 9.
TEST(ConsoleCommand, ReadsTheProjectAndTheSwitchesInAnyLetterCase) {
  struct Case {
    std::vector<std::string> args;
    ConsoleCommand expected;
  };
  // Only the first colon splits name from value, so "/version:1:2" gives version "1:2". A lone
  // "/?" sets usage with an empty project, so asking for usage is not refused for a missing
  // project.
  const Case cases[] = {
      {{"C:\\W\\My App\\My App.qmproj"}, {.project = "C:\\W\\My App\\My App.qmproj"}},
      {{"C:\\W\\App", "/level:0", "/q"}, {.project = "C:\\W\\App", .level = 0, .quiet = true}},
      {{"/LEVEL:9", "C:\\W\\App", "/Q"}, {.project = "C:\\W\\App", .level = 9, .quiet = true}},
      {{"C:\\W\\App", "/Version:2.0 beta"}, {.project = "C:\\W\\App", .version = "2.0 beta"}},
      {{"C:\\W\\App", "/version:1:2"}, {.project = "C:\\W\\App", .version = "1:2"}},
      {{"/?"}, {.usage = true}},
      {{"C:\\W\\App", "/?"}, {.usage = true, .project = "C:\\W\\App"}},
      {{"C:\\W\\App", "/SIGN:signtool sign /f C:\\k.pfx {file}", "/Out:..\\out dir"},
       {.project = "C:\\W\\App", .sign = "signtool sign /f C:\\k.pfx {file}", .out = "..\\out dir"}},
      // The quotes a caller that passes its arguments as a list hands on as letters.
      {{"C:\\W\\App", R"(/sign:"signtool sign /a {file}")", R"(/out:"C:\Build\out dir")", R"(/version:"2.1")",
        R"(/level:"9")"},
       {.project = "C:\\W\\App",
        .level = 9,
        .version = "2.1",
        .sign = "signtool sign /a {file}",
        .out = "C:\\Build\\out dir"}},
      // A command whose quotes are its own keeps them.
      {{"C:\\W\\App", R"(/sign:"C:\Tools\sign.exe" {file} "x")"},
       {.project = "C:\\W\\App", .sign = R"("C:\Tools\sign.exe" {file} "x")"}},
  };
  for (const Case& c : cases) {
    const ParsedCommand parsed = parseConsoleCommand(c.args);
    // The ASSERT stops at the first case the reader refuses and prints its first argument with the
    // error text.
    ASSERT_TRUE(parsed.command) << c.args[0] << ": " << parsed.error;
    EXPECT_EQ(parsed.command->usage, c.expected.usage) << c.args[0];
    EXPECT_EQ(parsed.command->project, c.expected.project) << c.args[0];
    EXPECT_EQ(parsed.command->level, c.expected.level) << c.args[0];
    EXPECT_EQ(parsed.command->version, c.expected.version) << c.args[0];
    EXPECT_EQ(parsed.command->quiet, c.expected.quiet) << c.args[0];
    EXPECT_EQ(parsed.command->sign, c.expected.sign) << c.args[0];
    EXPECT_EQ(parsed.command->out, c.expected.out) << c.args[0];
  }
}

// Each case must both leave command empty and give a non-empty error. "/level:10" and "/level:-1"
// fall outside 0 to 9. "-q" uses the wrong sign. "/quiet" is not a name. A second path counts as a
// second project. A sign command needs "{file}" in lower case and no line break. A value of two
// quotes counts as empty. An empty string is no project.
TEST(ConsoleCommand, RefusesUnknownSwitchesBadValuesAndAMissingProject) {
  const std::vector<std::string> cases[] = {
      {},
      {"/q"},
      {"C:\\W\\App", "/x"},
      {"C:\\W\\App", "-q"},
      {"C:\\W\\App", "/quiet"},
      {"C:\\W\\App", "/q:1"},
      {"C:\\W\\App", "/level"},
      {"C:\\W\\App", "/level:"},
      {"C:\\W\\App", "/level:10"},
      {"C:\\W\\App", "/level:-1"},
      {"C:\\W\\App", "/level:a"},
      {"C:\\W\\App", "/level:1", "/level:2"},
      {"C:\\W\\App", "/version"},
      {"C:\\W\\App", "/version:"},
      {"C:\\W\\App", "/version:1", "/version:2"},
      {"C:\\W\\App", "/version:\"\""},
      {"C:\\W\\App", "/out:\"\""},
      {"C:\\W\\App", "/sign:\"signtool sign /a\""},
      {"C:\\W\\App", "C:\\W\\Other"},
      {"C:\\W\\App", "/sign"},
      {"C:\\W\\App", "/sign:"},
      {"C:\\W\\App", "/sign:signtool sign /a"},  // signs nothing
      {"C:\\W\\App", "/sign:tool {FILE}"},
      {"C:\\W\\App", "/sign:tool {file}\nformat C:"},
      {"C:\\W\\App", "/sign:a {file}", "/sign:b {file}"},
      {"C:\\W\\App", "/out"},
      {"C:\\W\\App", "/out:"},
      {"C:\\W\\App", "/out:a", "/out:b"},
      {""},
  };
  for (const auto& args : cases) {
    const ParsedCommand parsed = parseConsoleCommand(args);
    // The last argument is printed because in most cases it is the one refused.
    EXPECT_FALSE(parsed.command) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(parsed.error.empty());
  }
}

// Every switch the table holds, as a build script types it: a value given once, a flag as often as
// it likes, and a flag with a value is no switch of brindlec.exe.
TEST(ConsoleCommand, EachSwitchOfTheTableIsReadInAnyLetterCase) {
  // These are the values typed for switches that take one. values.at throws for a value switch of
  // the table that has no entry here, which fails the test.
  const std::map<ConsoleSwitch, std::string> values = {{ConsoleSwitch::level, "9"},
                                                       {ConsoleSwitch::version, "2.1"},
                                                       {ConsoleSwitch::sign, "\"signtool sign /a {file}\""},
                                                       {ConsoleSwitch::out, "C:\\Build\\out"}};
  // Example: the row "level" is typed as "/LEVEL:9". Given twice, it must fail with "/level is
  // given twice", which uses the table's lower-case name rather than the typed form. A flag given
  // twice parses with an empty error. A flag given ":1" is refused as an unknown switch, quoting
  // the argument as typed.
  for (const ConsoleSwitchRow& row : consoleSwitchTable()) {
    std::string typed = "/" + std::string(row.name);
    // The cast to unsigned char keeps std::toupper defined for characters whose char value is
    // negative.
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (row.takesValue) typed += ":" + values.at(row.key);
    SCOPED_TRACE(typed);
    const ParsedCommand once = parseConsoleCommand({"C:\\W\\App", typed});
    EXPECT_TRUE(once.command) << once.error;
    const ParsedCommand twice = parseConsoleCommand({"C:\\W\\App", typed, typed});
    EXPECT_EQ(twice.error, row.takesValue ? "/" + std::string(row.name) + " is given twice" : "");
    if (row.takesValue) continue;
    const std::string withValue = "/" + std::string(row.name) + ":1";
    EXPECT_EQ(parseConsoleCommand({"C:\\W\\App", withValue}).error, "unknown switch \"" + withValue + "\"");
  }
}

// The text is compared whole, so any change of wording or column alignment in consoleUsage must be
// made here too.
TEST(ConsoleCommand, TheUsageListsTheSwitchesButItsOwnWithTheirMeaningsUnderEachOther) {
  EXPECT_EQ(consoleUsage(),
            "Builds a saved Velmora project into its package, as Package it! does.\n"
            "\n"
            "brindlec.exe <project file or project folder> [/level:0-9] [/version:TEXT]\n"
            "             [/sign:\"COMMAND {file}\"] [/out:FOLDER] [/q]\n"
            "\n"
            "  /level:N       compression level, 0 (none) to 9 (highest); without it the\n"
            "                 package is compressed as Package it! compresses it\n"
            "  /version:TEXT  the application version for this build (and the package name's %version)\n"
            "  /sign:COMMAND  runs the command on install.exe and uninstall.exe before they are\n"
            "                 packed and on the package before it takes its name; {file} stands\n"
            "                 for the quoted full path of the file to sign\n"
            "  /out:FOLDER    writes the package into the folder (made if missing) instead of\n"
            "                 the project's compiled folder\n"
            "  /q             prints only refusals, failures and the package's path\n"
            "\n"
            "Prints one line per step and, last, the full path of the package.\n"
            "Exit codes: 0 built; 1 the command line or the project cannot be read;\n"
            "2 refused by Package it!'s checks (nothing saved or built); 3 the build failed\n"
            "(a sign command that ends with a code other than 0 fails it).\n");
}

// The README must hold this exact table under the same heading, so a change to a switch's row also
// means updating the README. readmeTableMessage supplies the failure text.
TEST(ConsoleCommand, TheReadmeShowsTheTable) {
  const std::string table = core::markdownSwitchTable("`brindlec.exe` switch", consoleSwitchTable());
  EXPECT_EQ(velmora::test::readmeTableHeadedAs(table), table) << velmora::test::readmeTableMessage(table);
}

}  // namespace
}  // namespace frontend
