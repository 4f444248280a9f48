/*
 * Checks DeletionGuard against tables of paths. The guard is built from a list of protected
 * folders and, optionally, a function that turns a path into its resolved form. allows() must
 * accept only absolute, plainly spelled paths that are not a root, a protected folder or an
 * ancestor of one. allowsBelow() must also require the path to lie strictly under a given root.
 * Each case of the first table is written out as a fuzz seed before it is checked. The last test
 * hands the guard a resolver, so short names are judged by the folder they resolve to.
 */
#include "uninstaller/deletion_guard.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/fuzz_seeds.h"

namespace uninstaller {
namespace {

// Entries are spelled with and without a trailing backslash, and one is a share path. The expected
// results below rest on exactly these entries: "C:\\Users" is refused only because protected
// folders lie under it.
const std::vector<std::string> kProtected = {
    "C:\\Windows",
    "C:\\Windows\\system32\\",
    "C:\\Program Files\\",
    "C:\\Program Files (x86)",
    "C:\\Users\\ann",
    "C:\\Users\\ann\\Desktop",
    "C:\\Users\\ann\\AppData\\Roaming\\",
    "C:\\Users\\ann\\AppData\\Local",
    "C:\\ProgramData\\",
    "C:\\ProgramData\\Velmora",
    "C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
    "\\\\server\\share\\Apps",
};

TEST(DeletionGuard, AllowsOnlyPlainPathsThatHoldNoProtectedFolder) {
  // No resolver is given here, so every path is judged as written.
  const DeletionGuard guard(kProtected);
  struct Case {
    const char* path;
    bool allowed;
  };
  // "C:\\Windows2" is allowed although its text starts with "C:\\Windows", so matching goes by
  // whole components. "\\\\server\\share\\Apps\\Notes" is allowed because a path inside a
  // protected folder is not itself protected.
  const Case cases[] = {
      {"C:\\Program Files\\Notes", true},
      {"c:/program files/Notes/", true},
      {"C:\\Program Files\\Notes\\data\\notes.ini", true},
      {"C:\\ProgramData\\Velmora\\Notes.s", true},
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes", true},
      {"D:\\Games\\Notes", true},
      {"\\\\server\\share\\Apps\\Notes", true},
      {"C:\\Windows2", true},
      // Roots and protected folders, in any letter case or spelling of the separators.
      {"C:\\", false},
      {"C:", false},
      {"D:\\", false},
      {"\\\\server\\share", false},
      {"\\\\server\\share\\", false},
      {"C:\\Windows", false},
      {"c:\\WINDOWS\\", false},
      {"C:/Windows/System32", false},
      {"C:\\Program Files", false},
      {"C:\\ProgramData\\Velmora", false},
      {"C:\\ProgramData", false},
      {"C:\\Users\\ann\\Desktop", false},
      {"C:\\Users\\ann\\AppData\\Roaming", false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu", false},
      // Ancestors of protected folders.
      {"C:\\Users", false},
      {"C:\\Users\\ann\\AppData", false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft", false},
      {"\\\\server\\share\\", false},
      // Not plain: relative, device paths, dot components, names Windows rewrites, wildcards.
      {"", false},
      {"Notes", false},
      {"Program Files\\Notes", false},
      {"\\Program Files\\Notes", false},
      {"C:Notes", false},
      {"\\\\?\\C:\\Program Files\\Notes", false},
      {"\\\\.\\C:\\Notes", false},
      {"C:\\Program Files\\Notes\\..", false},
      {"C:\\Program Files\\..\\Windows", false},
      {"C:\\Program Files\\.\\Notes", false},
      {"C:\\Program Files\\\\Notes", false},
      {"C:\\Windows.", false},
      {"C:\\Windows \\Temp", false},
      {"C:\\Program Files\\*", false},
      {"C:\\Program Files\\Notes?", false},
      {"C:\\Program Files\\Notes:stream", false},
  };
  for (const Case& c : cases) {
    // The seed name carries the case's index, taken as the pointer difference from the array
    // start: the third case is saved as "path-2".
    velmora::test::writeSeed("uninstaller", "path-" + std::to_string(&c - cases), c.path);
    EXPECT_EQ(guard.allows(c.path), c.allowed) << c.path;
  }
}

TEST(DeletionGuard, ApplicationDataAndPackFoldersLieStrictlyBelowTheirRoot) {
  const DeletionGuard guard(kProtected);
  // The root carries a trailing backslash, while some cases name it without one, so both spellings
  // of the root itself must be refused.
  const std::string roaming = "C:\\Users\\ann\\AppData\\Roaming\\";
  struct Case {
    const char* path;
    const char* root;
    bool allowed;
  };
  // "Roaming\\Microsoft" lies below the root and is still refused, because the protected Start
  // Menu folder lies under it. "Notes2\\x" is refused because "Notes2" is not the component
  // "Notes", and an empty root refuses everything.
  const Case cases[] = {
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes", roaming.c_str(), true},
      {"C:\\Users\\ann\\AppData\\Roaming\\Notes\\cache", roaming.c_str(), true},
      {"C:\\Users\\ann\\AppData\\Roaming", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Local\\Notes", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\..\\Local", roaming.c_str(), false},
      {"C:\\Users\\ann\\AppData\\Roaming\\Microsoft", roaming.c_str(), false},
      {"C:\\Program Files\\Notes\\packs\\Blue", "C:\\Program Files\\Notes", true},
      {"C:\\Program Files\\Notes", "C:\\Program Files\\Notes", false},
      {"C:\\Program Files\\Notes", "", false},
      {"C:\\Program Files\\Notes2\\x", "C:\\Program Files\\Notes", false},
  };
  for (const Case& c : cases) EXPECT_EQ(guard.allowsBelow(c.path, c.root), c.allowed) << c.path << " below " << c.root;
}

TEST(DeletionGuard, ComparesTheResolvedFormOfBothSides) {
  // Short names open the same folders as the long ones.
  const std::map<std::string, std::string> longNames = {{"C:\\PROGRA~1", "C:\\Program Files"},
                                                        {"C:\\PROGRA~1\\Notes", "C:\\Program Files\\Notes"}};
  // The resolver maps only the two short spellings in longNames and returns any other path
  // unchanged.
  const DeletionGuard guard(kProtected, [&](const std::string& path) {
    const auto it = longNames.find(path);
    return it == longNames.end() ? path : it->second;
  });
  // "C:\\PROGRA~1" resolves to the protected "C:\\Program Files" and is refused, while its "Notes"
  // child resolves to a folder below it and is allowed.
  EXPECT_FALSE(guard.allows("C:\\PROGRA~1"));
  EXPECT_TRUE(guard.allows("C:\\PROGRA~1\\Notes"));
}

}  // namespace
}  // namespace uninstaller
