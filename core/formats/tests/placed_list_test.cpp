#include "core/formats/placed_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/services/path.h"

namespace core {
namespace {

Path at(std::string_view text) { return *Path::from(text); }

std::vector<std::string> textsOf(const std::vector<Path>& paths) {
  std::vector<std::string> texts;
  for (const Path& path : paths) texts.push_back(path.text());
  return texts;
}

TEST(PlacedList, FoldersEndInABackslashAndEachPathIsWrittenOnce) {
  PlacedList placed;
  placed.addFolder(at("C:\\Apps\\Notes"));
  placed.addFile(at("C:\\Apps\\Notes\\notes.exe"));
  placed.addFile(at("c:\\apps\\notes\\NOTES.EXE"));
  placed.addFolder(at("C:\\Apps\\Notes\\\\"));
  EXPECT_EQ(placed.text(), "C:\\Apps\\Notes\\\r\nC:\\Apps\\Notes\\notes.exe\r\n");

  const PlacedList read = PlacedList::read("C:\\Apps\\\r\n\r\nC:\\Apps\\a.txt\r\nC:\\Apps\\Sub\\\r\n");
  EXPECT_TRUE(read.createdFolder(at("c:\\apps")));
  EXPECT_TRUE(read.createdFolder(at("C:\\Apps\\")));
  EXPECT_FALSE(read.createdFolder(at("C:\\Apps\\a.txt"))) << "a file is no folder";
  PlacedList merged = read;
  merged.add(placed);
  EXPECT_EQ(merged.text(),
            "C:\\Apps\\\r\nC:\\Apps\\Sub\\\r\nC:\\Apps\\Notes\\\r\nC:\\Apps\\a.txt\r\n"
            "C:\\Apps\\Notes\\notes.exe\r\n");
}

// An install stopped while it appended to its journal may leave a line cut short, which could name a
// shorter path than the one meant (a folder of the user's for a file in it): it is passed over.
TEST(PlacedList, ALastLineWithoutItsLineEndIsPassedOver) {
  const struct {
    const char* bytes;
    const char* read;
  } cases[] = {
      {"C:\\Apps\\a.txt\r\nC:\\Users\\u\\Desktop", "C:\\Apps\\a.txt\r\n"},
      {"C:\\Apps\\a.txt\r\nC:\\Users\\u\\Desktop\r", "C:\\Apps\\a.txt\r\n"},
      {"C:\\Apps\\a.txt\r\nC:\\Apps\\b.txt\r\n", "C:\\Apps\\a.txt\r\nC:\\Apps\\b.txt\r\n"},
      {"C:\\Apps", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlacedList::read(c.bytes).text(), c.read) << c.bytes;
}

TEST(PlacedList, WhatLiesBelowAFolderNameByName) {
  const PlacedList placed = PlacedList::read(
      "C:\\Apps\\\r\nC:\\Apps\\A\\\r\nC:\\Apps\\A\\B\\\r\nC:\\Apps2\\x.txt\r\nC:\\Apps\\A\\B\\y.txt\r\n"
      "C:\\Apps\\..\\Windows\\z.dll\r\n\\\\server\\share\\Apps\\w.txt\r\n");
  EXPECT_EQ(textsOf(placed.filesBelow(at("c:\\apps"))), std::vector<std::string>{"C:\\Apps\\A\\B\\y.txt"});
  EXPECT_EQ(textsOf(placed.foldersBelow(at("C:\\Apps\\"))),
            (std::vector<std::string>{"C:\\Apps\\A\\B", "C:\\Apps\\A"}));
  EXPECT_TRUE(placed.holdsAnythingBelow(at("C:\\Apps\\A\\B")));
  EXPECT_FALSE(placed.holdsAnythingBelow(at("C:\\Apps2\\x.txt")));
  // A step up names the folder Windows opens: never one below the folder it climbs out of.
  EXPECT_EQ(textsOf(placed.filesBelow(at("C:\\Windows"))), std::vector<std::string>{"C:\\Windows\\z.dll"});
}

TEST(PlacedList, ARecordWithDoubledOrTrailingSeparatorsNamesWhatItPlaced) {
  const PlacedList placed =
      PlacedList::read("C:\\apps\\\\X\\\\\r\nC:\\apps\\X\\\\app.exe\r\nC:/apps/X/data//b.txt\r\n");
  EXPECT_TRUE(placed.createdFolder(at("C:\\apps\\X")));
  EXPECT_EQ(textsOf(placed.filesBelow(at("C:\\apps\\X"))),
            (std::vector<std::string>{"C:\\apps\\X\\app.exe", "C:\\apps\\X\\data\\b.txt"}));
  EXPECT_EQ(placed.text(), "C:\\apps\\X\\\r\nC:\\apps\\X\\app.exe\r\nC:\\apps\\X\\data\\b.txt\r\n");
}

// The uninstaller judges each line where it uses it; a record is written back as it was read, so an
// update neither drops nor rewrites a line it cannot read as a path.
TEST(PlacedList, ALineThatIsNoPathIsKeptAsWritten) {
  const std::string bytes = "C:\\Apps\\\r\napps\\sub\\\r\napps\\x.txt\r\nCON\r\n\\\\server\r\nC:\\Apps\\a.txt\r\n";
  PlacedList merged;
  merged.add(PlacedList::read(bytes));
  EXPECT_EQ(merged.text(), bytes);
  EXPECT_EQ(merged.files(), (std::vector<std::string>{"apps\\x.txt", "CON", "\\\\server", "C:\\Apps\\a.txt"}));
  EXPECT_EQ(textsOf(merged.filesBelow(at("C:\\"))), std::vector<std::string>{"C:\\Apps\\a.txt"});
}

}  // namespace
}  // namespace core
