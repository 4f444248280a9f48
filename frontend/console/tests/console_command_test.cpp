#include "frontend/console/console_command.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(ConsoleCommand, ReadsTheProjectAndTheSwitchesInAnyLetterCase) {
  struct Case {
    std::vector<std::string> args;
    ConsoleCommand expected;
  };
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
    EXPECT_FALSE(parsed.command) << (args.empty() ? "(none)" : args.back());
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
}  // namespace frontend
