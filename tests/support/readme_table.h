// The tables of the repository's README, for the tests that hold them to the tables they are made
// from.
#pragma once

#include <string>

namespace velmora::test {

// The README's Markdown table with the same first line (its heading) as the table given: its lines
// up to the first that is no table row, each with its line break; empty when the README has none.
std::string readmeTableHeadedAs(const std::string& table);

// The message of a table that differs: what to paste in its place.
std::string readmeTableMessage(const std::string& table);

}  // namespace velmora::test
