// The fitting rules on a font whose every letter is one pixel wide and whose ellipsis is "~".
#include "forms/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace forms {
namespace {

int oneEach(std::string_view text) { return static_cast<int>(text.size()); }

TEST(TextFit, ALineShowsWholeOrEndsInTheEllipsisWhereAPathKeepsItsLastFolder) {
  struct Case {
    std::string text;
    int width;
    std::string shown;
    bool cut;
  };
  const Case cases[] = {
      {"Northwind", 9, "Northwind", false},
      {"Northwind", 8, "Northwi~", true},
      {"Run Northwind Studio", 12, "Run Northwi~", true},
      // Spaces before the cut go, so the ellipsis follows the last letter.
      {"Run Northwind Studio", 15, "Run Northwind~", true},
      {"C:\\Program Files\\Northwind\\Studio", 20, "C:\\Program F~\\Studio", true},
      {"installed on: C:\\Apps\\Northwind Studio", 34, "installed on: C:~\\Northwind Studio", true},
      // A last folder wider than the room: the end goes, as for any text.
      {"C:\\A\\Northwind Studio", 8, "C:\\A\\No~", true},
      {"\\\\server", 5, "\\\\se~", true},
      // A drive's root followed by words is no folder to keep.
      {"Free on C:\\ after install: 46 GB", 20, "Free on C:\\ after i~", true},
      // Words before the path without room beside its last folder: the end goes.
      {"installed on: C:\\Apps\\Northwind Studio", 30, "installed on: C:\\Apps\\Northwi~", true},
      {"", 0, "", false},
  };
  for (const Case& c : cases) {
    const FittedText fitted = fitLine(c.text, c.width, oneEach, "~");
    EXPECT_EQ(fitted.shown, c.shown) << c.text;
    EXPECT_EQ(fitted.cut, c.cut) << c.text;
    EXPECT_LE(oneEach(fitted.shown), std::max(c.width, 1)) << c.text;
  }
}

TEST(TextFit, EachLineOfATextFitsAlone) {
  const FittedText fitted = fitLines("short\r\nmuch longer line\nok", 8, oneEach, "~");
  EXPECT_EQ(fitted.shown, "short\r\nmuch lo~\nok");
  EXPECT_TRUE(fitted.cut);
  EXPECT_FALSE(fitLines("a\r\nb", 1, oneEach, "~").cut);
}

TEST(TextFit, ABrokenTextKeepsTheLongestStartThatFitsWithTheEllipsis) {
  // A box of two lines of five letters, broken anywhere.
  const TextFits twoLinesOfFive = [](std::string_view text) { return text.size() <= 10; };
  EXPECT_EQ(fitBroken("0123456789", twoLinesOfFive, "~").shown, "0123456789");
  const FittedText fitted = fitBroken("0123 56789abc", twoLinesOfFive, "~");
  EXPECT_EQ(fitted.shown, "0123 5678~");
  EXPECT_TRUE(fitted.cut);
  EXPECT_EQ(fitBroken(
                "abc", [](std::string_view) { return false; }, "~")
                .shown,
            "~");
}

}  // namespace
}  // namespace forms
