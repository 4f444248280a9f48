#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "core/formats/uninstall_command.h"
#include "tests/support/readme_table.h"
#include "uninstaller/command_line.h"

namespace uninstaller {
namespace {

// No application name may hold a "/", a quote, a colon or a tab, so whatever a name that works
// without switches holds, it stays the name; the switches follow it after a blank.
TEST(UninstallCommandLine, TheSwitchesFollowTheNameAfterABlankAndNamesStayWhole) {
  const struct Case {
    const char* commandLine;
    const char* argument;
    bool quiet;
    std::optional<std::string> reportFile;
    bool switchesGiven;
    bool passive = false;
  } cases[] = {
      {"uninstall.exe -Notes", "-Notes", false, std::nullopt, false},
      {"\"C:\\ProgramData\\Velmora\\uninstall.exe\" -My Notes 2", "-My Notes 2", false, std::nullopt, false},
      {"uninstall.exe  -Notes - Pro -x ", "-Notes - Pro -x ", false, std::nullopt, false},
      {"uninstall.exe -Notes/quiet", "-Notes/quiet", false, std::nullopt, false},
      {"\"C:\\ProgramData\\Velmora\\uninstall.exe\" -Notes /quiet", "-Notes", true, std::nullopt, true},
      {"uninstall.exe -My Notes 2 /QUIET", "-My Notes 2", true, std::nullopt, true},
      {"uninstall.exe -Notes \t /quiet\t", "-Notes", true, std::nullopt, true},
      {"uninstall.exe -Notes /quiet /report:\"C:\\logs\\notes removal.txt\"", "-Notes", true,
       "C:\\logs\\notes removal.txt", true},
      {"uninstall.exe -Notes /Report:C:\\logs\\notes.txt /quiet", "-Notes", true, "C:\\logs\\notes.txt", true},
      {"uninstall.exe /quiet", "", true, std::nullopt, true},
      {"uninstall.exe - /quiet", "-", true, std::nullopt, true},
      {"uninstall.exe -Notes /Passive /report:\"C:\\logs\\n.txt\"", "-Notes", false, "C:\\logs\\n.txt", true, true},
      // The report alone goes with the pages.
      {"uninstall.exe -My Notes /report:n.txt", "-My Notes", false, "n.txt", true},
      // As a caller that passes its arguments as a list writes them: the quotes escaped, the
      // whole quoted where it holds a blank, the first switch too.
      {R"(uninstall.exe "-My Notes" /quiet "/report:\"C:\logs\notes removal.txt\"")", "-My Notes", true,
       "C:\\logs\\notes removal.txt", true},
      {R"(uninstall.exe -Notes /passive /report:\"C:\logs\n.txt\")", "-Notes", false, "C:\\logs\\n.txt", true, true},
      {R"(uninstall.exe "-My Notes" "/report:\"C:\my logs\n.txt\"" "/quiet")", "-My Notes", true, "C:\\my logs\\n.txt",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    const UninstallCommand command = parseUninstallCommand(c.commandLine);
    EXPECT_EQ(command.argument, c.argument);
    EXPECT_EQ(command.quiet, c.quiet);
    EXPECT_EQ(command.reportFile, c.reportFile);
    EXPECT_EQ(command.switchesGiven, c.switchesGiven);
    EXPECT_EQ(command.passive, c.passive);
    EXPECT_EQ(command.refusal, "");
  }
}

// Every name an application may have comes back whole from the commands its entry stores, with
// the uninstaller in a folder cmd reads as one word or in quotes.
TEST(UninstallCommandLine, NamesComeBackWholeFromTheStoredCommands) {
  const char* const names[] = {
      "Notes",    "Notes & Tasks",      "A^B", "100%", "%PATH%", "Tools (x86)", "Say Hi!", "Hi!There!", "a,b;c=d",
      " -x - y ", "Z\xFCrich \xC4rger", "*25", "-",    "x*"};
  const char* const folders[] = {"C:\\ProgramData\\Velmora", "C:\\Documents and Settings\\All Users\\Velmora"};
  for (const char* name : names) {
    for (const char* folder : folders) {
      const std::string command = core::uninstallCommandLine(*core::Path::from(folder) / "uninstall.exe", name);
      SCOPED_TRACE(command);
      EXPECT_EQ(parseUninstallCommand(command).argument, std::string("-") + name);
      const UninstallCommand quiet = parseUninstallCommand(command + " /quiet");
      EXPECT_EQ(quiet.argument, std::string("-") + name);
      EXPECT_TRUE(quiet.quiet);
      EXPECT_EQ(quiet.refusal, "");
    }
  }
  // What cmd could expand or split never stands in the stored name.
  EXPECT_EQ(core::uninstallNameArgument("%PATH% & !x!"), "\"-*25PATH*25 & *21x*21\"");
  // A quoted argument in no form of ours is read as it stands: no application has such a name.
  for (const char* argument : {"\"-Notes*2\"", "\"-No\"tes\"", "\"-Notes*G0\"", "\"Notes\""})
    EXPECT_EQ(parseUninstallCommand(std::string("uninstall.exe ") + argument).argument, argument);
}

TEST(UninstallCommandLine, AnUnknownOrMalformedSwitchIsRefusedWithItsReason) {
  const struct Case {
    const char* tail;
    const char* refusal;
  } cases[] = {
      {"/silent", "/silent is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"/S", "/S is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"/quiet:yes",
       "/quiet:yes is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"/report", "/report is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"/quiet extra", "extra is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\""},
      {"/quiet /quiet", "/quiet is given twice"},
      {"/quiet /report:a.txt /report:b.txt", "/report: is given twice"},
      {"/quiet /report:", "/report: names no file"},
      {"/quiet /report:\"\"", "/report: names no file"},
      {"/quiet /report:\"C:\\logs\\a.txt", "the file of /report: has no closing quote"},
      {"/quiet /report:\"C:\\a.txt\"b", "the file of /report: is followed by b"},
      {"/quiet /report:C:\\a\"b.txt", "the file of /report: holds a quote: C:\\a\"b.txt"},
      {"/passive /PASSIVE", "/passive is given twice"},
      {"/quiet /passive", "/quiet and /passive are both given: a run takes one"},
      {"/Passive /report:a.txt /QUIET", "/quiet and /passive are both given: a run takes one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const UninstallCommand command = parseUninstallCommand(std::string("uninstall.exe -Notes ") + c.tail);
    EXPECT_EQ(command.argument, "-Notes");
    EXPECT_TRUE(command.switchesGiven);
    EXPECT_EQ(command.refusal, c.refusal);
  }
  EXPECT_EQ(parseUninstallCommand("uninstall.exe My Notes /quiet").refusal,
            "My Notes names no application: the name follows a \"-\", as in -My Notes");
}

// Every switch the table holds, as a tool types it: taken in any letter case, refused when given twice
// or written without its value or with one it does not take.
TEST(UninstallCommandLine, EachSwitchOfTheTableIsTakenOnceInItsForm) {
  for (const UninstallSwitchRow& row : uninstallSwitchTable()) {
    std::string typed = "/" + std::string(row.name);
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (row.takesValue) typed += ":\"C:\\logs\\a b.txt\"";
    SCOPED_TRACE(typed);
    EXPECT_EQ(parseUninstallCommand("uninstall.exe -Notes " + typed).refusal, "");
    EXPECT_EQ(parseUninstallCommand("uninstall.exe -Notes " + typed + " " + typed).refusal,
              "/" + std::string(row.name) + (row.takesValue ? ":" : "") + " is given twice");
    const std::string misformed = "/" + std::string(row.name) + (row.takesValue ? "" : ":yes");
    EXPECT_EQ(parseUninstallCommand("uninstall.exe -Notes " + misformed).refusal,
              misformed + " is not a switch of uninstall.exe, which takes /quiet or /passive, and /report:\"file\"");
  }
}

TEST(UninstallCommandLine, TheReadmeShowsTheTable) {
  const std::string table = core::markdownSwitchTable("`uninstall.exe` switch, after the name", uninstallSwitchTable());
  EXPECT_EQ(velmora::test::readmeTableHeadedAs(table), table) << velmora::test::readmeTableMessage(table);
}

}  // namespace
}  // namespace uninstaller
