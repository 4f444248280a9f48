/*
 * Checks how an install run reads its command line. commandTail drops the program's name, and
 * readInstallSwitches turns the rest into switches plus a list of refused switches, each kept as
 * typed with its reason. /quiet and /passive choose the run; the other switches must stand with
 * one of them, except /report, and a refused switch leaves its value unset. The switch table
 * drives a per-row test over all three runs and must match the table in the readme.
 */
#include "installer/install_switches.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <tuple>

#include "tests/support/fuzz_seeds.h"
#include "tests/support/readme_table.h"

namespace installer {
namespace {

using core::InstallerOption;

// The name ends at its closing quote or at the first blank, so a quoted name may touch its switch;
// an unclosed quote or a lone name leaves no tail.
TEST(InstallSwitches, TheTailFollowsTheProgramsName) {
  EXPECT_EQ(commandTail("\"C:\\Temp\\a b\\install.exe\"  /quiet /dir:x"), "/quiet /dir:x");
  EXPECT_EQ(commandTail("\"C:\\a b\\install.exe\"/quiet"), "/quiet");
  EXPECT_EQ(commandTail("install.exe /quiet"), "/quiet");
  EXPECT_EQ(commandTail("install.exe"), "");
  EXPECT_EQ(commandTail("\"install.exe"), "");
  EXPECT_EQ(commandTail(""), "");
}

// A blank or tab-only tail refuses nothing and is not a quiet run.
TEST(InstallSwitches, NoSwitchIsAShownRun) {
  for (const char* tail : {"", "   ", "\t"}) {
    const SwitchesRead read = readInstallSwitches(tail);
    EXPECT_TRUE(read.refused.empty()) << tail;
    EXPECT_FALSE(read.switches.quiet);
  }
}

// Switch names and option names are read in any case, and quotes around a value or around the
// whole switch are dropped. The packs list is split at commas with the blank after a comma
// dropped, while pack names keep their case.
TEST(InstallSwitches, EverySwitchIsReadInAnyCaseWithOrWithoutQuotes) {
  const SwitchesRead read = readInstallSwitches(
      R"(/QUIET /Dir:"D:\My Apps\Notes" /options:StartMenu,desktop /packs:"Extra Themes, Sounds" /AcceptLicense )"
      R"("/report:C:\logs\notes run.txt")");
  ASSERT_TRUE(read.refused.empty()) << refusedSwitchText(read.refused.front());
  const InstallSwitches& s = read.switches;
  EXPECT_TRUE(s.quiet);
  EXPECT_EQ(s.folder, "D:\\My Apps\\Notes");
  EXPECT_EQ(s.options, (std::set{InstallerOption::startMenuShortcut, InstallerOption::desktopShortcut}));
  EXPECT_EQ(s.packs, (std::vector<std::string>{"Extra Themes", "Sounds"}));
  EXPECT_TRUE(s.licenseAccepted);
  EXPECT_EQ(s.reportFile, "C:\\logs\\notes run.txt");

  // "none" in any case gives an empty set or list. That differs from a switch not given at all,
  // where the optional stays unset, as the last check below shows.
  const SwitchesRead none = readInstallSwitches("/quiet /options:NONE /packs:none /dir:D:\\Notes");
  ASSERT_TRUE(none.refused.empty());
  EXPECT_EQ(none.switches.options, std::set<InstallerOption>{});
  EXPECT_EQ(none.switches.packs, std::vector<std::string>{});
  EXPECT_EQ(none.switches.folder, "D:\\Notes");
  EXPECT_FALSE(none.switches.licenseAccepted);

  // As a caller that passes its arguments as a list writes them: the quotes escaped, the whole
  // quoted where it holds a blank; and with quotes as letters where cmd hands them on.
  for (const char* tail : {R"(/quiet /dir:\"D:\Notes\" "/report:\"C:\logs\a b.txt\"" /options:\"desktop\")",
                           R"("/quiet" "/dir:\"D:\Notes\"" /report:"C:\logs\a b.txt" "/options:desktop")"}) {
    // Both spellings must come out the same, so no escaped quote or quote-as-letter may reach the
    // folder, the report or the option names.
    const SwitchesRead listed = readInstallSwitches(tail);
    ASSERT_TRUE(listed.refused.empty()) << tail << ": " << refusedSwitchText(listed.refused.front());
    EXPECT_EQ(listed.switches.folder, "D:\\Notes") << tail;
    EXPECT_EQ(listed.switches.reportFile, "C:\\logs\\a b.txt") << tail;
    EXPECT_EQ(listed.switches.options, std::set{InstallerOption::desktopShortcut}) << tail;
  }

  const SwitchesRead all = readInstallSwitches("/quiet /options:runatstartup,quicklaunch");
  EXPECT_EQ(all.switches.options, (std::set{InstallerOption::runAtStartup, InstallerOption::quickLaunchShortcut}));
  EXPECT_FALSE(all.switches.folder);
  EXPECT_FALSE(all.switches.packs);
}

// Each bad switch beside a good /quiet, refused with the switch as given and its reason.
TEST(InstallSwitches, EveryBadSwitchIsRefusedWithItsReason) {
  // Each case puts the bad switch after "/quiet", so only the bad one is refused. A repeated
  // /quiet counts as given twice in any case and even with a value, and list errors quote the
  // offending name as typed, except "none", which is quoted in lower case.
  struct Case {
    const char* bad;
    const char* reason;
  };
  const Case cases[] = {
      {"/silent", "unknown switch"},
      {"/dirx:D:\\A", "unknown switch"},
      {"-quiet", "not a switch"},
      {"D:\\Apps", "not a switch"},
      {"/", "unknown switch"},
      {"/quiet", "given more than once"},
      {"/QUIET", "given more than once"},
      {"/quiet:yes", "given more than once"},
      {"/acceptlicense:yes", "takes no value"},
      {"/dir", "needs a value"},
      {"/dir:", "needs a value"},
      {"/dir:\"\"", "needs a value"},
      {"/report", "needs a value"},
      {"/report:", "needs a value"},
      {"/options", "needs a value"},
      {"/options:", "needs a value"},
      {"/options:startmenu,", "a name in the list is empty"},
      {"/options:,desktop", "a name in the list is empty"},
      {"/options:startmenu,,desktop", "a name in the list is empty"},
      {"/options:taskbar", "\"taskbar\" is not one of startmenu, desktop, quicklaunch, runatstartup, none"},
      {"/options:none,desktop", "\"none\" cannot stand with names"},
      {"/options:desktop,Desktop", "\"Desktop\" is named twice"},
      {"/options:none,none", "\"none\" cannot stand with names"},
      {"/packs", "needs a value"},
      {"/packs:", "needs a value"},
      {"/packs:Themes,", "a name in the list is empty"},
      {"/packs:None,Themes", "\"none\" cannot stand with names"},
      {"/packs:Themes,themes", "\"themes\" is named twice"},
  };
  for (const Case& c : cases) {
    const SwitchesRead read = readInstallSwitches(std::string("/quiet ") + c.bad);
    ASSERT_EQ(read.refused.size(), 1u) << c.bad;
    EXPECT_EQ(read.refused[0], (RefusedSwitch{c.bad, c.reason})) << c.bad;
  }
  // A repeated value switch is refused once, the first stays.
  const SwitchesRead twice = readInstallSwitches("/quiet /dir:D:\\A /DIR:D:\\B");
  ASSERT_EQ(twice.refused.size(), 1u);
  EXPECT_EQ(twice.refused[0], (RefusedSwitch{"/DIR:D:\\B", "given more than once"}));
}

// Without a mode, /dir and /acceptlicense are refused and their values dropped, while /report is
// kept. The refusals come in this order: the unknown switch first, although it was typed last.
TEST(InstallSwitches, WhatASwitchAnswersStandsOnlyWithoutAPersonAndTheReportWithAnyRun) {
  const SwitchesRead read = readInstallSwitches("/dir:D:\\A /acceptlicense /report:C:\\r.txt /bogus");
  const std::vector<RefusedSwitch> expected = {{"/bogus", "unknown switch"},
                                               {"/dir:D:\\A", "stands only with /quiet or /passive"},
                                               {"/acceptlicense", "stands only with /quiet or /passive"}};
  EXPECT_EQ(read.refused, expected);
  EXPECT_FALSE(read.switches.folder);
  EXPECT_FALSE(read.switches.licenseAccepted);
  EXPECT_EQ(read.switches.reportFile, "C:\\r.txt");
  // The text joins the switch and its reason with a colon and a blank.
  EXPECT_EQ(refusedSwitchText(expected[1]), "/dir:D:\\A: stands only with /quiet or /passive");

  const SwitchesRead reportOnly = readInstallSwitches("/Report:\"C:\\logs\\a b.txt\"");
  EXPECT_TRUE(reportOnly.refused.empty());
  EXPECT_FALSE(reportOnly.switches.unattended());
  EXPECT_EQ(reportOnly.switches.reportFile, "C:\\logs\\a b.txt");

  // /passive lets the same switches stand as /quiet does.
  const SwitchesRead passive = readInstallSwitches("/PASSIVE /dir:D:\\A /options:none /acceptlicense");
  EXPECT_TRUE(passive.refused.empty());
  EXPECT_TRUE(passive.switches.passive);
  EXPECT_FALSE(passive.switches.quiet);
  EXPECT_EQ(passive.switches.folder, "D:\\A");
  EXPECT_TRUE(passive.switches.licenseAccepted);

  // Two modes are refused, whichever comes first; the one read first stands.
  for (const auto& [tail, refused, reason] :
       {std::tuple{"/quiet /passive", "/passive", "cannot stand with /quiet"},
        std::tuple{"/Passive /dir:D:\\A /QUIET", "/QUIET", "cannot stand with /passive"}}) {
    const SwitchesRead both = readInstallSwitches(tail);
    EXPECT_EQ(both.refused, (std::vector<RefusedSwitch>{{refused, reason}})) << tail;
    EXPECT_TRUE(both.switches.unattended()) << tail;
  }

  velmora::test::writeSeed("installer_switches", "all",
                           "/quiet /dir:\"D:\\My Apps\" /options:startmenu,desktop /packs:A,none /acceptlicense "
                           "/report:x.txt /dir:");
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  // Each char goes through unsigned char because std::toupper is undefined for negative values
  // other than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Every switch the table holds but the two that choose the run, as a deployment types it.
TEST(InstallSwitches, EachSwitchOfTheTableStandsInItsRunsAndIsRefusedInTheOthers) {
  // One value for each switch that takes one; the folder is quoted because it holds a blank.
  const std::map<InstallSwitch, std::string> values = {{InstallSwitch::dir, "\"D:\\My Apps\""},
                                                       {InstallSwitch::options, "desktop"},
                                                       {InstallSwitch::packs, "Themes"},
                                                       {InstallSwitch::report, "r.txt"}};
  // The prefix that chooses each run, paired with the run as a flag tested against the row's
  // standsIn mask.
  const struct Run {
    const char* chosenBy;
    core::Runs run;
  } runs[] = {{"", kRunWithPages}, {"/quiet ", kQuietRun}, {"/Passive ", kPassiveRun}};
  // Rows that choose a run are skipped, since they are the prefixes themselves.
  for (const InstallSwitchRow& row : installSwitchTable()) {
    if (row.chooses) continue;
    const std::string typed = "/" + upperCase(row.name) + (row.takesValue ? ":" + values.at(row.key) : "");
    for (const Run& run : runs) {
      SCOPED_TRACE(run.chosenBy + typed);
      const SwitchesRead read = readInstallSwitches(run.chosenBy + typed);
      // A row that stands in the run refuses nothing. In any other run the whole typed switch is
      // refused with the same reason, whichever switch it is.
      if (row.standsIn & run.run)
        EXPECT_TRUE(read.refused.empty());
      else
        EXPECT_EQ(read.refused, (std::vector<RefusedSwitch>{{typed, "stands only with /quiet or /passive"}}));
    }
    // The misformed form flips the value: a value switch is given bare and a flag is given ":yes".
    // Each comes after /quiet, so only the form is wrong.
    const std::string misformed = "/" + std::string(row.name) + (row.takesValue ? "" : ":yes");
    EXPECT_EQ(readInstallSwitches("/quiet " + misformed).refused,
              (std::vector<RefusedSwitch>{{misformed, row.takesValue ? "needs a value" : "takes no value"}}));
  }
}

// The markdown table built from the switch table under this heading must equal the readme's table
// found by the same heading.
TEST(InstallSwitches, TheReadmeShowsTheTable) {
  const std::string table = core::markdownSwitchTable("package or `install.exe` switch", installSwitchTable());
  EXPECT_EQ(velmora::test::readmeTableHeadedAs(table), table) << velmora::test::readmeTableMessage(table);
}

}  // namespace
}  // namespace installer
