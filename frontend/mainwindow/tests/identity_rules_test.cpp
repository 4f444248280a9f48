#include "frontend/mainwindow/identity_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(InstallPathPreview, LocationAuthorFolderAndNameMakeThePath) {
  const char* pf = "C:\\Program Files\\";
  struct Case {
    const char* location;
    int authorFolder;
    const char* programFiles;
    const char* expected;
  } cases[] = {
      {"<>", 1, pf, "C:\\Program Files\\Acme\\Notes"},
      {"<>", 0, pf, "C:\\Program Files\\Notes"},
      {"<>", 2, pf, "C:\\Program Files\\Notes"},  // greyed adds no folder
      {"<>", 1, "", "Acme\\Notes"},               // no Program Files folder found
      {"User MyDocuments\\", 1, pf, "User MyDocuments\\Acme\\Notes"},
      {"User MyDocuments\\Games\\", 1, pf, "User MyDocuments\\Games\\Acme\\Notes"},
      {"Allusers ApplicationData\\", 0, pf, "Allusers ApplicationData\\Notes"},
      {"Program Files\\", 0, pf, "Program Files\\Notes"},
      {"D:\\Games\\Themes\\", 1, pf, "D:\\Games\\Themes\\Acme\\Notes"},  // a root anywhere counts
      {"D:\\Apps\\Notes", 1, pf, "D:\\Apps\\Notes"},
      {"program files\\", 1, pf, "program files\\"},  // case counts
      {"", 1, pf, ""},
      {"x<>", 1, pf, "x<>"},  // only "<>" itself is the default
  };
  for (const auto& c : cases) {
    EXPECT_EQ(installPathPreview(c.location, "Acme", "Notes", c.programFiles, c.authorFolder), c.expected)
        << c.location << " " << c.authorFolder;
  }
}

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

TEST(MainExecutableFromChoice, KeepsThePathBelowTheFilesFolder) {
  EXPECT_EQ(mainExecutableFromChoice("C:\\Projects\\Notes\\files\\app.exe"), "app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\Projects\\Notes\\files\\bin\\app.exe"), "bin\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\files\\Notes\\files\\app.exe"), "Notes\\files\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\Other\\app.exe"), "er\\app.exe");
  EXPECT_EQ(mainExecutableFromChoice("C:\\a"), "");
  EXPECT_EQ(mainExecutableFromChoice("C:\\files\\" + std::string(300, 'a')), std::string(255, 'a'));
}

TEST(TextCounters, CountEveryCharacterALineBreakTwo) {
  EXPECT_EQ(tipsCounterCaption("a\r\nb\r\nc"), "Tips during installation 7/420 chars:");
  EXPECT_EQ(introCounterCaption(""), "Start description (2 paragraphs max) 0/500 chars:");
  EXPECT_EQ(introCounterCaption(std::string(500, 'x')), "Start description (2 paragraphs max) 500/500 chars:");
}

}  // namespace
}  // namespace frontend
