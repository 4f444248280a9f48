/*
 * Runs table-driven checks on the free functions behind the main window's identity fields: the
 * install path preview, the clean-it-all state chosen by a location, the part of a chosen
 * executable kept below the files folder, and the character counter captions. Each case feeds one
 * input to one function and compares the result.
 */
#include "frontend/mainwindow/identity_rules.h"

#include <gtest/gtest.h>

#include "tests/support/folder_table.h"
#include "tests/support/recording_file_system.h"

namespace frontend {
namespace {

TEST(InstallPathPreview, ShowsWhereTheInstallerPutsTheApplication) {
  velmora::test::FolderTable machine;
  const velmora::test::RecordingFileSystem noFolders;
  machine.folders = {{core::FolderRole::programFilesX86, "C:\\Program Files (x86)\\"},
                     {core::FolderRole::documents, "C:\\Users\\me\\Documents\\"},
                     {core::FolderRole::commonAppData, "C:\\ProgramData\\"},
                     {core::FolderRole::systemX86, "E:\\windows\\syswow64\\"}};
  struct Case {
    const char* location;
    // Value of the author-folder box: 1 puts the author name before the application name, while 0
    // and 2 add nothing.
    int authorFolder;
    const char* expected;
  } cases[] = {
      {"<>", 1, "C:\\Program Files (x86)\\Acme\\Notes"},
      {"<>", 0, "C:\\Program Files (x86)\\Notes"},
      {"<>", 2, "C:\\Program Files (x86)\\Notes"},  // greyed adds no folder
      {"User MyDocuments\\", 1, "C:\\Users\\me\\Documents\\Acme\\Notes"},
      {"User MyDocuments\\Games\\", 1, "C:\\Users\\me\\Documents\\Acme\\Notes"},  // the installer drops "Games"
      {"Allusers ApplicationData\\", 0, "C:\\ProgramData\\Notes"},
      {"Program Files\\", 0, "C:\\Program Files (x86)\\Notes"},
      {"D:\\Apps\\Notes", 1, "E:\\Apps\\Notes"},  // moved to the system drive
      {"", 1, ""},
  };
  // For example "Allusers ApplicationData\\" with 0 resolves to the commonAppData entry and
  // appends only Notes, and a drive path keeps its folders but takes the drive of the systemX86
  // entry, E:.
  for (const auto& c : cases) {
    EXPECT_EQ(installPathPreview(c.location, "Acme", "Notes", c.authorFolder, machine, noFolders), c.expected)
        << c.location << " " << c.authorFolder;
  }
  // With no folders known, "<>" resolves to nothing and only Acme\\Notes remains, with no leading
  // separator.
  EXPECT_EQ(installPathPreview("<>", "Acme", "Notes", 1, velmora::test::FolderTable{}, noFolders), "Acme\\Notes");
}

// "<>" anywhere gives {1, true}; a bare folder such as "Themes\\", a drive path without a trailing
// backslash, lower-case "program files\\" and "" give {0, false}; a longer path ending in a
// backslash, as "User MyDocuments\\Games\\", gives {0, true}.
TEST(CleanItAll, TheLocationDecidesValueAndChoice) {
  struct Case {
    const char* location;
    CleanItAllState expected;
  } cases[] = {
      {"<>", {1, true}},
      {"D:\\<>\\", {1, true}},
      {"User MyDocuments\\", {0, false}},
      {"Themes\\", {0, false}},
      {"User MyDocuments\\Games\\", {0, true}},
      {"D:\\Games\\Themes\\", {0, true}},
      {"D:\\Apps\\Notes", {0, false}},
      {"program files\\", {0, false}},
      {"", {0, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanItAllFor(c.location), c.expected) << c.location;
}

// The files folder is matched in any letter case and at its first occurrence; "C:\\a" gives "" and
// the kept part is cut to 255 characters.
TEST(MainExecutableFromChoice, KeepsThePathBelowTheFilesFolder) {
  EXPECT_EQ(mainExecutableFromChoice("C:\\Projects\\Notes\\files\\app.exe"), "app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\Projects\\Notes\\files\\bin\\app.exe"), "bin\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\files\\Notes\\files\\app.exe"), "Notes\\files\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\Projects\\Notes\\Files\\Bin\\App.exe"), "Bin\\App.exe") << "any letter case";
  EXPECT_EQ(mainExecutableFromChoice("C:\\Other\\app.exe"), "er\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\a"), "");
  EXPECT_EQ(mainExecutableFromChoice("C:\\files\\" + std::string(300, 'a')), std::string(255, 'a'));
}

// Each character counts once, so the two CR LF pairs of "a\r\nb\r\nc" add four and the total is 7.
TEST(TextCounters, CountEveryCharacterALineBreakTwo) {
  EXPECT_EQ(tipsCounterCaption("a\r\nb\r\nc"), "Tips during installation 7/420 chars:");
  EXPECT_EQ(introCounterCaption(""), "Start description (2 paragraphs max) 0/500 chars:");
  EXPECT_EQ(introCounterCaption(std::string(500, 'x')), "Start description (2 paragraphs max) 500/500 chars:");
}

}  // namespace
}  // namespace frontend
