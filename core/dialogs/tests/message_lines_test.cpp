// Long words of a message broken into lines, on a font whose every letter is one pixel wide.
#include "core/dialogs/message_lines.h"

#include <gtest/gtest.h>

namespace core {
namespace {

int oneEach(std::string_view text) { return static_cast<int>(text.size()); }

TEST(MessageLines, AWordWiderThanTheBoxBreaksAfterABackslashOrWhereTheWidthEnds) {
  struct Case {
    std::string text;
    int width;
    std::string broken;
  };
  const Case cases[] = {
      {"Short words stay as they are.", 6, "Short words stay as they are."},
      {"Folder C:\\Apps\\Northwind\\Studio is refused.", 12, "Folder C:\\Apps\\\nNorthwind\\\nStudio is refused."},
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      // A backslash at a piece's start is no break: the piece would be empty.
      {"\\abcdef", 3, "\\ab\ncde\nf"},
      {"line one\r\nC:\\Northwind", 5, "line one\r\nC:\\\nNorth\nwind"},
  };
  for (const Case& c : cases) {
    const std::string broken = breakLongWords(c.text, c.width, oneEach);
    EXPECT_EQ(broken, c.broken) << c.text;
  }
}

}  // namespace
}  // namespace core
