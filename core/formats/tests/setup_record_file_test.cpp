#include "core/formats/setup_record_file.h"

#include <gtest/gtest.h>

#include "core/formats/tests/file_bytes.h"
#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

TEST(SetupRecordFile, TheLinesInTheirOrderReadBackAsWritten) {
  const SetupRecord record{"Notes",      "y",          std::nullopt, Path::from("C:\\Users\\ann\\Desktop\\Notes.lnk"),
                           std::nullopt, "Acme",       "notes.exe",  "REGDEL",
                           " 1 ",        "readme.txt", " 0 ",        "complete"};
  const std::string bytes = formatSetupRecord(record);
  EXPECT_EQ(bytes,
            "Notes\r\ny\r\n<>\r\nC:\\Users\\ann\\Desktop\\Notes.lnk\r\n<>\r\nAcme\r\nnotes.exe\r\nREGDEL\r\n 1 \r\n"
            "readme.txt\r\n 0 \r\ncomplete\r\n");
  test::writeSeed("setupsettings.cfg", bytes);
  velmora::test::writeSeed("uninstaller", "setupsettings.cfg", bytes);

  const SetupRecordRead read = readSetupRecord(bytes);
  EXPECT_TRUE(read.whole);
  EXPECT_EQ(read.record.runAtStartupRegistered, "y");
  EXPECT_EQ(read.record.desktopShortcutPath, Path::from("C:\\Users\\ann\\Desktop\\Notes.lnk"));
  EXPECT_EQ(read.record.cleanItAll, " 1 ");  // nothing trimmed
  EXPECT_EQ(formatSetupRecord(read.record), bytes);
}

// A shortcut's line is judged once, where the record is read: what is no path names no shortcut,
// and is written back as none.
TEST(SetupRecordFile, AShortcutLineIsAPathOrNone) {
  const struct {
    const char* line;
    const char* read;
  } cases[] = {{"<>", "<>"},
               {"", "<>"},
               {"Desktop\\Notes.lnk", "<>"},
               {"C:Notes.lnk", "<>"},
               {"C:/Users//ann/Notes.lnk", "C:\\Users\\ann\\Notes.lnk"}};
  for (const auto& c : cases) {
    const SetupRecord read = readSetupRecord(std::string("Notes\r\nn\r\n<>\r\n") + c.line + "\r\n").record;
    EXPECT_EQ(lineText(read, &SetupRecord::desktopShortcutPath), c.read) << c.line;
  }
}

TEST(SetupRecordFile, AShortFileLeavesTheRestEmptyAndIsNotWhole) {
  const SetupRecordRead shortFile = readSetupRecord("Notes\r\nn");
  EXPECT_FALSE(shortFile.whole);
  EXPECT_EQ(shortFile.record.appName, "Notes");
  EXPECT_EQ(shortFile.record.runAtStartupRegistered, "n");
  EXPECT_EQ(shortFile.record.mainExecutable, "");
  EXPECT_EQ(shortFile.record.runAtStartupAllUsers, "");
  EXPECT_TRUE(shortFile.holds(&SetupRecord::runAtStartupRegistered));
  EXPECT_FALSE(shortFile.holds(&SetupRecord::quickLaunchShortcutPath));
  EXPECT_FALSE(readSetupRecord("").whole);
}

// The eleven lines every installer wrote are of an install that completed; the journal of one that
// did not says so on a line of its own.
TEST(SetupRecordFile, OnlyARecordThatSaysSoIsOfAnIncompleteInstall) {
  const std::string eleven = "Notes\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\nnotes.exe\r\nNONE\r\n 0 \r\n\r\n 0 \r\n";
  const struct {
    std::string bytes;
    bool incomplete;
  } cases[] = {{eleven, false}, {eleven + "complete\r\n", false}, {eleven + "incomplete\r\n", true}};
  for (const auto& c : cases) {
    const SetupRecordRead read = readSetupRecord(c.bytes);
    EXPECT_TRUE(read.whole) << c.bytes;
    EXPECT_EQ(installIncomplete(read.record), c.incomplete) << c.bytes;
  }
}

// A later installer appends its fields; what this reader knows of such a record stands.
TEST(SetupRecordFile, ARecordWithMoreLinesIsWholeAndReadsTheLinesItKnows) {
  SetupRecord written;
  written.appName = "A";
  written.desktopShortcutPath = Path::from("C:\\d.lnk");
  written.runAtStartupAllUsers = "1";
  const SetupRecordRead longer = readSetupRecord(formatSetupRecord(written) + "later\r\nfields\r\n");
  EXPECT_TRUE(longer.whole);
  EXPECT_EQ(formatSetupRecord(longer.record), formatSetupRecord(written));
  EXPECT_TRUE(longer.holds(&SetupRecord::runAtStartupAllUsers));
}

}  // namespace
}  // namespace core
