// A program's switches as one table: each switch's name, whether it takes a value, the runs it
// stands in and what it means. The program reads, refuses and shows its switches from its table.
#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_names.h"

namespace core {

// The runs a program's command line can ask for, one bit each, named by the program (with pages,
// quiet, passive). The run that no switch chooses is the one a bare command line starts.
using Runs = unsigned;
inline constexpr Runs kAnyRun = ~0u;

// The pieces the templates below share.
std::string joinedWith(const std::vector<std::string>& texts, std::string_view joint);
struct MarkdownSwitch {
  std::string_view form;
  std::string runs;
  std::string_view meaning;
};
std::string markdownTable(std::string_view switchHeading, const std::vector<MarkdownSwitch>& rows);

template <typename Key>
struct SwitchRow {
  Key key;
  std::string_view name;     // after the "/", in lower case; typed in any letter case
  bool takesValue = false;   // written "/name:value"
  Runs standsIn = kAnyRun;   // the runs it may be given to
  Runs chooses = 0;          // the run it asks for; a run is one, so two such switches are refused
  std::string_view form;     // as a person writes it, value and all: /dir:"folder"
  std::string_view meaning;  // what it does; a line break where the program prints it on two lines
};

// A switch as typed: the letters between its "/" and its first colon, and all after the colon.
struct TypedSwitch {
  std::string_view name;
  std::optional<std::string_view> value;
};

// Nothing for what does not start with "/".
std::optional<TypedSwitch> typedSwitch(std::string_view text);

// The row of the switch typed with that name, in any letter case; null for an unknown one.
template <typename Table>
const std::ranges::range_value_t<Table>* findSwitch(const Table& table, std::string_view typedName) {
  for (const auto& row : table)
    if (equalsIgnoringCase(row.name, typedName)) return &row;
  return nullptr;
}

// "/quiet": the switch's name as a refusal writes it.
template <typename Key>
std::string slashName(const SwitchRow<Key>& row) {
  // not a path join: `"/" + std::string(row.name)` a switch's mark before its name
  return "/" + std::string(row.name);
}

// "/quiet or /passive": the switches that choose one of the runs, in the table's order, each
// between the marks.
template <typename Table>
std::string choosersOf(const Table& table, Runs runs, std::string_view joint, std::string_view mark = "") {
  std::vector<std::string> names;
  for (const auto& row : table)
    if (row.chooses & runs) names.push_back(std::string(mark) + slashName(row) + std::string(mark));
  return joinedWith(names, joint);
}

// The table as the README shows it, a Markdown table with one row per switch: its form, the runs
// it stands in (a column only where some switch does not stand in every run) and its meaning.
template <typename Table>
std::string markdownSwitchTable(std::string_view switchHeading, const Table& table) {
  std::vector<MarkdownSwitch> rows;
  for (const auto& row : table) {
    const std::string others = choosersOf(table, ~row.chooses, " or ", "`");
    std::string runs = "any run";
    if (row.chooses && !others.empty()) runs = "not with " + others;
    if (!row.chooses && row.standsIn != kAnyRun) runs = "only with " + choosersOf(table, row.standsIn, " or ", "`");
    rows.push_back({row.form, std::move(runs), row.meaning});
  }
  return markdownTable(switchHeading, rows);
}

}  // namespace core
