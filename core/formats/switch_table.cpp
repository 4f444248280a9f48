/*
 * Parses a typed switch and builds the Markdown table that markdownSwitchTable fills from its
 * rows.
 */
#include "core/formats/switch_table.h"

#include <algorithm>

namespace core {
namespace {

// A meaning the program prints on two lines reads as one sentence in a table cell.
std::string oneLine(std::string_view text) {
  std::string line(text);
  // Only LF is replaced, so "Installs quietly\nwith no pages" becomes one sentence.
  for (char& c : line)
    if (c == '\n') c = ' ';
  return line;
}

}  // namespace

std::optional<TypedSwitch> typedSwitch(std::string_view text) {
  if (!text.starts_with('/')) return std::nullopt;
  // The text splits at the first colon, so "/dir:C:\x" gives name "dir" and value "C:\x". "/x:"
  // gives an empty value, which differs from "/x" with no value.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return TypedSwitch{.name = text.substr(1), .value = std::nullopt};
  return TypedSwitch{.name = text.substr(1, colon - 1), .value = text.substr(colon + 1)};
}

std::string joinedWith(const std::vector<std::string>& texts, std::string_view joint) {
  std::string joined;
  // The joint goes between texts: {"a", "b"} with " or " gives "a or b".
  for (const std::string& text : texts) joined += (joined.empty() ? "" : std::string(joint)) + text;
  return joined;
}

std::string markdownTable(std::string_view switchHeading, const std::vector<MarkdownSwitch>& rows) {
  // The runs column appears only when some row says more than "any run"; otherwise the table has
  // two columns.
  const bool runsShown =
      std::any_of(rows.begin(), rows.end(), [](const MarkdownSwitch& row) { return row.runs != "any run"; });
  std::string table = "| " + std::string(switchHeading) + (runsShown ? " | runs" : "") + " | meaning |\n";
  table += runsShown ? "|---|---|---|\n" : "|---|---|\n";
  // The form is wrapped in backticks so it shows as code.
  for (const MarkdownSwitch& row : rows)
    table +=
        "| `" + std::string(row.form) + "` | " + (runsShown ? row.runs + " | " : "") + oneLine(row.meaning) + " |\n";
  return table;
}

}  // namespace core
