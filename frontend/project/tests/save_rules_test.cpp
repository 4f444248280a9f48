// The values a save works out: the package name, the clean-it-all guard, the
// folder icon and the names the font and file lists keep.
#include "frontend/project/save_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Each exact, case-sensitive "%version" is replaced by the version, and every occurrence is
// replaced. For example, "%version-setup-%version.exe" with "1.2" gives "1.2-setup-1.2.exe".
// "%Version" and "%versio" stay as they are. An empty version removes the placeholder, so
// "a%versionb" gives "ab".
TEST(SaveRules, PackageNameTakesTheVersionForEveryExactPlaceholder) {
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"install%version.exe", "install1.2.exe"},
      {"%version-setup-%version.exe", "1.2-setup-1.2.exe"},
      {"install%Version.exe", "install%Version.exe"},
      {"%versio.exe", "%versio.exe"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(finalPackageNameOf(c.name, "1.2"), c.expected) << c.name;
  EXPECT_EQ(finalPackageNameOf("a%versionb", ""), "ab");
}

// Only these four roots clear the guard, and each must be spelled exactly, with matching case and
// the trailing backslash. A subfolder, other casing, a missing backslash, another root or empty
// text all leave the guard set.
TEST(SaveRules, CleanItAllIsClearedOnlyForTheBareUserRoots) {
  for (const char* root :
       {"User Local ApplicationData\\", "Themes\\", "User ApplicationData (Roaming)\\", "User MyDocuments\\"}) {
    EXPECT_TRUE(clearsCleanItAll(root)) << root;
  }
  for (const char* other : {"Allusers ApplicationData\\", "Program Files\\", "<>", "User MyDocuments\\Games",
                            "user mydocuments\\", "Themes", ""}) {
    EXPECT_FALSE(clearsCleanItAll(other)) << other;
  }
}

TEST(SaveRules, FolderIconNamesTheMainExecutable) {
  // The expected text uses CRLF line ends, names the executable as the icon file, and gives it
  // index 0 as a resource.
  EXPECT_EQ(desktopIniText("C:\\W\\myinstallers\\App\\files\\app.exe"),
            "[.ShellClassInfo]\r\n"
            "IconFile=C:\\W\\myinstallers\\App\\files\\app.exe\r\n"
            "IconIndex = 0\r\n"
            "IconResource=C:\\W\\myinstallers\\App\\files\\app.exe,0\r\n");
}

}  // namespace
}  // namespace frontend
