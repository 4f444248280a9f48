// The programs that block the installation, by whole process names in any case,
// and what the welcome page shows while one of them runs.
#include "installer/blocking_processes.h"

#include <gtest/gtest.h>

#include "installer/tests/fake_installer.h"

namespace installer {
namespace {

// Each case compares a wanted and a running process name, and the cases show whole names compared
// in any case. "myuninstall.exe" and a trailing space do not match, a wanted name with a folder
// does not match the bare running name, and two empty names match.
TEST(ProcessNames, WholeNamesOfEqualLengthInAnyCase) {
  struct Case {
    const char* wanted;
    const char* running;
    bool matches;
  };
  const Case cases[] = {
      {"uninstall.exe", "UNINSTALL.EXE", true}, {"uninstall.exe", "myuninstall.exe", false},
      {"Tool.exe", "tool.EXE", true},           {"uninstall.exe", "uninstall.exe ", false},
      {"bin\\app.exe", "app.exe", false},       {"", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(processNameMatches(c.wanted, c.running), c.matches) << c.wanted << " / " << c.running;
}

// Settings for an application named Tool at version 1.0. The update mode defaults to "s", and the
// unattended-update test passes "i".
core::InstallerSettings tool(const char* mainExecutable, const char* updateMode = "s") {
  core::InstallerSettings settings;
  settings.appName = "Tool";
  settings.appVersion = "1.0";
  settings.mainExecutable = mainExecutable;
  settings.updateMode = updateMode;
  return settings;
}

// Each case starts from a fresh fake machine and page. GetProcesses returns true only when nothing
// blocks. When both programs run, the uninstaller's notice wins. Only the application's notice
// turns the notice red.
TEST(BlockingProcesses, TheUninstallerBlocksFirstThenTheApplication) {
  struct Case {
    std::set<std::string> running;
    const char* mainExecutable;
    bool blocked;
    std::string notice;
    Rgb colour;
  };
  // A colour that no notice sets, so a case can tell whether its notice colour was changed.
  const Rgb untouched{1, 2, 3};
  const Case cases[] = {
      {{"UNINSTALL.EXE"}, "Tool.exe", true, "Close uninstaller before (re)installing.", untouched},
      {{"tool.exe"}, "Tool.exe", true, "Close Tool before installing/updating/repairing.", {255, 0, 0}},
      {{"tool.exe", "uninstall.exe"}, "Tool.exe", true, "Close uninstaller before (re)installing.", untouched},
      {{"myuninstall.exe", "xTool.exe"}, "Tool.exe", false, "", untouched},
      {{"app.exe"}, "bin\\app.exe", false, "", untouched},
  };
  for (const Case& c : cases) {
    test::FakeMachine machine;
    machine.runningProcesses = c.running;
    test::RecordingPage page;
    page.noticeColour = untouched;
    EXPECT_EQ(GetProcesses(tool(c.mainExecutable), machine, machine, page), !c.blocked) << c.notice;
    EXPECT_EQ(page.notice, c.notice);
    EXPECT_EQ(page.noticeVisible, c.blocked);
    EXPECT_EQ(page.noticeColour, c.colour);
    EXPECT_EQ(page.pathEnabled, !c.blocked);
    EXPECT_EQ(page.browseEnabled, !c.blocked);
    EXPECT_EQ(page.actionEnabled, !c.blocked);
    EXPECT_FALSE(page.closed);
  }
}

// A main executable that is empty or only spaces leaves "uninstall.exe" as the one process
// queried.
TEST(BlockingProcesses, ABlankMainExecutableIsNotLookedFor) {
  for (const char* blank : {"", "   "}) {
    test::FakeMachine machine;
    test::RecordingPage page;
    EXPECT_TRUE(GetProcesses(tool(blank), machine, machine, page));
    EXPECT_EQ(machine.processQueries, std::vector<std::string>{"uninstall.exe"});
  }
}

// With nothing running, the check goes on to choose the install kind. An entry at the same version
// 1.0, with an install location that exists, sets the action to "Repair".
TEST(BlockingProcesses, NothingBlockingRunsTheInstallKindDecision) {
  test::FakeMachine machine;
  machine.entry.installLocation = "C:\\Apps\\Tool";
  machine.entry.installLocationExists = true;
  machine.entry.displayVersion = "1.0";
  test::RecordingPage page;
  page.setBrowseEnabled(false);
  EXPECT_TRUE(GetProcesses(tool("Tool.exe"), machine, machine, page));
  EXPECT_EQ(page.action, "Repair");
  EXPECT_FALSE(page.browseEnabled);  // enabled by the check, disabled again by the repair
}

// With update mode "i" and the application running, GetProcesses returns false and closes the page
// instead of leaving it open.
TEST(BlockingProcesses, ABlockedUnattendedUpdateClosesTheWindow) {
  test::FakeMachine machine;
  machine.runningProcesses = {"Tool.exe"};
  test::RecordingPage page;
  EXPECT_FALSE(GetProcesses(tool("Tool.exe", "i"), machine, machine, page));
  EXPECT_TRUE(page.closed);
}

}  // namespace
}  // namespace installer
