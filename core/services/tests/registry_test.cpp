// Registry round trips under a test-only key in HKCU, by abbreviated and long root names.
#include "core/services/registry.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The key is spelled with the abbreviated root that the library's path functions take. The raw
// helpers below address the same sub key directly under HKEY_CURRENT_USER.
const std::string kKey = "HKCU\\Software\\VelmoraTests\\Services";

class Registry : public testing::Test {
 protected:
  // Deleting the tree before and after each test starts every test with no key, which the setter
  // test relies on. The failure to delete an absent key is ignored.
  void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VelmoraTests\\Services"); }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VelmoraTests\\Services"); }

  // Writes a value of any type and size straight through the Win32 API. Tests can then store bytes
  // the library's setters would not, such as a string without its NUL or binary data.
  // RegCreateKeyA makes the key if it is absent.
  static void setRaw(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\VelmoraTests\\Services", &key), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }

  // Returns the stored bytes with the size reported, so a terminating NUL stays in the string. The
  // 64-byte buffer limits it to short values.
  static std::string rawString(const char* name) {
    char data[64] = {};
    DWORD size = sizeof(data);
    DWORD type = 0;
    RegGetValueA(HKEY_CURRENT_USER, "Software\\VelmoraTests\\Services", name, RRF_RT_ANY, &type, data, &size);
    return std::string(data, size);
  }
};

TEST_F(Registry, SettersNeverCreateKeys) {
  EXPECT_FALSE(core::RegistryKeyExists(kKey));
  // Both setters fail on an absent key rather than making it.
  EXPECT_FALSE(core::SetRegistryString(kKey, "name", "value"));
  EXPECT_FALSE(core::SetRegistryDword(kKey, "number", 1));
  EXPECT_FALSE(core::RegistryKeyExists(kKey));

  // Making a key two levels deeper creates the test key on the way.
  EXPECT_TRUE(core::CreateRegistryKey(kKey + "\\Deeper\\Still"));
  EXPECT_TRUE(core::RegistryKeyExists(kKey));
  EXPECT_TRUE(core::SetRegistryString(kKey, "name", "value"));
  EXPECT_EQ(core::GetRegistryString(kKey, "name", "default"), "value");
}

TEST_F(Registry, LongAndLowerCaseRootNamesAddressTheSameKey) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey));
  ASSERT_TRUE(core::SetRegistryDword(kKey, "number", 42));
  // The long root name in either letter case and the abbreviation in lower case reach the same
  // key. The test expects "HKCUX" to reach it as well.
  for (const std::string path :
       {"HKEY_CURRENT_USER\\Software\\VelmoraTests\\Services", "hkey_current_user\\Software\\VelmoraTests\\Services",
        "hkcu\\Software\\VelmoraTests\\Services", "HKCUX\\Software\\VelmoraTests\\Services"}) {
    EXPECT_EQ(core::GetRegistryDword(path, "number", -1), 42) << path;
    EXPECT_TRUE(core::RegistryValueExists(path, "number")) << path;
  }
}

// "HKU" is a root these functions do not take. Every setter and check fails, and every getter
// returns its default.
TEST_F(Registry, UnknownRootFailsEveryOperation) {
  const std::string bad = "HKU\\Software\\VelmoraTests\\Services";
  EXPECT_FALSE(core::CreateRegistryKey(bad));
  EXPECT_FALSE(core::RegistryKeyExists(bad));
  EXPECT_FALSE(core::SetRegistryString(bad, "x", "y"));
  EXPECT_FALSE(core::SetRegistryDword(bad, "x", 1));
  EXPECT_EQ(core::GetRegistryString(bad, "x", "default"), "default");
  EXPECT_EQ(core::GetRegistryDword(bad, "x", -5), -5);
  EXPECT_FALSE(core::RegistryValueExists(bad, "x"));
}

TEST_F(Registry, BareRootAbbreviationAddressesTheRoot) {
  EXPECT_TRUE(core::RegistryKeyExists("HKCU"));
  EXPECT_TRUE(core::RegistryKeyExists("hkey_current_user"));
}

// For strings, "@" writes the default value, which "" reads back. Reading "@" as a string finds no
// such value and gives "none". DWORDs treat "@" as an ordinary name.
TEST_F(Registry, AtSignMeansDefaultValueOnlyForStrings) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey));
  ASSERT_TRUE(core::SetRegistryString(kKey, "@", "default text"));
  EXPECT_EQ(core::GetRegistryString(kKey, "", "none"), "default text");
  EXPECT_EQ(core::GetRegistryString(kKey, "@", "none"), "none");
  ASSERT_TRUE(core::SetRegistryDword(kKey, "@", 7));
  EXPECT_EQ(core::GetRegistryDword(kKey, "@", 0), 7);
  EXPECT_TRUE(core::RegistryValueExists(kKey, "@"));
}

TEST_F(Registry, StringsCarryTheirTerminatingNul) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey));
  ASSERT_TRUE(core::SetRegistryString(kKey, "text", "abc"));
  // "abc" is stored as 4 bytes, NUL included.
  EXPECT_EQ(rawString("text"), std::string("abc\0", 4));
}

TEST_F(Registry, StringReadingRules) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey));
  const std::string longText(300, 'L');
  struct Case {
    const char* name;
    std::string stored;  // bytes as written, NUL included where the writer put one
    std::string expected;
  };
  // Leading blanks are trimmed but trailing ones kept. A 300-byte text comes back whole. A value
  // without a NUL reads to its stored size. An inner NUL ends the text. A lone NUL reads as empty.
  const Case cases[] = {
      {"blanks", std::string("  padded  \0", 11), "padded  "},
      {"long", longText + '\0', longText},
      {"unterminated", "no nul", "no nul"},
      {"cut", std::string("first\0second\0", 13), "first"},
      {"empty", std::string("\0", 1), ""},
  };
  for (const Case& c : cases) {
    setRaw(c.name, REG_SZ, c.stored.data(), static_cast<DWORD>(c.stored.size()));
    EXPECT_EQ(core::GetRegistryString(kKey, c.name, "default"), c.expected) << c.name;
  }
  EXPECT_EQ(core::GetRegistryString(kKey, "missing", "default"), "default");
}

TEST_F(Registry, DwordReadingRules) {
  ASSERT_TRUE(core::CreateRegistryKey(kKey));
  const unsigned char twoBytes[] = {0x01, 0x02};
  const unsigned char eightBytes[8] = {1};
  setRaw("two", REG_BINARY, twoBytes, sizeof(twoBytes));
  setRaw("eight", REG_BINARY, eightBytes, sizeof(eightBytes));
  ASSERT_TRUE(core::SetRegistryDword(kKey, "negative", -2));
  // The two bytes 01 02 read low byte first as 0x0201 = 513. The 8-byte value is not taken and
  // gives the default.
  EXPECT_EQ(core::GetRegistryDword(kKey, "two", -1), 513);
  EXPECT_EQ(core::GetRegistryDword(kKey, "eight", -1), -1);
  // -2 is stored in the DWORD's bits and read back as -2.
  EXPECT_EQ(core::GetRegistryDword(kKey, "negative", 0), -2);
  EXPECT_EQ(core::GetRegistryDword(kKey, "missing", 9), 9);
  EXPECT_FALSE(core::RegistryValueExists(kKey, "missing"));
}

}  // namespace
