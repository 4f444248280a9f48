/*
 * Checks three main-window list rules: which dependency names get ticked as system files, which
 * two uninstall choices each pair of list states enables, and which names are reserved for project
 * files.
 */
#include "frontend/mainwindow/list_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Only an exact "OCX" or "ocx" ending ticks, so "reg.Ocx" stays unticked while a bare "ocx" and a
// path ending in ".ocx" tick.
TEST(ListRules, OnlyTwoSpellingsOfOcxAreTicked) {
  const struct {
    const char* name;
    bool ticked;
  } cases[] = {{"Reg.OCX", true}, {"comctl32.ocx", true}, {"reg.Ocx", false}, {"a.dll", false},
               {"ocx", true},     {"oc", false},          {"", false},        {"bin\\x.ocx", true}};
  for (const auto& c : cases) EXPECT_EQ(ticksAsSystemDependency(c.name), c.ticked) << c.name;
}

TEST(ListRules, UninstallChoicesFollowWhatTheListsHold) {
  EXPECT_EQ(uninstallOptionStates(false, false), (UninstallOptionStates{false, false}));
  EXPECT_EQ(uninstallOptionStates(true, false), (UninstallOptionStates{false, true}));
  EXPECT_EQ(uninstallOptionStates(false, true), (UninstallOptionStates{true, false}));
  EXPECT_EQ(uninstallOptionStates(true, true), (UninstallOptionStates{true, true}));
}

// Reserved names match in any letter case and with trailing dots or spaces, but not with another
// extension or extra characters.
TEST(ListRules, ProjectFilesCannotBeTheAnyFile) {
  for (const char* name : {"mainsettings.cfg", "MainSettings.CFG", "logo.png", "1.jpg", "Notes.qmproj", "files",
                           "packages", "slicense.txt", "registrylocations.cfg", "logo.png.", "Files ", "intro.cfg. "}) {
    EXPECT_TRUE(isProjectFileName(name)) << name;
  }
  for (const char* name : {"readme.txt", "setup.exe", "logo2.png", "cfg", "files.txt"}) {
    EXPECT_FALSE(isProjectFileName(name)) << name;
  }
}

}  // namespace
}  // namespace frontend
