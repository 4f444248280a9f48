#include "core/services/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

TEST(FileNames, AnEntryStaysInsideOnlyAsARelativePathThatNeverClimbsOut) {
  struct Case {
    const char* entry;
    bool inside;
  };
  const Case cases[] = {
      {"app.exe", true},
      {"data\\readme.txt", true},
      {"a\\..\\b.txt", true},
      {".\\x.txt", true},
      {"a\\\\b", true},
      {"...name", true},
      {"", true},
      {"..\\X.txt", false},
      {"a\\..\\..\\X.txt", false},
      {"a/../../X.txt", false},
      {"..", false},
      {"C:\\X.txt", false},
      {"c:X.txt", false},
      {"\\X.txt", false},
      {"/X.txt", false},
      {"\\\\server\\share\\X.txt", false},
      {"\\\\?\\C:\\X.txt", false},
      {"a\\.. \\X.txt", false},
      {"...\\X.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(staysInsideBase(c.entry), c.inside) << c.entry;
}

TEST(FileNames, NamesAndFilesAreWhatWindowsTakesAsWritten) {
  struct Case {
    const char* text;
    bool name;  // isPlainName
    bool file;  // isFileInside
  };
  const Case cases[] = {
      {"app.exe", true, true},
      {"My App ", true, true},
      {"v1.2", true, true},
      {"bin\\app.exe", false, true},
      {"", false, false},
      {"..", false, false},
      {". .", false, false},
      {"..\\..\\X.exe", false, false},
      {"C:\\X.exe", false, false},
      {"C:X.exe", false, false},
      {"\\\\server\\share\\X.exe", false, false},
      {"a/b", false, true},
      {"bin\\", false, false},
      {"app\".exe", false, false},
      {"app.exe\" \"C:\\t\\other.dll", false, false},
      {"a|b", false, false},
      {"a*", false, false},
      {"tab\there", false, false},
      {"CON", false, false},
      {"con.txt", false, false},
      {"COM1", false, false},
      {"lpt9.log", false, false},
      {"NUL ", false, false},
      {"bin\\aux.exe", false, false},
      {"CONSOLE.exe", true, true},
      {"COM10", true, true},
      {"COM0", false, false},
      {"conin$", false, false},
      // Windows reads the superscript digits as port numbers, in any case and with an extension.
      {"COM\xB9", false, false},
      {"com\xB2.txt", false, false},
      {"LPT\xB3", false, false},
      {"Lpt\xB9 .log", false, false},
      {"bin\\COM\xB3", false, false},
      {"COM\xC2\xB9", false, false},
      {"COM\xB9\xB9", true, true},
      {"COM\xBC", true, true},
      // Trailing dots and blanks: Windows drops them when it makes the file or folder.
      {"Acme, Inc.", true, true},
      {"Ltd. ", true, true},
      {"Acme, Inc.\\app.exe", false, true},
      {"...", false, false},
      {" . ", false, false},
  };
  for (const Case& c : cases) {
    velmora::test::writeSeed("core_services", "name-" + std::to_string(&c - cases), c.text);
    EXPECT_EQ(isPlainName(c.text), c.name) << c.text;
    EXPECT_EQ(isFileInside(c.text), c.file) << c.text;
  }
}

TEST(FileNames, ANameMayBeAsLongAsTheFileSystemTakes) {
  const std::string longest(kMaxNameLength, 'a');
  EXPECT_TRUE(isPlainName(longest));
  EXPECT_TRUE(isFileInside("bin\\" + longest));
  EXPECT_FALSE(isPlainName(longest + "a"));
  EXPECT_FALSE(isFileInside("bin\\" + longest + "a"));
  EXPECT_FALSE(isEntryInside(longest + "a\\bin"));
}

TEST(FileNames, AFolderIsNamedAsWindowsMakesIt) {
  struct Case {
    const char* name;
    const char* folder;
  };
  const Case cases[] = {
      {"Acme, Inc.", "Acme, Inc"}, {"Ltd. . ", "Ltd"}, {"Notes ", "Notes"}, {"v1.2", "v1.2"},
      {".hidden", ".hidden"},      {"a. b", "a. b"},   {"...", ""},         {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folderNameOf(c.name), c.folder) << c.name;
}

TEST(FileNames, APathIsNamedAsWindowsMakesIt) {
  struct Case {
    const char* path;
    const char* made;
  };
  const Case cases[] = {
      {"C:\\Acme, Inc.\\App ", "C:\\Acme, Inc\\App"},
      {"C:\\Ltd. .\\App\\", "C:\\Ltd\\App\\"},
      {"C:\\apps\\..\\.\\x", "C:\\apps\\..\\.\\x"},
      {"\\\\server\\share.\\a", "\\\\server\\share\\a"},
      {"C:/v1.2/b", "C:/v1.2/b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(pathAsMade(c.path), c.made) << c.path;
}

}  // namespace
}  // namespace core
