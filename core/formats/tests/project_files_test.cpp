/*
 * Tests the small project files: the four-line project file, plain and marked lists, name-and-flag
 * dependency pairs, and free text files. Each writer is compared with exact CRLF bytes and each
 * reader with the writer's output. The reading limits are checked through the lines kept and the
 * cut count they report.
 */
#include <gtest/gtest.h>

#include "core/formats/numbers.h"
#include "core/formats/project_files.h"
#include "core/formats/tests/file_bytes.h"

namespace core {
namespace {

// Only the first line is read back, so extra lines are ignored and a lone line without a line end
// still gives the name. Empty bytes give nullopt. A break inside the name is removed when written,
// so the file stays four lines.
TEST(ProjectFile, FourLinesReadByTheFirst) {
  std::string bytes = formatProjectFile("My App");
  EXPECT_EQ(bytes, "My App\r\nNo Editions\r\nNo Versions\r\ndeployLocal\r\n");
  EXPECT_EQ(readProjectAppName(bytes), "My App");
  EXPECT_EQ(readProjectAppName(bytes + "more\r\n"), "My App");
  EXPECT_EQ(readProjectAppName("Name only"), "Name only");
  EXPECT_EQ(readProjectAppName(""), std::nullopt);
  EXPECT_EQ(formatProjectFile("Bad\r\nName"), "BadName\r\nNo Editions\r\nNo Versions\r\ndeployLocal\r\n");
}

// EmptyList decides only how an empty list is written: as nothing, or as one "<>" line. Items are
// written the same either way, with breaks inside an item removed. startsWithEmptyMarker is true
// only when the first line is exactly "<>", whatever follows it.
TEST(ListFiles, EmptyListsAreNoBytesOrTheMarker) {
  EXPECT_EQ(formatList({}, EmptyList::noBytes), "");
  EXPECT_EQ(formatList({}, EmptyList::marker), "<>\r\n");
  EXPECT_EQ(formatList({"HKCU\\Software\\A", "HKLM\\Software\\B"}, EmptyList::marker),
            "HKCU\\Software\\A\r\nHKLM\\Software\\B\r\n");
  EXPECT_EQ(formatList({"sub\\a.txt", "b\r\n.txt"}, EmptyList::noBytes), "sub\\a.txt\r\nb.txt\r\n");

  EXPECT_TRUE(startsWithEmptyMarker(readLines("<>\r\n", kEditorShortListLines).lines));
  EXPECT_TRUE(startsWithEmptyMarker(readLines("<>\r\nstill marked\r\n", kEditorShortListLines).lines));
  EXPECT_FALSE(startsWithEmptyMarker(readLines("", kEditorShortListLines).lines));
  EXPECT_FALSE(startsWithEmptyMarker(readLines("<> \r\n", kEditorShortListLines).lines));
  EXPECT_FALSE(startsWithEmptyMarker(readLines("a\r\n<>\r\n", kEditorShortListLines).lines));
}

// Each dependency takes two lines: its file name, then its flag padded as " 0 " or " 1 ".
// Formatting what was read reproduces the bytes exactly.
TEST(ListFiles, DependenciesArePairsOfNameAndPrintedFlag) {
  std::string bytes = formatDependencies({makeDependency("a.dll", false), makeDependency("b.ocx", true)});
  EXPECT_EQ(bytes, "a.dll\r\n 0 \r\nb.ocx\r\n 1 \r\n");
  test::writeSeed("dependencies.cfg", bytes);

  DependenciesRead read = readDependencies(bytes, kEditorDependencyPairs);
  ASSERT_EQ(read.dependencies.size(), 2u);
  EXPECT_EQ(read.dependencies[1].dependencyFile, "b.ocx");
  EXPECT_TRUE(isOn(read.dependencies[1].systemDependency));
  EXPECT_EQ(formatDependencies(read.dependencies), bytes);

  // Three lines: the second dependency has no flag and stays unselected.
  DependenciesRead odd = readDependencies("a.dll\r\n 1 \r\nb.dll\r\n", kEditorDependencyPairs);
  // The unpaired name still becomes a dependency, with an empty flag.
  ASSERT_EQ(odd.dependencies.size(), 2u);
  EXPECT_EQ(odd.dependencies[1].systemDependency, "");
  EXPECT_EQ(numericValue(odd.dependencies[1].systemDependency), 0.0);
}

// The installer's reader is given 103 pairs plus a lone name. It keeps 101 dependencies, d0.dll to
// d100.dll, so 101 is the most it keeps.
TEST(ListFiles, DependencyPairsBeyondTheLimitAreReported) {
  std::vector<Dependency> many;
  for (int i = 0; i < 103; ++i)
    many.push_back(makeDependency(std::string("d").append(std::to_string(i)).append(".dll"), i % 2 == 1));
  std::string bytes = formatDependencies(many) + "last.dll\r\n";
  DependenciesRead read = readDependencies(bytes, kInstallerDependencyPairs);
  ASSERT_EQ(read.dependencies.size(), 101u);
  EXPECT_EQ(read.dependencies[100].dependencyFile, "d100.dll");
  EXPECT_EQ(read.cut, 3u);  // two whole pairs and a name without its flag
}

// formatTextFile always appends one CRLF, so empty text becomes one empty line and text ending in
// a break gains an extra empty line. joinEditorText recovers the original text exactly, while
// joinInstallerText ends every line, including the last, with CRLF.
TEST(TextFiles, WritingAndBothJoins) {
  struct Case {
    std::string text;
    std::string bytes;
    std::string installerText;
  };
  const Case cases[] = {
      {"", "\r\n", "\r\n"},
      {"one", "one\r\n", "one\r\n"},
      {"one\r\ntwo", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"ends with a break\r\n", "ends with a break\r\n\r\n", "ends with a break\r\n\r\n"},
      {"\r\n\r\n", "\r\n\r\n\r\n", "\r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatTextFile(c.text), c.bytes) << c.text;
    std::vector<std::string> lines = readLines(c.bytes, kEditorTextLines).lines;
    EXPECT_EQ(joinEditorText(lines), c.text) << c.text;
    EXPECT_EQ(joinInstallerText(lines), c.installerText) << c.text;
  }
  // A bare LF and a bare CR are each written as CRLF.
  EXPECT_EQ(formatTextFile("bare\nfeed\rreturn"), "bare\r\nfeed\r\nreturn\r\n");
}

// The sixty lines are "1" to "60". The editor's reader stops at 51 lines and reports the other 9
// as cut, while the installer's page reader keeps only 16.
TEST(TextFiles, ReadersKeepTheirLineCounts) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text.append(i > 1 ? "\r\n" : "").append(std::to_string(i));
  std::string bytes = formatTextFile(text);
  test::writeSeed("license.txt", bytes);

  LinesRead editor = readLines(bytes, kEditorTextLines);
  EXPECT_EQ(editor.lines.size(), 51u);
  EXPECT_EQ(editor.cut, 9u);
  EXPECT_EQ(editor.lines.back(), "51");
  LinesRead intro = readLines(bytes, kInstallerPageTextLines);
  EXPECT_EQ(joinInstallerText(intro.lines).substr(0, 6), "1\r\n2\r\n");
  EXPECT_EQ(intro.lines.size(), 16u);
}

}  // namespace
}  // namespace core
