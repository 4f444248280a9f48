/*
 * Finds the README's Markdown table whose heading line matches a given table's, and words the
 * failure message that shows the table to paste instead.
 */
#include "tests/support/readme_table.h"

#include <fstream>
#include <sstream>

#include "tests/support/test_paths.h"

namespace velmora::test {

std::string readmeTableHeadedAs(const std::string& table) {
  const std::string firstLine = table.substr(0, table.find('\n'));
  std::ifstream readme(joinPath(environment("VELMORA_SOURCE_DIR"), "README.md"));
  std::string found, line;
  while (std::getline(readme, line)) {
    // Lines are skipped until the heading matches; after that each line is kept until the first
    // one that is not a table row. A missing README reads nothing and gives an empty result.
    if (found.empty() && line != firstLine) continue;
    if (!line.starts_with('|')) break;
    found += line + "\n";
  }
  return found;
}

std::string readmeTableMessage(const std::string& table) {
  std::ostringstream message;
  message << "README.md shows the switches otherwise than the program's table; put in its place:\n" << table;
  return message.str();
}

}  // namespace velmora::test
