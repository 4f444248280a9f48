/*
 * Pins down the shared line and number helpers. The line reader handles all three line ends and
 * keeps up to a limit, counting what it drops. Lines are written with CRLF, and singleLine strips
 * breaks. Numbers print with a space on each side, and parsing is strict and decimal. A flag is on
 * only at 1, check states are 0 to 2, and decimal text rounds halves to even with a chosen
 * separator.
 */
#include <gtest/gtest.h>

#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"

namespace core {
namespace {

TEST(TextLines, LinesEndAtCrLfCrOrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A lone CR followed by CRLF ends two lines, so an empty line lies between a and b.
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a last line without its line end
      {"a\r\n\r\n", {"a", ""}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {" 1 \r\n", {" 1 "}},  // nothing trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(readLines(c.bytes, 100).lines, c.lines) << c.bytes;
}

TEST(TextLines, LinesBeyondTheLimitAreCountedNotKept) {
  LinesRead read = readLines("1\r\n2\r\n3\r\n4\r\n5", 2);
  EXPECT_EQ(read.lines, (std::vector<std::string>{"1", "2"}));
  // cut counts the lines dropped past the limit: five lines with a limit of 2 drop 3.
  EXPECT_EQ(read.cut, 3u);
  EXPECT_EQ(readLines("1\r\n2\r\n", 2).cut, 0u);
  EXPECT_EQ(readLines("1\r\n", 0).cut, 1u);
}

TEST(TextLines, WritingEndsEveryLineAndDropsBreaksInsideValues) {
  EXPECT_EQ(writeLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(writeLines({}), "");
  // singleLine removes every CR and LF inside the value.
  EXPECT_EQ(singleLine("a\r\nb\rc\nd"), "abcd");
}

TEST(Numbers, PrintedNumbersHaveASpaceOnEachSide) {
  EXPECT_EQ(printedNumber(0), " 0 ");
  EXPECT_EQ(printedNumber(1), " 1 ");
  EXPECT_EQ(printedNumber(12345), " 12345 ");
}

TEST(Numbers, ParseAcceptsDecimalNumbersBetweenBlanks) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Blanks around the number, a sign, and a missing integer or fraction part are accepted. Hex,
  // inf, nan, a comma, a bare dot or sign, and an exponent without digits are refused.
  const Case cases[] = {
      {" 1 ", 1.0},   {"1", 1.0},    {"\t2\t", 2.0}, {"-3", -3.0}, {"+4", 4.0}, {"1.5", 1.5}, {".5", 0.5}, {"5.", 5.0},
      {"1e2", 100.0}, {"2E-1", 0.2}, {"", {}},       {"   ", {}},  {"abc", {}}, {"1a", {}},   {"1 2", {}}, {".", {}},
      {"-", {}},      {"1e", {}},    {"0x10", {}},   {"inf", {}},  {"nan", {}}, {"1,5", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, InstallerFlagsAreOnOnlyAtOne) {
  EXPECT_TRUE(isOn(" 1 "));
  // "1.0" counts as on because its value is 1, while 1.5, 2 and -1 are off. numericValue gives 0
  // for text that is not a number.
  EXPECT_TRUE(isOn("1.0"));
  for (const char* off : {" 0 ", " 2 ", "", "x", "1.5", "-1"}) EXPECT_FALSE(isOn(off)) << off;
  EXPECT_EQ(numericValue("not a number"), 0.0);
  EXPECT_EQ(numericValue(" 4096 "), 4096.0);
}

TEST(Numbers, CheckStatesAreZeroOneOrTwo) {
  // 2.5 rounds to even 2, but 3.5 rounds to 4, which is outside 0 to 2. integerPart cuts 2.9 to 2.
  // A negative value and 1e300 give no state.
  EXPECT_EQ(checkState(" 2 ", FlagRounding::nearest), 2);
  EXPECT_EQ(checkState("2.9", FlagRounding::integerPart), 2);
  EXPECT_EQ(checkState("2.5", FlagRounding::nearest), 2);
  EXPECT_EQ(checkState("3.5", FlagRounding::nearest), std::nullopt);
  EXPECT_EQ(checkState("-0.1", FlagRounding::integerPart), std::nullopt);
  EXPECT_EQ(checkState("1e300", FlagRounding::nearest), std::nullopt);
}

TEST(Numbers, DecimalTextRoundsHalvesToEvenInTheLocaleForm) {
  struct Case {
    double value;
    int decimals;
    const char* separator;
    std::string expected;
  };
  // Halves go to even: 0.125 gives 0.12, 0.375 gives 0.38, 2.25 gives 2.2 and 2.5 gives 2.
  // Trailing zeros are dropped (3.0 gives "3"), and -0.0001 gives "0" without a minus sign.
  const Case cases[] = {
      {2.5, 2, ".", "2.5"},      {0.125, 2, ".", "0.12"},       {0.375, 2, ",", "0,38"}, {3.0, 3, ".", "3"},
      {0.0625, 3, ".", "0.062"}, {1.0005, 3, ",", "1"},         {2.25, 1, ".", "2.2"},   {2.5, 0, ".", "2"},
      {-0.0001, 3, ".", "0"},    {123.4567, 3, ",", "123,457"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimalText(c.value, c.decimals, c.separator), c.expected) << c.value;
}

}  // namespace
}  // namespace core
