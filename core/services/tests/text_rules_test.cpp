// Pure text rules of the services: registry path splitting, path normalisation, pattern
// lists, the Windows version table and the free-space figure.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/services/free_space_text.h"
#include "core/services/path_text.h"
#include "core/services/registry_path.h"
#include "core/services/windows_version.h"

namespace {

// SplitRegistryPath returns the root and writes the part after the first backslash into subKey. A
// long root name is rewritten in path to its short form, for example HKEY_USERS becomes HKUS. A
// short form keeps its case as written, so "hklm" stays "hklm". An unknown root such as HKU or HKX
// gives kNoRegistryRoot, yet subKey is still filled. HKLMX maps to the local machine and stays as
// written.
TEST(RegistryPath, SplitsRootAndSubKey) {
  struct Case {
    std::string path;
    std::uint32_t root;
    std::string subKey;
    std::string rewritten;
  };
  const Case cases[] = {
      {"HKCU\\Software\\Velmora", core::kCurrentUser, "Software\\Velmora", "HKCU\\Software\\Velmora"},
      {"hklm\\Software", core::kLocalMachine, "Software", "hklm\\Software"},
      {"HKEY_CURRENT_USER\\Software", core::kCurrentUser, "Software", "HKCU\\Software"},
      {"hkey_local_machine\\A\\B", core::kLocalMachine, "A\\B", "HKLM\\A\\B"},
      {"HKEY_CLASSES_ROOT\\.txt", core::kClassesRoot, ".txt", "HKCR\\.txt"},
      {"HKEY_USERS\\S-1", core::kUsers, "S-1", "HKUS\\S-1"},
      {"HKEY_PERFORMANCE_DATA\\x", core::kPerformanceData, "x", "HKPD\\x"},
      {"HKEY_DYN_DATA\\x", core::kDynData, "x", "HKDD\\x"},
      {"HKEY_CURRENT_CONFIG\\x", core::kCurrentConfig, "x", "HKCC\\x"},
      {"HKCU", core::kCurrentUser, "", "HKCU"},
      {"HKEY_CURRENT_USER", core::kCurrentUser, "", "HKCU"},
      {"HKLMX\\Software", core::kLocalMachine, "Software", "HKLMX\\Software"},
      {"HKU\\Software", core::kNoRegistryRoot, "Software", "HKU\\Software"},
      {"HKX\\Software", core::kNoRegistryRoot, "Software", "HKX\\Software"},
      {"", core::kNoRegistryRoot, "", ""},
      // A long root name further down is a key name like any other.
      {"HKCU\\Software\\HKEY_USERS", core::kCurrentUser, "Software\\HKEY_USERS", "HKCU\\Software\\HKEY_USERS"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    // Seeding subKey with "stale" shows that it is overwritten in every case, including with an
    // empty result.
    std::string subKey = "stale";
    EXPECT_EQ(core::SplitRegistryPath(path, subKey), c.root) << c.path;
    EXPECT_EQ(subKey, c.subKey) << c.path;
    EXPECT_EQ(path, c.rewritten) << c.path;
  }
}

// registryKeyNames splits at every backslash and keeps empty names. withoutClosingBackslashes
// drops only trailing backslashes. registryParentOf splits at the last backslash and gives nullopt
// when there is none. For example "Software\\Acme\\\\" has the parent "Software\\Acme\\" and an
// empty name.
TEST(RegistryPath, KeysArePartedAtEveryBackslashAndKeepTheirNamesAsWritten) {
  struct Case {
    std::string key;
    std::vector<std::string_view> names;
    std::string_view unclosed;
    std::optional<std::pair<std::string, std::string>> parent;
  };
  const Case cases[] = {
      {"Notes", {"Notes"}, "Notes", std::nullopt},
      {"", {""}, "", std::nullopt},
      {"HKCU\\Software\\Acme", {"HKCU", "Software", "Acme"}, "HKCU\\Software\\Acme", {{"HKCU\\Software", "Acme"}}},
      // A closing backslash is one empty name more; a doubled one an empty name inside.
      {"Software\\Acme\\\\", {"Software", "Acme", "", ""}, "Software\\Acme", {{"Software\\Acme\\", ""}}},
      {"..\\Run", {"..", "Run"}, "..\\Run", {{"..", "Run"}}},
      {"\\", {"", ""}, "", {{"", ""}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(core::registryKeyNames(c.key), c.names) << c.key;
    EXPECT_EQ(core::withoutClosingBackslashes(c.key), c.unclosed) << c.key;
    const std::optional<core::RegistryKeyParent> parent = core::registryParentOf(c.key);
    ASSERT_EQ(parent.has_value(), c.parent.has_value()) << c.key;
    if (parent) EXPECT_EQ(std::pair(parent->parent, parent->name), *c.parent) << c.key;
  }
  // registryKeyBelow joins a key and a subkey name with one backslash.
  EXPECT_EQ(core::registryKeyBelow("HKCR\\.txt", "shell"), "HKCR\\.txt\\shell");
}

// In these cases forward slashes become backslashes and trailing backslashes are dropped. A run of
// three backslashes inside a path shrinks to two, not one. A leading double backslash survives.
// "a\\" keeps its backslash, while "\\\\\\" empties completely.
TEST(NormalizePath, FollowsTheOnePassRules) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"C:\\", "C:"},
      {"C:\\data\\\\x\\", "C:\\data\\x"},
      {"C:/data/x", "C:\\data\\x"},
      {"\\\\server\\share\\", "\\\\server\\share"},
      {"C:\\a\\\\\\b", "C:\\a\\\\b"},  // three backslashes leave two
      {"C:\\a/", "C:\\a\\"},           // a trailing "/" turns into a backslash that stays
      {"C:\\a\\\\\\", "C:\\a"},
      {"ab", "ab"},
      {"a\\", "a\\"},
      {"", ""},
      {"\\\\\\", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(core::NormalizePath(c.in), c.out) << c.in;
}

// Every ';' splits the list, so "a;;b;" gives four patterns, two of them empty. The empty name
// does not count as dots only.
TEST(PathText, PatternListsAndDotNames) {
  EXPECT_EQ(core::splitPatterns("*.txt;*.ini"), (std::vector<std::string>{"*.txt", "*.ini"}));
  EXPECT_EQ(core::splitPatterns("*.*"), (std::vector<std::string>{"*.*"}));
  EXPECT_EQ(core::splitPatterns("a;;b;"), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_TRUE(core::isDotsOnlyName("."));
  EXPECT_TRUE(core::isDotsOnlyName(".."));
  EXPECT_FALSE(core::isDotsOnlyName(".git"));
  EXPECT_FALSE(core::isDotsOnlyName(""));
}

TEST(WindowsVersion, NameTable) {
  struct Case {
    unsigned long major, minor;
    std::string name;
  };
  const Case cases[] = {
      {5, 0, "Windows 2000"},  {5, 1, "Windows XP"},  {5, 2, "Windows XP"},  {5, 3, ""},
      {6, 0, "Windows Vista"}, {6, 1, "Windows 7"},   {6, 2, "Windows 7"},   {6, 3, "Windows 7"},
      {10, 0, "Windows old"},  {4, 0, "Windows old"}, {0, 0, "Windows old"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::windowsVersionNameFor(c.major, c.minor), c.name) << c.major << "." << c.minor;
}

// The result is the exact product of the three arguments: 8 × 1000 × 512 = 4096000. Three maximal
// 32-bit values give about 7.9 × 10^28, far beyond 64 bits, so the text cannot come from a single
// 64-bit product.
TEST(FreeSpace, ExactDecimalForAnyDriveSize) {
  EXPECT_EQ(core::freeBytesText(0, 0, 0), "0");
  EXPECT_EQ(core::freeBytesText(8, 1000, 512), "4096000");
  // About 13 TiB: far past 2^32 and exact, without exponent notation.
  EXPECT_EQ(core::freeBytesText(8, 0xD0000000u, 512), "14293651161088");
  EXPECT_EQ(core::freeBytesText(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), "79228162458924105385300197375");
}

}  // namespace
