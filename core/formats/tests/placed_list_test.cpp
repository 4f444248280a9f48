#include "core/formats/placed_list.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(PlacedList, FoldersEndInABackslashAndEachPathIsWrittenOnce) {
  PlacedList placed;
  placed.addFolder("C:\\Apps\\Notes");
  placed.addFile("C:\\Apps\\Notes\\notes.exe");
  placed.addFile("c:\\apps\\notes\\NOTES.EXE");
  placed.addFolder("C:\\Apps\\Notes\\\\");
  EXPECT_EQ(placed.text(), "C:\\Apps\\Notes\\\r\nC:\\Apps\\Notes\\notes.exe\r\n");

  const PlacedList read = PlacedList::read("C:\\Apps\\\r\n\r\nC:\\Apps\\a.txt\r\nC:\\Apps\\Sub\\\r\n");
  EXPECT_TRUE(read.createdFolder("c:\\apps"));
  EXPECT_TRUE(read.createdFolder("C:\\Apps\\"));
  EXPECT_FALSE(read.createdFolder("C:\\Apps\\a.txt")) << "a file is no folder";
  PlacedList merged = read;
  merged.add(placed);
  EXPECT_EQ(merged.text(),
            "C:\\Apps\\\r\nC:\\Apps\\Sub\\\r\nC:\\Apps\\Notes\\\r\nC:\\Apps\\a.txt\r\n"
            "C:\\Apps\\Notes\\notes.exe\r\n");
}

TEST(PlacedList, WhatLiesBelowAFolderNameByName) {
  const PlacedList placed = PlacedList::read(
      "C:\\Apps\\\r\nC:\\Apps\\A\\\r\nC:\\Apps\\A\\B\\\r\nC:\\Apps2\\x.txt\r\nC:\\Apps\\A\\B\\y.txt\r\n"
      "C:\\Apps\\..\\Windows\\z.dll\r\n\\\\server\\share\\Apps\\w.txt\r\n");
  EXPECT_EQ(placed.filesBelow("c:\\apps"), std::vector<std::string>{"C:\\Apps\\A\\B\\y.txt"});
  EXPECT_EQ(placed.foldersBelow("C:\\Apps\\"), (std::vector<std::string>{"C:\\Apps\\A\\B", "C:\\Apps\\A"}));
  EXPECT_TRUE(placed.holdsAnythingBelow("C:\\Apps\\A\\B"));
  EXPECT_FALSE(placed.holdsAnythingBelow("C:\\Apps2\\x.txt"));
  // A step up names the folder Windows opens: never one below the folder it climbs out of.
  EXPECT_EQ(placed.filesBelow("C:\\Windows"), std::vector<std::string>{"C:\\Windows\\z.dll"});
}

TEST(PlacedList, ARecordWithDoubledOrTrailingSeparatorsNamesWhatItPlaced) {
  const PlacedList placed =
      PlacedList::read("C:\\apps\\\\X\\\\\r\nC:\\apps\\X\\\\app.exe\r\nC:/apps/X/data//b.txt\r\n");
  EXPECT_TRUE(placed.createdFolder("C:\\apps\\X"));
  EXPECT_EQ(placed.filesBelow("C:\\apps\\X"),
            (std::vector<std::string>{"C:\\apps\\X\\app.exe", "C:\\apps\\X\\data\\b.txt"}));
  EXPECT_EQ(placed.text(), "C:\\apps\\X\\\r\nC:\\apps\\X\\app.exe\r\nC:\\apps\\X\\data\\b.txt\r\n");
}

}  // namespace
}  // namespace core
