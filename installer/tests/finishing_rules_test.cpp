/*
 * Checks the pure rules the finishing stage builds on, each against a table of inputs and the
 * exact number or text expected. Covered are the uninstall entry's version parts, size and
 * numbers; the comparison that decides whether a built-in program replaces a registered one; and
 * the quoting of uninstall commands. Also covered are the record's pack list and folder icon file,
 * settings-set parsing, hex and placeholders, and the update service's Run value, task command,
 * task XML and record. No rig or port is involved: each function takes plain strings or paths and
 * returns a value.
 */
#include <gtest/gtest.h>

#include "core/formats/package_lists.h"
#include "core/formats/text_lines.h"
#include "installer/settings_sets.h"
#include "installer/setup_record.h"
#include "installer/update_service.h"

namespace installer {
namespace {

// versionPart takes the dot-separated part at the given index and yields a number only when that
// part is a whole number. "1.05" gives minor 5. In "1.x" and "a.2" only the non-numeric part is
// empty. A trailing dot, as in "1.", gives no minor at all rather than zero.
TEST(UninstallEntryRules, VersionPartsAreWrittenOnlyWhenTheyAreWholeNumbers) {
  struct Case {
    const char* version;
    std::optional<std::int32_t> major, minor;
  };
  const Case cases[] = {{"2", 2, std::nullopt},   {"1.05", 1, 5},
                        {"3.4.5", 3, 4},          {"1.x", 1, std::nullopt},
                        {"a.2", std::nullopt, 2}, {"", std::nullopt, std::nullopt},
                        {"1.", 1, std::nullopt},  {"1.2.", 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(versionPart(c.version, 0), c.major) << c.version;
    EXPECT_EQ(versionPart(c.version, 1), c.minor) << c.version;
  }
}

// estimatedSizeKilobytes divides by 1024 and rounds a half to the even neighbour: 2560 bytes is
// 2.5 and gives 2. 1048676 bytes is about 1024.1 and gives 1024. dwordOf trims spaces, reads
// non-numbers as 0, and keeps the low 32 bits of a value past the signed range, so 4294967295
// becomes -1.
TEST(UninstallEntryRules, SizesRoundHalvesToEvenAndNumbersKeepTheirBits) {
  EXPECT_EQ(estimatedSizeKilobytes(1536), 2);  // 1.5
  EXPECT_EQ(estimatedSizeKilobytes(2560), 2);  // 2.5
  EXPECT_EQ(estimatedSizeKilobytes(3584), 4);  // 3.5
  EXPECT_EQ(estimatedSizeKilobytes(1048576 + 100), 1024);
  EXPECT_EQ(estimatedSizeKilobytes(0), 0);
  EXPECT_EQ(dwordOf(" 1 "), 1);
  EXPECT_EQ(dwordOf("x"), 0);
  EXPECT_EQ(dwordOf("4294967295"), -1);
  EXPECT_EQ(dwordOf("-7"), -7);
}

// True when nothing is registered, or when the registered version is not newer than the built-in
// one. The parts compare as numbers, so "1.10" is newer than "1.9". Missing trailing parts count
// as equal: "1.0" against "1", "2.0" against "2.0.0". By the table, "0.9b2" counts as not older
// than "0.9b10".
TEST(UninstallEntryRules, TheBuiltInVersionReplacesOnlyAnEqualOrOlderVersion) {
  struct Case {
    const char* builtIn;
    std::optional<std::string> registered;
    bool replaces;
  };
  const Case cases[] = {{"1.0", std::nullopt, true}, {"1.0", "1.0", true},    {"1.0", "2.0", false},
                        {"1.0", "1", true},          {"0.9b2", "1.0", false}, {"0.9b2", "0.9b10", true},
                        {"1.10", "1.9", true},       {"1.9", "1.10", false},  {"2.0", "2.0.0", true}};
  for (const Case& c : cases)
    EXPECT_EQ(builtInNotOlder(c.builtIn, c.registered), c.replaces) << c.builtIn << " " << c.registered.value_or("-");
}

// The name is one quoted argument; the program is quoted only where cmd would read its path apart.
TEST(UninstallEntryRules, TheUninstallCommandKeepsTheNameOneArgument) {
  // The first path holds spaces, so the program is quoted. In the second, a plain path stays
  // unquoted, and the & inside the quoted name is left as it is. In the third, the parentheses
  // force quoting, and the name's % and ! are written as *25 and *21, so cmd finds nothing to
  // expand.
  EXPECT_EQ(
      uninstallString(*core::Path::from("C:\\Documents and Settings\\All Users\\Application Data\\Velmora"), "My App"),
      "\"C:\\Documents and Settings\\All Users\\Application Data\\Velmora\\uninstall.exe\" \"-My App\"");
  EXPECT_EQ(quietUninstallString(*core::Path::from("C:\\ProgramData\\Velmora"), "Notes & Tasks"),
            "C:\\ProgramData\\Velmora\\uninstall.exe \"-Notes & Tasks\" /quiet");
  EXPECT_EQ(quietUninstallString(*core::Path::from("C:\\Data(x86)\\Velmora"), "100% (%PATH%)!"),
            "\"C:\\Data(x86)\\Velmora\\uninstall.exe\" \"-100*25 (*25PATH*25)*21\" /quiet");
}

// Each PackRecord has seven fields, and chosenPacksText writes all seven of each chosen pack as
// CRLF lines, in list order. A pack is chosen only when its fourth field is exactly "1": A and D
// are kept, B ("0") is not, and neither is C (" 1", padded). A count of 0 gives empty text.
TEST(RecordPacks, TheChosenPacksInTheirOrder) {
  const std::vector<core::PackRecord> packs = {{"A", "<>\\a", "d", "1", "0", "5", "0"},
                                               {"B", "<>\\b", "d", "0", "0", "5", "0"},
                                               {"C", "<>\\c", "d", " 1", "0", "5", "1"},
                                               {"D", "<>\\d", "d", "1", "1", "6", "1"}};
  EXPECT_EQ(chosenPacksText(packs, 4),
            "A\r\n<>\\a\r\nd\r\n1\r\n0\r\n5\r\n0\r\nD\r\n<>\\d\r\nd\r\n1\r\n1\r\n6\r\n1\r\n");
  EXPECT_EQ(chosenPacksText(packs, 0), "");
  // The icon file and the icon resource both name the program inside the install folder. The
  // expected text is exact, so the spaces around "=" in the IconIndex line belong to the rule.
  EXPECT_EQ(desktopIni(*core::Path::from("C:\\Apps\\App"), "app.exe"),
            "[.ShellClassInfo]\r\nIconFile=C:\\Apps\\App\\app.exe\r\nIconIndex = 0\r\n"
            "IconResource=C:\\Apps\\App\\app.exe,0\r\n");
}

// Spaces are dropped and digits read in pairs, in either case. A lone last digit is a byte by
// itself: "ABC" gives AB then 0C. A pair holding a non-hex character keeps only what parses: "4z"
// gives 04 and "zz" gives a zero byte. Expected strings holding a zero byte are built with an
// explicit length so that byte is kept.
TEST(SettingsSetRules, HexTextBecomesBytesPairByPair) {
  struct Case {
    const char* hex;
    std::string bytes;
  };
  const Case cases[] = {{"4D 5A 00", std::string("\x4D\x5A\x00", 3)},
                        {"0a 0B", "\x0A\x0B"},
                        {"", ""},
                        {"   ", ""},
                        {"FF", "\xFF"},
                        {"ABC", "\xAB\x0C"},  // a lone last digit is its own value
                        {"4z", "\x04"},
                        {"zz", std::string(1, '\0')}};
  for (const Case& c : cases) EXPECT_EQ(HexTextToBytes(c.hex), c.bytes) << c.hex;
}

// The folder is passed with a trailing backslash, which the result never doubles. The
// install-location text alone stays as written. Followed by a path, or in a list joined by ";",
// each occurrence becomes the folder. The executable placeholder becomes the quoted program path
// wherever it stands. Matching is case-sensitive, so the lowercase form is left alone.
TEST(SettingsSetRules, PlaceholdersNameTheInstallFolderOrTheQuotedProgram) {
  struct Case {
    const char* data;
    const char* written;
  };
  const Case cases[] = {
      {"Application install location\\bin", "C:\\Apps\\App\\bin"},
      {"Application install location\\a;Application install location", "C:\\Apps\\App\\a;C:\\Apps\\App"},
      {"Application install location", "Application install location"},
      {"Application executable location", "\"C:\\Apps\\App\\app.exe\""},
      {"run Application executable location -x", "run \"C:\\Apps\\App\\app.exe\" -x"},
      {"application install location\\bin", "application install location\\bin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(applyPlaceholders(c.data, *core::Path::from("C:\\Apps\\App\\"), "app.exe"), c.written) << c.data;
}

// Rows are read four lines at a time: caption, kind, then a required flag and a ticked-by-default
// flag, each padded with spaces. A last row cut after its kind is kept, with its missing flags
// false. Any number of blank lines after one row still gives at most kMaxSettingsSets rows.
TEST(SettingsSetRules, RowsAndGroupsComeInFoursAndACutOneKeepsItsLinesEmpty) {
  const std::vector<core::SettingsSetRow> rows =
      core::readSettingsSetRows("Tweaks\r\nREG\r\n 0 \r\n 1 \r\nImport\r\nREGFILE\r\n 1 \r\n 0 \r\nTool\r\nexe\r\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].setCaption, "Tweaks");
  EXPECT_TRUE(rows[0].setCheckedByDefault);
  EXPECT_FALSE(rows[0].setRequired);
  EXPECT_TRUE(rows[1].setRequired);
  EXPECT_EQ(rows[2].setKind, "exe");
  EXPECT_FALSE(rows[2].setRequired);
  EXPECT_EQ(
      core::readSettingsSetRows(std::string(30, 'x') + "\r\n" + "R\r\n0\r\n0\r\n" + std::string(200, '\n')).size(),
      core::kMaxSettingsSets);

  // Groups are also read four lines at a time: key, type, name and data. A group given only its
  // key has an empty type, and one cut after its type keeps empty data. setFileName returns only
  // the first line, and empty text for empty input.
  const std::vector<RegistryGroup> groups = readRegistryGroups("HKCU\\Software\\A\r\n\r\n\r\n\r\nHKCU\\B\r\nDword");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].regValueType, "");
  EXPECT_EQ(groups[1].regValueType, "Dword");
  EXPECT_EQ(groups[1].regValueData, "");
  EXPECT_EQ(core::setFileName("import.reg\r\nignored\r\n"), "import.reg");
  EXPECT_EQ(core::setFileName(""), "");
}

// startupRunKey trims its flag: " 1 " picks the machine Run key and " 0 " the user one.
// startupRunData quotes the program path and adds the arguments after one space only when there
// are any. schtasksCommand quotes schtasks.exe in the given system folder and the XML path.
TEST(UpdateServiceRules, RunValuesAndTheSchtasksCommand) {
  EXPECT_EQ(startupRunKey(" 1 "), kMachineRunKey);
  EXPECT_EQ(startupRunKey(" 0 "), kUserRunKey);
  EXPECT_EQ(startupRunData(*core::Path::from("C:\\Program Files\\App"), "app.exe", "-min"),
            "\"C:\\Program Files\\App\\app.exe\" -min");
  EXPECT_EQ(startupRunData(*core::Path::from("C:\\App"), "app.exe", ""), "\"C:\\App\\app.exe\"");
  EXPECT_EQ(
      schtasksCommand(*core::Path::from("C:\\Windows\\System32"), *core::Path::from("C:\\pkg\\zuvo.xml")),
      "\"C:\\Windows\\System32\\schtasks.exe\" /create /XML \"C:\\pkg\\zuvo.xml\" /tn \"Velmora Global Updater\"");
}

// The text is split with readLines, capped at 100 lines, and must give exactly 57. The two numbers
// are written as the start time's minute digits, 4 then 8. The user name is escaped for XML (&, <
// and >). The command quotes zuvo.exe inside the shared folder passed in.
TEST(UpdateServiceRules, TheTaskHasFiftySevenLinesWithTheDrawnMinuteUserAndProgram) {
  const std::vector<std::string> lines =
      core::readLines(updateTaskXml(4, 8, "R&D <ops>", *core::Path::from("C:\\ProgramData\\Velmora")), 100).lines;
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
  EXPECT_EQ(lines[1], "<Task version=\"1.2\" xmlns=\"http://schemas.microsoft.com/windows/2004/02/mit/task\">");
  EXPECT_EQ(lines[18], "      <StartBoundary>2010-11-15T19:48:00</StartBoundary>");
  EXPECT_EQ(lines[27], "      <UserId>R&amp;D &lt;ops&gt;</UserId>");
  EXPECT_EQ(lines[53], "      <Command>\"C:\\ProgramData\\Velmora\\zuvo.exe\"</Command>");
  EXPECT_EQ(lines[56], "</Task>");
}

// The package's first three lines are kept; missing ones are padded empty, so "one" is followed by
// two blank lines. A fourth line is added: a previous answer with non-space content is kept as it
// is, otherwise " 1 " or " 0 " from the tick. previousAnswer returns the record's fourth line
// untrimmed, or empty when the record has fewer lines.
TEST(UpdateServiceRules, TheRecordKeepsAPreviousAnswerElseTheTick) {
  const std::string package = "server\r\nchannel\r\nkey\r\nignored\r\n";
  EXPECT_EQ(zuvoRecordText(package, std::nullopt, true), "server\r\nchannel\r\nkey\r\n 1 \r\n");
  EXPECT_EQ(zuvoRecordText(package, std::string(" 0 "), true), "server\r\nchannel\r\nkey\r\n 0 \r\n");
  EXPECT_EQ(zuvoRecordText(package, std::string("  "), false), "server\r\nchannel\r\nkey\r\n 0 \r\n");
  EXPECT_EQ(zuvoRecordText("one\r\n", std::nullopt, false), "one\r\n\r\n\r\n 0 \r\n");
  EXPECT_EQ(previousAnswer("a\r\nb\r\nc\r\n 0 \r\n"), " 0 ");
  EXPECT_EQ(previousAnswer("a\r\nb\r\n"), "");
}

}  // namespace
}  // namespace installer
