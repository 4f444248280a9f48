/*
 * Checks how the engine's list readers turn package list bytes into entries. Dependencies are read
 * as pairs of a name and a flag. Each list has a cap, and the number of entries cut beyond it is
 * counted. An empty line voids the folder list, and a "<>" marker marks a list as skipped. The
 * last server-side product code is found in an MSI log, whether the log is narrow or UTF-16.
 */
#include "installer/engine_lists.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

// Builds count lines f0, f1, …, each ending in CRLF, so the entry at index i reads "f" followed by
// i.
std::string numberedLines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += 'f';
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

TEST(EngineLists, DependenciesArePairsWithTheirSystemFlag) {
  struct Case {
    std::string bytes;
    std::vector<Dependency> expected;
  };
  // Lines alternate between a name and its flag. Only a flag of 1, blanks aside, is true, so 2
  // gives false. A last name with no flag line after it also gets false.
  const Case cases[] = {
      {"", {}},
      {"a.dll\r\n 1 \r\nb.ocx\r\n0\r\n", {{"a.dll", true}, {"b.ocx", false}}},
      {"a.dll\r\n2\r\n", {{"a.dll", false}}},
      {"a.dll\r\n1\r\nlast.dll\r\n", {{"a.dll", true}, {"last.dll", false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(readDependencies(c.bytes).entries, c.expected) << c.bytes;
}

TEST(EngineLists, ListsBeyondTheirLimitsAreCutAndCounted) {
  std::string pairs;
  // There are 103 pairs and 2 are cut, so kMaxDependencies is 101.
  for (int i = 0; i < 103; ++i) pairs += "d.dll\r\n1\r\n";
  const core::ListRead<Dependency> dependencies = readDependencies(pairs);
  EXPECT_EQ(dependencies.entries.size(), kMaxDependencies);
  EXPECT_EQ(dependencies.cut, 2u);

  const core::ListRead<std::string> files = core::readFileList(numberedLines(kMaxListEntries + 3));
  EXPECT_EQ(files.entries.size(), kMaxListEntries);
  EXPECT_EQ(files.cut, 3u);
  // The first entry is f0, so a last kept entry of f32746 means kMaxListEntries is 32747.
  EXPECT_EQ(files.entries.back(), "f32746");

  // 60 MSI lines with 9 cut keep 51, and 102 font lines with 1 cut keep 101.
  EXPECT_EQ(core::readMsiList(numberedLines(60)).cut, 9u);
  EXPECT_EQ(core::readExecutableList(numberedLines(7)).list.entries.size(), kMaxExecutables);
  EXPECT_EQ(core::readFontList(numberedLines(102)).list.cut, 1u);
}

TEST(EngineLists, AnEmptyLineEndsTheFolderListWithNoFolderCreated) {
  const core::FolderList whole = core::readFolderList("data\r\ndata\\sub\r\n");
  EXPECT_EQ(whole.list.entries, (std::vector<std::string>{"data", "data\\sub"}));
  EXPECT_FALSE(whole.endedEarly);
  EXPECT_EQ(whole.linesRead, 2u);

  // The empty line throws away the "data" entry already read. linesRead counts that line as the
  // second one consumed, and "later" is never read.
  const core::FolderList ended = core::readFolderList("data\r\n\r\nlater\r\n");
  EXPECT_TRUE(ended.endedEarly);
  EXPECT_TRUE(ended.list.entries.empty());
  EXPECT_EQ(ended.linesRead, 2u);

  EXPECT_TRUE(core::readFolderList("").list.entries.empty());
  EXPECT_FALSE(core::readFolderList("").endedEarly);
}

TEST(EngineLists, EmptyMarkersOfEachList) {
  struct Case {
    std::string bytes;
    bool fontsSkipped;
    std::size_t fonts;
    std::size_t msi;
    bool executablesSkipped;
  };
  // "<>" on the first line marks the font and executable lists as skipped, but the MSI list keeps
  // it as an ordinary entry. An empty first line ends the MSI list with nothing, yet the font list
  // counts it as an entry. After another first line, "<>" is just an entry.
  const Case cases[] = {
      {"", false, 0, 0, false},
      {"<>\r\n", true, 0, 1, true},
      {"\r\nx\r\n", false, 2, 0, false},
      {"a\r\n<>\r\n", false, 2, 2, false},
  };
  for (const Case& c : cases) {
    const core::FontList fonts = core::readFontList(c.bytes);
    EXPECT_EQ(fonts.skipped, c.fontsSkipped) << c.bytes;
    EXPECT_EQ(fonts.list.entries.size(), c.fonts) << c.bytes;
    EXPECT_EQ(core::readMsiList(c.bytes).entries.size(), c.msi) << c.bytes;
    EXPECT_EQ(core::readExecutableList(c.bytes).skipped, c.executablesSkipped) << c.bytes;
  }
  EXPECT_EQ(core::readMsiList("<>\r\n").entries.front(), "<>");
}

TEST(EngineLists, TheLastProductCodeOfTheLogWins) {
  struct Case {
    std::string log;
    std::string expected;
  };
  const std::string longCode(300, 'C');
  // A line counts only if Property(S) starts at its first column. The last such line wins, and a
  // lone LF also ends a line. A value longer than kMaxProductCodeLength is cut to that length.
  const Case cases[] = {
      {"", ""},
      {"MSI (s) starting\r\nProperty(S): ProductName = x\r\n", ""},
      {"Property(S): ProductCode = {AAA}\r\nother\r\nProperty(S): ProductCode = {BBB}\r\n", "{BBB}"},
      {"Property(C): ProductCode = {CCC}\r\n", ""},
      {" Property(S): ProductCode = {DDD}\r\n", ""},
      {"Property(S): ProductCode = " + longCode + "\n", longCode.substr(0, kMaxProductCodeLength)},
  };
  for (const Case& c : cases) EXPECT_EQ(productCodeFromLog(c.log), c.expected) << c.log;
}

TEST(EngineLists, AUtf16LogIsReadToo) {
  const std::string text = "x\r\nProperty(S): ProductCode = {EEE}\r\n";
  // FF FE is the little-endian UTF-16 byte order mark. Each ASCII character then becomes itself
  // followed by a zero byte.
  std::string wide = "\xFF\xFE";
  for (char c : text) wide += std::string{c, '\0'};
  EXPECT_EQ(productCodeFromLog(wide), "{EEE}");
}

}  // namespace
}  // namespace installer
