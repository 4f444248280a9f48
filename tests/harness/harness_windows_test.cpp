// The Wine side of the harness: windows, the registry, files and the code page
// behave as the programs will see them.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/test_paths.h"

namespace {

// A STATIC window with no parent: creation and reading back its text through GetWindowTextA must
// both work under Wine.
TEST(Harness, WindowIsCreatedAndAnswersMessages) {
  HWND window = CreateWindowExA(0, "STATIC", "harness", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  char text[32] = {};
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "harness");
  DestroyWindow(window);
}

// Writes 1234 as a REG_DWORD under HKCU and reads it back. The key tree is then removed so that
// repeated runs don't leave keys behind.
TEST(Harness, RegistryValueRoundTripsInCurrentUser) {
  const char* keyPath = "Software\\VelmoraTests\\Harness";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD written = 1234;
  EXPECT_EQ(RegSetValueExA(key, "value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written), sizeof written),
            ERROR_SUCCESS);
  DWORD read = 0, size = sizeof read;
  EXPECT_EQ(RegQueryValueExA(key, "value", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(read, written);
  RegCloseKey(key);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\VelmoraTests\\Harness");
}

// Binary streams on both sides, so the \r\n comes back byte for byte rather than translated.
TEST(Harness, FileRoundTripsInScratchFolder) {
  std::string folder = velmora::test::scratchFolder("harness-file");
  ASSERT_EQ(GetFileAttributesA(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  std::string path = velmora::test::joinPath(folder, "note.txt");
  { std::ofstream(path, std::ios::binary) << "line 1\r\n"; }
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "line 1\r\n");
}

// Code page 1252, the one the test name calls Western; the A-suffixed calls the programs make
// convert text through it.
TEST(Harness, AnsiCodePageIsWestern) { EXPECT_EQ(GetACP(), 1252u); }

// The variable must be set and must begin with Z:\, the drive form the programs see, rather than a
// host path.
TEST(Harness, TestVariablesAreWindowsPaths) {
  std::string tmp = velmora::test::environment("VELMORA_TEST_TMP");
  ASSERT_FALSE(tmp.empty());
  EXPECT_EQ(tmp.substr(0, 3), "Z:\\");
}

}  // namespace
