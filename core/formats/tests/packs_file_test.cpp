/*
 * Exercises the pack list reader and writer. Records built by pack are formatted as seven CRLF
 * lines each, read back, and compared field by field and byte for byte. The tests fix which names
 * count as a pack name. The install flag is judged by its exact text, while numericValue parses
 * the same field as a number. Line breaks inside a field are stripped so later records keep their
 * place, and a cut-short last record or records past kMaxPackRecords are reported through the
 * read's cut count.
 */
#include <gtest/gtest.h>

#include "core/formats/numbers.h"
#include "core/formats/packs_file.h"
#include "core/formats/tests/file_bytes.h"

namespace core {
namespace {

// The location is "<>\\" followed by the name and the size is "2048". The two chosen flags come
// from packFlag, and the seventh field is always packFlag(true).
PackRecord pack(const std::string& name, bool install, bool required) {
  return {name, "<>\\" + name, "The " + name + " pack", packFlag(install), packFlag(required), "2048", packFlag(true)};
}

// Spaces, inner dots, a trailing dot and doubled dots are accepted. Empty or blank names, either
// separator, a bare or leading "..", percent signs, "nul" and the last byte-string name are all
// refused.
TEST(PacksFile, APackIsNamedAsAFolderAndABatchFileCanBe) {
  for (const char* name : {"Extras", "Extra sounds 2.0", "x..y", "Maps."}) EXPECT_TRUE(isPackName(name)) << name;
  for (const char* name : {"", "   ", "a\\b", "..", "..\\x", "a/b", "100%", "%COMSPEC%", "nul", "LPT\xB2"})
    EXPECT_FALSE(isPackName(name)) << name;
}

// The first record's seven lines are checked literally: packFlag writes a bare "1" with no
// padding, and every line ends in CRLF. Reading and formatting again must give the same bytes, and
// an empty list is no bytes and reads as no records.
TEST(PacksFile, SevenLinesPerRecordWithBareDigitFlags) {
  std::string bytes = formatPacksFile({pack("Extras", true, true), pack("Docs", false, false)});
  const std::string first = "Extras\r\n<>\\Extras\r\nThe Extras pack\r\n1\r\n1\r\n2048\r\n1\r\n";
  EXPECT_EQ(bytes.substr(0, first.size()), first);
  test::writeSeed("packages.cfg", bytes);

  PacksRead read = readPacksFile(bytes);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.cut, 0u);
  EXPECT_EQ(read.records[1].packageName, "Docs");
  EXPECT_TRUE(packChosen(read.records[0]));
  EXPECT_FALSE(packChosen(read.records[1]));
  EXPECT_EQ(formatPacksFile(read.records), bytes);

  EXPECT_EQ(formatPacksFile({}), "");
  EXPECT_TRUE(readPacksFile("").records.empty());
}

// Every flag text survives the round trip unchanged. packChosen is true only for the exact text
// "1", while numericValue reads " 1 ", "1 " and "01" as 1, and "" or "yes" as 0.
TEST(PacksFile, InstallFlagIsComparedAsTextOtherFlagsAsNumbers) {
  struct Case {
    const char* flag;
    bool chosen;
    double value;
  };
  const Case cases[] = {{"1", true, 1},  {" 1", false, 1}, {"1 ", false, 1}, {" 1 ", false, 1},
                        {"0", false, 0}, {"01", false, 1}, {"", false, 0},   {"yes", false, 0}};
  for (const Case& c : cases) {
    PackRecord record = pack("P", true, false);
    record.packageInstallByDefault = c.flag;
    PackRecord read = readPacksFile(formatPacksFile({record})).records.at(0);
    EXPECT_EQ(read.packageInstallByDefault, c.flag);
    EXPECT_EQ(packChosen(read), c.chosen) << '"' << c.flag << '"';
    EXPECT_EQ(numericValue(read.packageInstallByDefault), c.value) << '"' << c.flag << '"';
  }
}

// The writer drops the CRLF in the name and the bare LF in the description. The first record
// therefore stays seven lines, and the second record reads back with its own name and required
// flag.
TEST(PacksFile, LineBreakInAFieldDoesNotShiftLaterRecords) {
  PackRecord broken = pack("Two\r\nLines", true, false);
  broken.packageDescription = "First line\nsecond line";
  PacksRead read = readPacksFile(formatPacksFile({broken, pack("Next", false, true)}));
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].packageName, "TwoLines");
  EXPECT_EQ(read.records[0].packageDescription, "First linesecond line");
  EXPECT_EQ(read.records[1].packageName, "Next");
  EXPECT_EQ(read.records[1].packageRequired, "1");
}

// One whole record is followed by two lines of a second. That second record is still counted, with
// its five missing fields as empty text, so it is not chosen.
TEST(PacksFile, LastRecordCutShortCountsWithEmptyFields) {
  PacksRead read = readPacksFile("A\r\n<>\\A\r\ndesc\r\n1\r\n0\r\n10\r\n1\r\nB\r\nUser MyDocuments\\B\r\n");
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[1].packageLocation, "User MyDocuments\\B");
  EXPECT_EQ(read.records[1].packageDescription, "");
  EXPECT_FALSE(packChosen(read.records[1]));
  EXPECT_EQ(read.records[1].packageRemoveByDefault, "");
}

// 1003 records, P0 to P1002, are written. The reader keeps the first 1001, ending at P1000, and
// cut counts the 2 it dropped. Exactly 1001 records cut nothing, and one extra line after the 1003
// counts as a third, partial, dropped record.
TEST(PacksFile, RecordsBeyond1001AreReportedNotKept) {
  std::vector<PackRecord> records;
  for (int i = 0; i < 1003; ++i) records.push_back(pack(std::string("P").append(std::to_string(i)), i % 2 == 0, false));
  std::string bytes = formatPacksFile(records);
  PacksRead read = readPacksFile(bytes);
  ASSERT_EQ(read.records.size(), kMaxPackRecords);
  EXPECT_EQ(read.records.back().packageName, "P1000");
  EXPECT_EQ(read.cut, 2u);

  records.resize(1001);
  EXPECT_EQ(readPacksFile(formatPacksFile(records)).cut, 0u);
  EXPECT_EQ(readPacksFile(bytes + "half\r\n").cut, 3u);
}

}  // namespace
}  // namespace core
