// The wizard's text rules: path completion, the drive test, the browsed path, the
// folder picker's relative paths and the chooser's size text around its threshold.
#include <gtest/gtest.h>

#include "installer/folder_picker.h"
#include "installer/wizard_rules.h"

namespace installer {
namespace {

// Trailing backslashes are dropped before the name is added, so "C:\Tools\\" becomes
// "C:\Tools\MyApp". A path that already ends in the name is left as it is. The comparison is
// case-sensitive, so "myapp" still gets "\MyApp" appended. An empty entry becomes "\MyApp", with
// its leading backslash.
TEST(WizardRules, PathCompletionAppendsTheApplicationFolderOnce) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  const Case cases[] = {
      {"C:\\Tools\\", "C:\\Tools\\MyApp"},
      {"C:\\Tools\\MyApp", "C:\\Tools\\MyApp"},
      {"C:\\Tools\\myapp", "C:\\Tools\\myapp\\MyApp"},
      {"C:\\Tools\\\\", "C:\\Tools\\MyApp"},
      {"D:\\", "D:\\MyApp"},
      {"", "\\MyApp"},
      {"C:\\Tools", "C:\\Tools\\MyApp"},
  };
  // The typed text is streamed after a failed check, so a failing row names its own case.
  for (const Case& c : cases) EXPECT_EQ(completedInstallPath(c.typed, "MyApp"), c.completed) << c.typed;
}

// "Foo Inc." makes the folder "Foo Inc", as the default folder is made: a path already ending in it,
// in either spelling, gets no second one.
TEST(WizardRules, PathCompletionComparesAndAppendsTheNameAsWindowsMakesIt) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Foo Inc", "C:\\Program Files\\Foo Inc"},
      {"C:\\Program Files\\Foo Inc.", "C:\\Program Files\\Foo Inc."},
      {"C:\\Program Files\\Foo Inc\\", "C:\\Program Files\\Foo Inc"},
      {"C:\\Program Files\\", "C:\\Program Files\\Foo Inc"},
      {"C:\\Program Files\\foo inc", "C:\\Program Files\\foo inc\\Foo Inc"},
      {"D:\\", "D:\\Foo Inc"},
  };
  // Both "Foo Inc" and "Foo Inc." count as already ending in the name, while "foo inc" does not.
  // The folder that is appended is the trimmed "Foo Inc", without the dot.
  for (const Case& c : cases) EXPECT_EQ(completedInstallPath(c.typed, "Foo Inc."), c.completed) << c.typed;
  // The browsed path trims the publisher folder the same way: the publisher's name loses its
  // trailing dot but keeps its comma.
  core::InstallerSettings settings;
  settings.appName = "Foo Inc.";
  settings.publisherName = "Acme, Inc.";
  // A bare "1" turns the publisher folder on here, and the next test uses " 1 " with blanks, so
  // both spellings are taken.
  settings.createPublisherFolder = "1";
  EXPECT_EQ(browsedInstallPath(*core::Path::from("D:\\Games"), settings)->text(), "D:\\Games\\Acme, Inc\\Foo Inc");
}

