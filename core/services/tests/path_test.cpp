/*
 * Checks the path value. Path::from and Path::make turn text into one written form or refuse it
 * with a PathRefusal. The tests trace how the resulting values compare, key, contain, join and
 * split. Names fixed in the code join through operator/ after isFixedName accepts them at compile
 * time. Each spelling and refusal case is also written as a seed under core_services for the
 * fuzzer.
 */
#include "core/services/path.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

// Returns the written form of text, or "(none)" when from refuses it, so a case can expect either
// as one string.
std::string textOf(std::string_view text) {
  const auto path = Path::from(text);
  return path ? path->text() : "(none)";
}

TEST(Path, EverySpellingHasOneWrittenForm) {
  struct Case {
    std::string_view text;
    std::string_view form;
  };
  // In the form, separators collapse and "/" becomes "\". A trailing separator drops except on a
  // root. Names lose trailing dots and blanks, so "Acme, Inc." becomes "Acme, Inc".
  const Case cases[] = {
      {"C:\\apps\\X", "C:\\apps\\X"},
      {"C:\\apps\\X\\", "C:\\apps\\X"},
      {"C:\\apps\\\\X\\\\", "C:\\apps\\X"},
      {"C:/apps/X/", "C:\\apps\\X"},
      {"C:\\", "C:\\"},
      {"C:\\\\", "C:\\"},
      {"C:/", "C:\\"},
      // Names as Windows makes them, steps resolved and never above the root.
      {"C:\\Acme, Inc.\\App ", "C:\\Acme, Inc\\App"},
      {"C:\\Ltd. .\\App\\", "C:\\Ltd\\App"},
      {"C:\\apps\\..\\.\\x", "C:\\x"},
      {"C:\\..\\..\\x", "C:\\x"},
      {"C:\\a\\..", "C:\\"},
      // The system namespace names the plain path.
      {"\\\\?\\C:\\apps\\Hq\\Plug", "C:\\apps\\Hq\\Plug"},
      {"\\\\?\\C:\\", "C:\\"},
      {"\\\\.\\C:\\apps\\x\\", "C:\\apps\\x"},
      {"//?/C:/apps", "C:\\apps"},
      {"\\\\?\\UNC\\server\\share\\a", "\\\\server\\share\\a"},
      {"\\\\?\\unc\\server\\share", "\\\\server\\share\\"},
      // A share's root is its server and share, which ".." never leaves.
      {"\\\\server\\share", "\\\\server\\share\\"},
      {"\\\\server\\share\\", "\\\\server\\share\\"},
      {"\\\\localhost\\C$\\apps\\Hq\\Plug\\", "\\\\localhost\\C$\\apps\\Hq\\Plug"},
      {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
      {"//server/share/a//b", "\\\\server\\share\\a\\b"},
  };
  for (const Case& c : cases) {
    // The seed name carries the case's index, &c - cases, so each case writes its own seed; the
    // third case writes path-2.
    velmora::test::writeSeed("core_services", "path-" + std::to_string(&c - cases), c.text);
    EXPECT_EQ(textOf(c.text), c.form) << c.text;
    // Parsing the form again must give the form back, so the form is a fixed point of from.
    EXPECT_EQ(textOf(c.form), c.form) << "the form is final: " << c.form;
  }
}

TEST(Path, TextThatIsNoPathIsRefusedWithItsReason) {
  struct Case {
    std::string_view text;
    PathRefusal refusal;
  };
  // The refusals run: empty text; text with no drive or share; a drive without its separator; a
  // share missing server or share; device namespaces; forbidden characters; names of dots and
  // blanks alone; and device names, even with an extension or a trailing blank or dot.
  const Case cases[] = {
      {"", PathRefusal::kEmpty},
      {"apps\\X", PathRefusal::kRelative},
      {"\\apps\\X", PathRefusal::kRelative},
      {".", PathRefusal::kRelative},
      {".\\sub", PathRefusal::kRelative},
      {"\\??\\C:\\x", PathRefusal::kRelative},
      {"1:\\x", PathRefusal::kRelative},
      {"C:", PathRefusal::kDriveRelative},
      {"C:apps", PathRefusal::kDriveRelative},
      {"\\\\server", PathRefusal::kIncompleteShare},
      {"\\\\server\\", PathRefusal::kIncompleteShare},
      {"\\\\\\share\\x", PathRefusal::kIncompleteShare},
      {"\\\\server\\..\\x", PathRefusal::kIncompleteShare},
      {"\\\\?\\C:", PathRefusal::kDeviceNamespace},
      {"\\\\.\\PhysicalDrive0", PathRefusal::kDeviceNamespace},
      {"\\\\?\\Volume{0d5f}\\x", PathRefusal::kDeviceNamespace},
      {"C:\\a:b", PathRefusal::kForbiddenCharacter},
      {"C:\\a*", PathRefusal::kForbiddenCharacter},
      {"\\\\ser|ver\\share", PathRefusal::kForbiddenCharacter},
      {"C:\\a\\...\\b", PathRefusal::kDotsAndBlanksName},
      {"C:\\a\\ \\b", PathRefusal::kDotsAndBlanksName},
      {"C:\\apps\\CON", PathRefusal::kDeviceName},
      {"C:\\apps\\nul.txt\\x", PathRefusal::kDeviceName},
      {"C:\\apps\\Com1 .log", PathRefusal::kDeviceName},
      {"C:\\CON.", PathRefusal::kDeviceName},
  };
  for (const Case& c : cases) {
    velmora::test::writeSeed("core_services", "path-refused-" + std::to_string(&c - cases), c.text);
    // make gives the path and the refusal together; a refused text has no path and the reason the
    // case names.
    const MadePath made = Path::make(c.text);
    EXPECT_FALSE(made.path) << c.text;
    EXPECT_EQ(made.refusal, c.refusal) << c.text;
  }
}

TEST(Path, ComparesLetterCaseAsideAndOnlyWholeNamesContain) {
  const Path folder = *Path::from("C:\\Apps\\Hq");
  struct Case {
    std::string_view text;
    bool same;
    bool within;
  };
  // same means both == and key() agree, and within means isWithin holds. isBelow must then be
  // within but not same. "Hq2" and "H" start like "Hq" but are no whole name below it. The
  // localhost share spelling is a different path from the drive spelling.
  const Case cases[] = {
      {"c:\\APPS\\hq\\", true, true},
      {"\\\\?\\C:\\apps\\HQ", true, true},
      {"C:\\Apps\\Hq\\Plug", false, true},
      {"C:\\Apps\\Hq2", false, false},
      {"C:\\Apps\\H", false, false},
      {"C:\\Apps", false, false},
      {"D:\\Apps\\Hq", false, false},
      {"\\\\localhost\\C$\\Apps\\Hq", false, false},
      // Western letters compare as Windows compares file names.
      {"C:\\Apps\\Hq\\Caf\xE9", false, true},
  };
  for (const Case& c : cases) {
    const Path path = *Path::from(c.text);
    EXPECT_EQ(path == folder, c.same) << c.text;
    EXPECT_EQ(path.key() == folder.key(), c.same) << c.text;
    EXPECT_EQ(path.isWithin(folder), c.within) << c.text;
    EXPECT_EQ(path.isBelow(folder), c.within && !c.same) << c.text;
  }
  // Letter case is set aside for the bytes above ASCII that these names hold too, while a
  // different byte still makes a different path.
  EXPECT_EQ(*Path::from("C:\\Caf\xE9"), *Path::from("c:\\CAF\xC9"));
  EXPECT_NE(*Path::from("C:\\Caf\xE9"), *Path::from("C:\\Cafe"));
  // Every path lies within its root, and a root within nothing else.
  EXPECT_TRUE(folder.isBelow(*Path::from("c:\\")));
  // Share roots compare with letter case aside, in server and share alike.
  EXPECT_TRUE(Path::from("\\\\s\\sh\\x")->isBelow(*Path::from("\\\\S\\SH")));
  // Share "sh2" is not within "sh": containment goes by whole share names.
  EXPECT_FALSE(Path::from("\\\\s\\sh2\\x")->isWithin(*Path::from("\\\\s\\sh")));
}

TEST(Path, KeysOneEntryPerFolderWhateverItsSpelling) {
  // A set ordered by Path and a map keyed by key() both collapse the four spellings of C:\apps\X
  // into one entry, with Y the second.
  std::set<Path> paths;
  std::map<std::string, int> counts;
  for (std::string_view text : {"C:\\apps\\X", "c:\\APPS\\x\\", "\\\\?\\C:\\apps\\X.", "C:/apps//x", "C:\\apps\\Y"}) {
    paths.insert(*Path::from(text));
    ++counts[Path::from(text)->key()];
  }
  EXPECT_EQ(paths.size(), 2u);
  EXPECT_EQ(counts.size(), 2u);
}

TEST(Path, JoinsEntriesThatStayInsideAndRefusesTheRest) {
  const Path folder = *Path::from("C:\\apps\\X");
  struct Case {
    std::string_view entry;
    std::string_view joined;  // "(none)" when refused
  };
  // An entry joins only if it stays inside the folder once its steps resolve. The empty entry
  // gives the folder itself. "..", rooted, drive-qualified and absolute entries are refused, even
  // one that names a place inside. Names from would refuse are refused too.
  const Case cases[] = {
      {"", "C:\\apps\\X"},
      {"app.exe", "C:\\apps\\X\\app.exe"},
      {"Data\\sub\\", "C:\\apps\\X\\Data\\sub"},
      {"Data/x.cfg", "C:\\apps\\X\\Data\\x.cfg"},
      {".\\a\\..\\b", "C:\\apps\\X\\b"},
      {"Acme, Inc.", "C:\\apps\\X\\Acme, Inc"},
      {"..", "(none)"},
      {"a\\..\\..\\X\\b", "(none)"},
      {"\\b", "(none)"},
      {"C:\\apps\\X\\b", "(none)"},
      {"C:b", "(none)"},
      {"a\\...\\b", "(none)"},
      {"a\\CON", "(none)"},
      {"a|b", "(none)"},
  };
  for (const Case& c : cases) {
    const auto joined = folder.join(c.entry);
    EXPECT_EQ(joined ? joined->text() : "(none)", c.joined) << c.entry;
  }
  // Joining below a root adds no second separator, for a drive or a share.
  EXPECT_EQ(Path::from("C:\\")->join("x")->text(), "C:\\x");
  EXPECT_EQ(Path::from("\\\\s\\sh")->join("x\\y")->text(), "\\\\s\\sh\\x\\y");
}

// A name written in the code joins without a check at run time: only plain names compile.
static_assert(isFixedName("zuvo.exe") && isFixedName("User Pinned") && isFixedName("com10") && isFixedName(".s"));
// These are refused: empty text, dot steps, names ending in a dot or blank, separators, a drive,
// forbidden and control characters, and device names in any letter case, with or without an
// extension.
static_assert(!isFixedName("") && !isFixedName("..") && !isFixedName("a.") && !isFixedName("a ") &&
              !isFixedName("msi\\x") && !isFixedName("a/b") && !isFixedName("C:") && !isFixedName("a|b") &&
              !isFixedName("con") && !isFixedName("Nul.txt") && !isFixedName("LPT1") && !isFixedName("com\xB9.log") &&
              !isFixedName("CONOUT$") && !isFixedName("a\tb"));

TEST(Path, JoinsANameWrittenInTheCodeBelowAnyFolder) {
  // The result keeps the folder's spelling, so "c:/" joins as "c:\msi\x.log" with its lower-case
  // drive.
  EXPECT_EQ((*Path::from("C:\\apps\\X") / "zuvo.exe").text(), "C:\\apps\\X\\zuvo.exe");
  EXPECT_EQ((*Path::from("c:/") / "msi" / "x.log").text(), "c:\\msi\\x.log");
  EXPECT_EQ((*Path::from("\\\\s\\sh") / "x").text(), "\\\\s\\sh\\x");
  const Path joined = *Path::from("C:\\apps") / "data";
  EXPECT_EQ(joined.parent(), Path::from("C:\\apps"));
  EXPECT_EQ(joined, Path::from("C:\\APPS\\Data"));
}

TEST(Path, ADriveOrShareRootIsARootHoweverItIsReached) {
  struct Case {
    std::string_view text;
    bool root;
  };
  // A root is judged by the resolved form, so "." and ".." steps that end at the drive or share
  // count as the root.
  const Case cases[] = {
      {"C:\\", true},
      {"C:\\.", true},
      {"C:\\App\\..", true},
      {"C:\\..\\..", true},
      {"\\\\server\\share", true},
      {"\\\\server\\share\\", true},
      {"\\\\?\\C:\\", true},
      {"C:\\App", false},
      {"C:\\a\\..\\App", false},
      {"\\\\server\\share\\App", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Path::from(c.text)->isRoot(), c.root) << c.text;
  // A drive's root by its letter alone; a character that is no letter names no drive.
  EXPECT_EQ(Path::driveRoot('d')->text(), "d:\\");
  EXPECT_TRUE(Path::driveRoot('Z')->isRoot());
  // driveRoot gives nothing for a digit, separator, NUL or any other character that is no letter.
  for (char notALetter : {'1', ':', '\\', '\0', '$'}) EXPECT_FALSE(Path::driveRoot(notALetter)) << notALetter;
}

TEST(Path, TellsTheEntryBelowAFolderThatJoinTakesBack) {
  struct Case {
    std::string_view path;
    std::string_view folder;
    std::optional<std::string> entry;
  };
  // entryBelow gives the names below folder, and joining them back must give the path again. The
  // folder itself, a longer sibling name and another drive all give nullopt.
  const Case cases[] = {
      {"C:\\Users\\ann\\Documents\\Work", "C:\\Users\\ann", "Documents\\Work"},
      {"C:\\Users\\ann\\Documents", "c:\\users\\ANN", "Documents"},  // letter case aside
      {"C:\\Apps", "C:\\", "Apps"},
      {"\\\\s\\sh\\a\\b", "\\\\s\\sh", "a\\b"},
      {"C:\\Users\\ann", "C:\\Users\\ann", std::nullopt},    // the folder itself
      {"C:\\Users\\annie", "C:\\Users\\ann", std::nullopt},  // only whole names contain
      {"D:\\Users\\ann\\x", "C:\\Users\\ann", std::nullopt},
  };
  for (const Case& c : cases) {
    const Path path = *Path::from(c.path);
    const Path folder = *Path::from(c.folder);
    EXPECT_EQ(path.entryBelow(folder), c.entry) << c.path;
    if (c.entry) EXPECT_EQ(folder.join(*c.entry), path) << c.path;
  }
}

TEST(Path, KnowsItsRootParentAndNames) {
  // The \\?\UNC spelling parses to the plain share form, whose root keeps its closing separator.
  const Path path = *Path::from("\\\\?\\UNC\\server\\share\\a\\b");
  EXPECT_TRUE(path.isShare());
  EXPECT_EQ(path.root().text(), "\\\\server\\share\\");
  EXPECT_EQ(path.name(), "b");
  EXPECT_EQ(path.parent()->text(), "\\\\server\\share\\a");
  EXPECT_EQ(path.parent()->parent()->text(), "\\\\server\\share\\");
  EXPECT_TRUE(path.parent()->parent()->isRoot());
  // A root has no parent.
  EXPECT_FALSE(path.root().parent());
  EXPECT_EQ(path.names(), (std::vector<std::string_view>{"a", "b"}));
  EXPECT_EQ(path.shareName(), "share");
  EXPECT_EQ(path.root().shareName(), "share");
  const Path drive = *Path::from("D:\\x");
  EXPECT_FALSE(drive.isShare());
  // shareName is empty for a drive path.
  EXPECT_EQ(drive.shareName(), "");
  EXPECT_EQ(drive.parent()->text(), "D:\\");
  EXPECT_TRUE(drive.root().names().empty());
}

}  // namespace
}  // namespace core
