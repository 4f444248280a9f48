#include "frontend/mainwindow/list_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(ListRules, OnlyTwoSpellingsOfOcxAreTicked) {
  const struct {
    const char* name;
    bool ticked;
  } cases[] = {{"Reg.OCX", true}, {"comctl32.ocx", true}, {"reg.Ocx", false}, {"a.dll", false},
               {"ocx", true},     {"oc", false},          {"", false},        {"bin\\x.ocx", true}};
  for (const auto& c : cases) EXPECT_EQ(ticksAsSystemDependency(c.name), c.ticked) << c.name;
}

TEST(ListRules, FontEntriesByTheirLastThreeCharacters) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {{"Arial.TTF", true}, {"b.fon", true}, {"x.otf", true}, {"old.FNT", true},
               {"c.woff", false},   {"ttf", true},   {"tf", false},   {"readme.txt", false}};
  for (const auto& c : cases) EXPECT_EQ(isFontEntry(c.name), c.listed) << c.name;
}

TEST(ListRules, WalkedPathsLoseEveryOccurrenceOfTheRoot) {
  EXPECT_EQ(relativeToRoot("C:\\p\\files\\data\\a.txt", "C:\\p\\files"), "data\\a.txt");
  EXPECT_EQ(relativeToRoot("C:\\p\\files", "C:\\p\\files"), "C:\\p\\files");
  EXPECT_EQ(relativeToRoot("C:\\p\\files\\C:\\p\\files\\x", "C:\\p\\files"), "x");
  // Exact and case-sensitive, as the walk spells the root.
  EXPECT_EQ(relativeToRoot("C:\\P\\FILES\\a", "C:\\p\\files"), "C:\\P\\FILES\\a");
}

TEST(ListRules, UninstallChoicesFollowWhatTheListsHold) {
  EXPECT_EQ(uninstallOptionStates(false, false), (UninstallOptionStates{false, false}));
  EXPECT_EQ(uninstallOptionStates(true, false), (UninstallOptionStates{false, true}));
  EXPECT_EQ(uninstallOptionStates(false, true), (UninstallOptionStates{true, false}));
  EXPECT_EQ(uninstallOptionStates(true, true), (UninstallOptionStates{true, true}));
}

TEST(ListRules, ProjectFilesCannotBeTheAnyFile) {
  for (const char* name : {"mainsettings.cfg", "MainSettings.CFG", "logo.png", "1.jpg", "Notes.qmproj", "files",
                           "packages", "slicense.txt", "registrylocations.cfg"}) {
    EXPECT_TRUE(isProjectFileName(name)) << name;
  }
  for (const char* name : {"readme.txt", "setup.exe", "logo2.png", "cfg", "files.txt"}) {
    EXPECT_FALSE(isProjectFileName(name)) << name;
  }
}

}  // namespace
}  // namespace frontend
