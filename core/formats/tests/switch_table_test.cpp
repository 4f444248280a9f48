/*
 * Checks the switch-table helpers against one four-row table. typedSwitch splits a typed argument
 * into a name and an optional value, and findSwitch looks that name up in the table. choosersOf
 * lists the switches that choose given runs, and markdownSwitchTable renders a table as Markdown.
 * The rows mix run-choosing switches with value switches, and one value switch is bound to certain
 * runs through standsIn.
 */
#include "core/formats/switch_table.h"

#include <gtest/gtest.h>

#include <array>

namespace core {
namespace {

enum class Key { quiet, passive, folder, log };
// Runs are bit flags, so a set of runs is their OR; no row in kTable chooses kShown.
enum : Runs { kShown = 1, kQuiet = 2, kPassive = 4 };

// The folder row sets standsIn to kQuiet | kPassive, which the Markdown expects as "only with
// `/quiet` or `/passive`"; its meaning holds a line break that the expected cell shows as a space.
constexpr std::array<SwitchRow<Key>, 4> kTable{{
    {.key = Key::quiet, .name = "quiet", .chooses = kQuiet, .form = "/quiet", .meaning = "no window"},
    {.key = Key::passive, .name = "passive", .chooses = kPassive, .form = "/passive", .meaning = "progress only"},
    {.key = Key::folder,
     .name = "dir",
     .takesValue = true,
     .standsIn = kQuiet | kPassive,
     .form = "/dir:\"folder\"",
     .meaning = "the folder,\nprinted on two lines"},
    {.key = Key::log, .name = "log", .takesValue = true, .form = "/log:file", .meaning = "a log"},
}};

TEST(SwitchTable, ASwitchIsSplitAtItsFirstColonAndFoundInAnyCase) {
  // An absent value (nullopt) differs from an empty one: "/quiet:" gives "". "/dir:C:\x:y" keeps
  // the later colons in the value, so only the first colon splits. "/qu" and "/quieter" find no
  // row, so lookup needs the whole name, not a prefix.
  const struct Case {
    const char* typed;
    const char* name;
    std::optional<std::string_view> value;
    std::optional<Key> row;
  } cases[] = {
      {"/quiet", "quiet", std::nullopt, Key::quiet},
      {"/QuIeT", "QuIeT", std::nullopt, Key::quiet},
      {"/quiet:", "quiet", "", Key::quiet},
      {"/DIR:\"C:\\a b\"", "DIR", "\"C:\\a b\"", Key::folder},
      {"/dir:C:\\x:y", "dir", "C:\\x:y", Key::folder},
      {"/", "", std::nullopt, std::nullopt},
      {"/:x", "", "x", std::nullopt},
      {"/quieter", "quieter", std::nullopt, std::nullopt},
      {"/qu", "qu", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<TypedSwitch> typed = typedSwitch(c.typed);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->name, c.name);
    EXPECT_EQ(typed->value, c.value);
    const SwitchRow<Key>* row = findSwitch(kTable, typed->name);
    EXPECT_EQ(row ? std::optional(row->key) : std::nullopt, c.row);
  }
  // A switch must start with the slash itself: no slash, a dash, a quote or a leading blank all
  // give nothing.
  for (const char* notASwitch : {"", "quiet", "-quiet", "\"/quiet\"", " /quiet"})
    EXPECT_FALSE(typedSwitch(notASwitch)) << notASwitch;
}

TEST(SwitchTable, TheSwitchesThatChooseARunAreNamedInTheTablesOrder) {
  // Forms come in table order, joined by the separator; the optional fourth argument wraps each
  // form, and runs that no row chooses, such as kShown, give an empty text.
  EXPECT_EQ(choosersOf(kTable, kAnyRun, " or "), "/quiet or /passive");
  EXPECT_EQ(choosersOf(kTable, kQuiet | kPassive, " and ", "`"), "`/quiet` and `/passive`");
  EXPECT_EQ(choosersOf(kTable, kPassive, " or "), "/passive");
  EXPECT_EQ(choosersOf(kTable, kShown, " or "), "");
}

TEST(SwitchTable, TheMarkdownTableShowsTheRunsOnlyWhereASwitchIsBound) {
  // Each chooser's runs cell names the other choosers it cannot go with; a row without standsIn
  // reads "any run".
  EXPECT_EQ(markdownSwitchTable("switch", kTable),
            "| switch | runs | meaning |\n"
            "|---|---|---|\n"
            "| `/quiet` | not with `/passive` | no window |\n"
            "| `/passive` | not with `/quiet` | progress only |\n"
            "| `/dir:\"folder\"` | only with `/quiet` or `/passive` | the folder, printed on two lines |\n"
            "| `/log:file` | any run | a log |\n");
  // Here no row sets standsIn, even though "q" chooses a run.
  const std::array<SwitchRow<Key>, 2> free{{
      {.key = Key::quiet, .name = "q", .chooses = kQuiet, .form = "/q", .meaning = "quiet"},
      {.key = Key::log, .name = "log", .takesValue = true, .form = "/log:file", .meaning = "a log"},
  }};
  // With no bound switch the runs column is left out entirely, and the first argument becomes the
  // first header as given.
  EXPECT_EQ(markdownSwitchTable("`tool.exe` switch", free),
            "| `tool.exe` switch | meaning |\n"
            "|---|---|\n"
            "| `/q` | quiet |\n"
            "| `/log:file` | a log |\n");
}

}  // namespace
}  // namespace core
