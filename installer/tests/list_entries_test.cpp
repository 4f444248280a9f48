/*
 * Tests three path checks on a package's lists. staysInsideBase judges one entry.
 * firstEscapingEntry walks every list and names the list file and the first entry that leaves the
 * base. isRootFolder tells whether an install path lands on a drive or share root. Each test runs
 * a table of cases in a loop.
 */
#include "installer/list_entries.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(ListEntries, AnEntryStaysInsideOnlyAsARelativePathThatNeverClimbsOut) {
  struct Case {
    const char* entry;
    bool inside;
  };
  // The empty entry counts as inside. "a\..\b.txt" climbs back only to the base, while
  // "a\..\..\X.txt" leaves it. Forward slashes count like backslashes. Drive-relative and rooted
  // forms are outside. A ".. " component with a trailing blank and a "..." folder count as
  // climbing, while "...name" does not.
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
  // The entry is streamed so a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(staysInsideBase(c.entry), c.inside) << c.entry;
}

// One packages.cfg record of seven CRLF lines: the pack's name, its location, then fixed text; the
// cases below vary only the name and the location.
std::string pack(const std::string& name, const std::string& location) {
  return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n0\r\n";
}

TEST(ListEntries, TheFirstEscapingEntryOfEveryListIsNamed) {
  struct Case {
    PackageListTexts lists;
    std::optional<EscapingEntry> expected;
  };
  // Every list here passes. The packs cover a "<>" location, a "User MyDocuments" location and an
  // absolute "D:\Data\Maps". An absolute location that does not climb is not an escape, while
  // "C:\..\X" below is.
  const PackageListTexts sound{
      .files = "app.exe\r\ndata\\a.txt\r\n",
      .folders = "data\r\n",
      .dependencies = "x.dll\r\n1\r\n",
      .fonts = "f.ttf\r\n",
      .executables = "setup.exe\r\n",
      .msi = "runtime.msi\r\n",
      .packages = pack("Maps", "<>\\maps") + pack("Docs", "User MyDocuments\\Docs") + pack("Data", "D:\\Data\\Maps")};
  // Copies `sound` and replaces one member through a pointer to member, so each case differs from
  // `sound` in one list only.
  auto with = [&sound](auto member, const std::string& text) {
    PackageListTexts lists = sound;
    lists.*member = text;
    return lists;
  };
  // The dependencies lines alternate a name and a flag line, so "1" or "0" follows each name; only
  // the name is judged.
  const Case cases[] = {
      {sound, std::nullopt},
      {with(&PackageListTexts::files, "app.exe\r\n..\\X.txt\r\n"), EscapingEntry{"files.cfg", "..\\X.txt"}},
      {with(&PackageListTexts::folders, "..\\..\\X\r\n"), EscapingEntry{"folders.cfg", "..\\..\\X"}},
      {with(&PackageListTexts::dependencies, "a\\..\\..\\X.dll\r\n1\r\n"),
       EscapingEntry{"dependencies.cfg", "a\\..\\..\\X.dll"}},
      {with(&PackageListTexts::dependencies, "C:\\X.dll\r\n0\r\n"), EscapingEntry{"dependencies.cfg", "C:\\X.dll"}},
      {with(&PackageListTexts::fonts, "..\\X.ttf\r\n"), EscapingEntry{"fonts.cfg", "..\\X.ttf"}},
      {with(&PackageListTexts::executables, "..\\..\\logcmd.exe\r\n"),
       EscapingEntry{"executables.cfg", "..\\..\\logcmd.exe"}},
      {with(&PackageListTexts::msi, "\\\\server\\share\\x.msi\r\n"),
       EscapingEntry{"msi.cfg", "\\\\server\\share\\x.msi"}},
      {with(&PackageListTexts::packages, pack("..\\..\\X", "<>\\x")), EscapingEntry{"packages.cfg", "..\\..\\X"}},
      {with(&PackageListTexts::packages, pack("X", "<>\\..\\..\\X")), EscapingEntry{"packages.cfg", "<>\\..\\..\\X"}},
      {with(&PackageListTexts::packages, pack("X", "Themes\\..\\X")), EscapingEntry{"packages.cfg", "Themes\\..\\X"}},
      {with(&PackageListTexts::packages, pack("X", "C:\\..\\X")), EscapingEntry{"packages.cfg", "C:\\..\\X"}},
      // Markers and the lines a list never reads are not entries.
      {with(&PackageListTexts::fonts, "<>\r\n..\\X.ttf\r\n"), std::nullopt},
      {with(&PackageListTexts::executables, "<>\r\n..\\X.exe\r\n"), std::nullopt},
      {with(&PackageListTexts::folders, "data\r\n\r\n..\\X\r\n"), std::nullopt},
      {with(&PackageListTexts::msi, "\r\n..\\X.msi\r\n"), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<EscapingEntry> found = firstEscapingEntry(c.lists);
    // When presence differs, the message shows whichever side has an entry.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << (found ? found->entry : c.expected->entry);
    if (found) {
      EXPECT_EQ(found->list, c.expected->list);
      EXPECT_EQ(found->entry, c.expected->entry);
    }
  }
}

TEST(ListEntries, AnInstallPathThatIsADriveOrShareRootIsARoot) {
  struct Case {
    const char* path;
    bool root;
  };
  // "C:", "C:\." and "C:\App\.." all come down to the drive root, and climbing above the root
  // stays there. A share counts with or without a trailing backslash. The empty path and the
  // relative "App" are not roots.
  const Case cases[] = {
      {"C:\\", true},
      {"C:", true},
      {"C:\\.", true},
      {"C:\\App\\..", true},
      {"C:\\..\\..", true},
      {"\\\\server\\share", true},
      {"\\\\server\\share\\", true},
      {"C:\\App", false},
      {"C:\\a\\..\\App", false},
      {"\\\\server\\share\\App", false},
      {"", false},
      {"App", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRootFolder(c.path), c.root) << c.path;
}

}  // namespace
}  // namespace installer
