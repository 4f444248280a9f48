/*
 * Checks the name rules of file_names.h against tables of texts. It covers whether an entry stays
 * below its base folder, and whether text is a plain name, a file or a folder below it as Windows
 * takes it. It also covers the longest name, the folder name made of a name, and case folding
 * limited to ASCII letters. The name table is also written out as fuzz seeds.
 */
#include "core/services/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

// Forward slashes separate as backslashes do, and the empty entry counts as inside. Components
// written ".. " or "..." are expected to be refused, while "...name" passes.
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

// A text ending in a separator is a folder but no file. Device names are refused with an
// extension, a trailing blank, in any case or below a folder. CONSOLE.exe and COM10 pass, while
// COM0 and conin$ do not. Quotes, pipes, wildcards and tabs are refused in all three checks.
TEST(FileNames, NamesAndFilesAreWhatWindowsTakesAsWritten) {
  struct Case {
    const char* text;
    bool name;    // isPlainName
    bool file;    // isFileInside
    bool folder;  // isFolderInside
  };
  const Case cases[] = {
      {"app.exe", true, true, true},
      {"My App ", true, true, true},
      {"v1.2", true, true, true},
      {"bin\\app.exe", false, true, true},
      {"", false, false, false},
      {"..", false, false, false},
      {". .", false, false, false},
      {"..\\..\\X.exe", false, false, false},
      {"C:\\X.exe", false, false, false},
      {"C:X.exe", false, false, false},
      {"\\\\server\\share\\X.exe", false, false, false},
      {"a/b", false, true, true},
      // A folder is often written with its trailing separator; it names no file.
      {"bin\\", false, false, true},
      {"Road Data\\", false, false, true},
      {"a\\\\b\\", false, false, true},
      {"\\", false, false, false},
      {"a\\..\\", false, false, false},
      {"app\".exe", false, false, false},
      {"app.exe\" \"C:\\t\\other.dll", false, false, false},
      {"a|b", false, false, false},
      {"a*", false, false, false},
      {"tab\there", false, false, false},
      {"CON", false, false, false},
      {"con.txt", false, false, false},
      {"COM1", false, false, false},
      {"lpt9.log", false, false, false},
      {"NUL ", false, false, false},
      {"bin\\aux.exe", false, false, false},
      {"CONSOLE.exe", true, true, true},
      {"COM10", true, true, true},
      {"COM0", false, false, false},
      {"conin$", false, false, false},
      // Windows reads the superscript digits as port numbers, in any case and with an extension.
      {"COM\xB9", false, false, false},
      {"com\xB2.txt", false, false, false},
      {"LPT\xB3", false, false, false},
      {"Lpt\xB9 .log", false, false, false},
      {"bin\\COM\xB3", false, false, false},
      {"COM\xC2\xB9", false, false, false},
      {"COM\xB9\xB9", true, true, true},
      {"COM\xBC", true, true, true},
      // Trailing dots and blanks: Windows drops them when it makes the file or folder.
      {"Acme, Inc.", true, true, true},
      {"Ltd. ", true, true, true},
      {"Acme, Inc.\\app.exe", false, true, true},
      {"...", false, false, false},
      {" . ", false, false, false},
  };
  for (const Case& c : cases) {
    // Each text is also saved as the seed name-<index>, where the index is its place in the table.
    velmora::test::writeSeed("core_services", "name-" + std::to_string(&c - cases), c.text);
    EXPECT_EQ(isPlainName(c.text), c.name) << c.text;
    EXPECT_EQ(isFileInside(c.text), c.file) << c.text;
    EXPECT_EQ(isFolderInside(c.text), c.folder) << c.text;
  }
}

// Exactly kMaxNameLength characters pass and one more fails, whether alone, as a file's last part,
// or as a folder within an entry.
TEST(FileNames, ANameMayBeAsLongAsTheFileSystemTakes) {
  const std::string longest(kMaxNameLength, 'a');
  EXPECT_TRUE(isPlainName(longest));
  EXPECT_TRUE(isFileInside("bin\\" + longest));
  EXPECT_FALSE(isPlainName(longest + "a"));
  EXPECT_FALSE(isFileInside("bin\\" + longest + "a"));
  EXPECT_FALSE(isEntryInside(longest + "a\\bin"));
}

// Trailing dots and blanks go and inner ones stay: "Ltd. . " becomes "Ltd", "a. b" is kept, and
// "..." leaves nothing.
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

// Switch, pack and registry names fold ASCII letters only: a byte outside ASCII is a different
// letter in each code page, so "\xC9" and "\xE9" stay apart.
TEST(FileNames, NamesCompareWithAsciiLetterCaseAside) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  // '[' is 0x5B and '{' is 0x7B, 0x20 apart as 'A' and 'a' are, so a fold that flipped that bit in
  // any byte would wrongly match "a[" with "A{".
  const Case cases[] = {
      {"StartMenu", "startmenu", true},  {"NONE", "none", true}, {"none", "non", false}, {"", "", true},
      {"\xC9t\xE9", "\xE9T\xE9", false}, {"a[", "A{", false},
  };
  for (const Case& c : cases) EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
  EXPECT_TRUE(endsWithIgnoringCase("Setup.EXE", ".exe"));
  // "exe" is shorter than the suffix, so it cannot end with it.
  EXPECT_FALSE(endsWithIgnoringCase("exe", ".exe"));
}

}  // namespace
}  // namespace core