// Only an upper-case letter from C to K followed by ":\" passes. Lower case, A and B, a bare "C:",
// a forward slash, a UNC path and an empty string are refused.
TEST(WizardRules, DriveTestTakesUpperCaseDrivesCToK) {
  struct Case {
    const char* path;
    bool accepted;
  };
  const Case cases[] = {
      {"C:\\", true},   {"K:\\Games\\x", true}, {"L:\\Games", false}, {"A:\\", false},       {"B:\\x", false},
      {"c:\\x", false}, {"C:", false},          {"C:/x", false},      {"\\\\srv\\x", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(driveAccepted(c.path), c.accepted) << c.path;
}

// With createPublisherFolder left empty, no publisher folder is added. A drive root gets no
// doubled backslash: "D:\" gives "D:\MyApp".
TEST(WizardRules, BrowsedPathAddsPublisherWhenChosen) {
  core::InstallerSettings settings;
  settings.appName = "MyApp";
  settings.publisherName = "Acme";
  EXPECT_EQ(browsedInstallPath(*core::Path::from("D:\\Games"), settings)->text(), "D:\\Games\\MyApp");
  EXPECT_EQ(browsedInstallPath(*core::Path::from("D:\\"), settings)->text(), "D:\\MyApp");
  settings.createPublisherFolder = " 1 ";
  EXPECT_EQ(browsedInstallPath(*core::Path::from("D:\\Games"), settings)->text(), "D:\\Games\\Acme\\MyApp");
}

TEST(WizardRules, PackSizeTextSwitchesToMegabytesAt1000096Bytes) {
  struct Case {
    const char* flag;
    const char* bytes;
    const char* text;
  };
  const Case cases[] = {
      {"1", "1000095", "977 KB"}, {"1", "1000096", "1 MB"}, {"1", "1572864", "1.5 MB"}, {"0", "5000000", "0 KB"},
      {"1", "", "0 KB"},          {"1", "512", "0 KB"},     {"1", "1536", "2 KB"},      {"1", "2560", "2 KB"},
  };
  for (const Case& c : cases) {
    core::PackRecord pack;
    pack.packageInstallByDefault = c.flag;
    pack.packageSize = c.bytes;
    EXPECT_EQ(packSizeText(pack, "."), c.text) << c.bytes;
  }
}

// true gives the Finish caption and false the Run caption with the application name. The count is
// shown as given, 0 included. packsLine prints chosen over total.
TEST(WizardRules, CountdownCaptions) {
  EXPECT_EQ(countdownCaption(true, "MyApp", 8), "Finish (8)");
  EXPECT_EQ(countdownCaption(false, "MyApp", 0), "Run MyApp (0)");
  EXPECT_EQ(packsLine(2, 3), "2/3 packages to install");
}

TEST(FolderPicker, PathDifferenceAndJoinedPath) {
  // at takes the parse as successful; joined shows a refused join as "(none)".
  const auto at = [](const char* text) { return *core::Path::from(text); };
  const auto joined = [](const core::Path& base, const std::string& path) {
    const std::optional<core::Path> result = joinedPath(base, path);
    return result ? result->text() : std::string("(none)");
  };
  // A target inside the base is written with a leading ".\", and a sibling climbs out with "..\".
  EXPECT_EQ(PathDifference(at("C:\\Program Files"), at("C:\\Program Files\\Tool")), ".\\Tool");
  EXPECT_EQ(PathDifference(at("C:\\A\\B"), at("C:\\A\\C")), "..\\C");
  // Paths that differ only in case count as equal, giving ".".
  EXPECT_EQ(PathDifference(at("C:\\A"), at("c:\\a")), ".");
  // Across drives there is no relative form, so the target comes back whole.
  EXPECT_EQ(PathDifference(at("C:\\A"), at("D:\\A\\B")), "D:\\A\\B");
  // An empty relative path yields the base itself, without its trailing backslash.
  EXPECT_EQ(joined(at("C:\\Program Files\\"), ""), "C:\\Program Files");
  // A UNC path replaces the base and comes back ending in a backslash. "\Other" keeps only the
  // base's drive, and a path with its own drive replaces the base.
  EXPECT_EQ(joined(at("C:\\Base"), "\\\\server\\share"), "\\\\server\\share\\");
  EXPECT_EQ(joined(at("C:\\Base"), "\\Other"), "C:\\Other");
  EXPECT_EQ(joined(at("C:\\Base"), "D:\\X"), "D:\\X");
  EXPECT_EQ(joined(at("C:\\Base"), "sub"), "C:\\Base\\sub");
  // Joining a difference back onto its base returns the target, so for this pair the two functions
  // undo each other.
  EXPECT_EQ(joined(at("C:\\A\\B"), PathDifference(at("C:\\A\\B"), at("C:\\A\\C"))), "C:\\A\\C")
      << "the difference leads back";
  // ".." steps that would climb past the drive root stop at it.
  EXPECT_EQ(joined(at("C:\\A"), "..\\..\\x"), "C:\\x") << "never above the root";
  // A drive-relative path such as "D:x" gives no result at all.
  EXPECT_EQ(joined(at("C:\\A"), "D:x"), "(none)") << "a drive's current folder is not read";
}

}  // namespace
}  // namespace installer
