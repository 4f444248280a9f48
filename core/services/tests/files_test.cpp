// File and folder tests, folder walks, folder sizes and free space on a scratch tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/services/dir_recurse.h"
#include "core/services/file_checks.h"
#include "core/services/full_path.h"
#include "core/services/path.h"
#include "tests/support/test_paths.h"

namespace {

using velmora::test::joinPath;
using Paths = std::vector<std::string>;

// Converts paths to their text form, keeping their order, so results can be compared with and
// printed as plain strings.
Paths texts(const std::vector<core::Path>& paths) {
  Paths written;
  for (const core::Path& path : paths) written.push_back(path.text());
  return written;
}

// Writes size bytes of 'x', so the file's length in bytes equals size; an attributes value of 0
// leaves the attributes as created.
void makeFile(const std::string& path, std::size_t size, DWORD attributes = 0) {
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  if (attributes != 0) SetFileAttributesA(path.c_str(), attributes);
}

// The result of CreateDirectoryA is not checked, so a folder that already exists is reused as it
// is.
void makeFolder(const std::string& path, DWORD attributes = 0) {
  CreateDirectoryA(path.c_str(), nullptr);
  if (attributes != 0) SetFileAttributesA(path.c_str(), attributes);
}

// root: a.txt(10) b.ini(20) c.txt(30) .hidden file(1000) system file(2000)
//   sub: d.txt(40)   sub\deep: e.ini(50)   other: (empty)   hidden folder: f.txt(3000)
class FolderTree : public testing::Test {
 protected:
  // Sizes are chosen so sums show what was counted: the visible top-level files total 10+20+30 =
  // 60, and adding sub's 40 and 50 gives 150. The hidden and system entries (1000, 2000, 3000)
  // would push those sums off if they were counted. The folder named "hidden folder" above is
  // cloak, which is hidden only after f.txt is written into it.
  void SetUp() override {
    root = velmora::test::scratchFolder("services-tree");
    makeFile(joinPath(root, "a.txt"), 10);
    makeFile(joinPath(root, "b.ini"), 20);
    makeFile(joinPath(root, "c.txt"), 30);
    makeFile(joinPath(root, "secret.txt"), 1000, FILE_ATTRIBUTE_HIDDEN);
    makeFile(joinPath(root, "system.txt"), 2000, FILE_ATTRIBUTE_SYSTEM);
    makeFolder(joinPath(root, "sub"));
    makeFile(joinPath(root, "sub\\d.txt"), 40);
    makeFolder(joinPath(root, "sub\\deep"));
    makeFile(joinPath(root, "sub\\deep\\e.ini"), 50);
    makeFolder(joinPath(root, "other"));
    makeFolder(joinPath(root, "cloak"));
    makeFile(joinPath(root, "cloak\\f.txt"), 3000);
    SetFileAttributesA(joinPath(root, "cloak").c_str(), FILE_ATTRIBUTE_HIDDEN);
  }
  // Dereferences without a check, so every text passed here must parse as a path.
  static core::Path at(const std::string& text) { return *core::Path::from(text); }
  std::string root;
};

// Per the table, a.txt passes both checks, so FolderExists is also true for a file. Hidden
// entries, system entries and a drive root give false for both.
TEST_F(FolderTree, ExistenceFollowsTheDirectorySearch) {
  struct Case {
    std::string path;
    bool file;
    bool folder;
  };
  const Case cases[] = {
      {joinPath(root, "a.txt"), true, true},
      {joinPath(root, "sub"), false, true},
      {joinPath(root, "secret.txt"), false, false},
      {joinPath(root, "system.txt"), false, false},
      {joinPath(root, "cloak"), false, false},
      {joinPath(root, "missing.txt"), false, false},
      {joinPath(root, "sub\\deep"), false, true},
      {joinPath(root, "missing\\a.txt"), false, false},
      {"C:\\", false, false},
  };
  for (const Case& c : cases) {
    const core::Path path = *core::Path::from(c.path);
    EXPECT_EQ(core::FileExists(path), c.file) << c.path;
    EXPECT_EQ(core::FolderExists(path), c.folder) << c.path;
  }
}

// Walks down from Y to the first letter whose bit is clear in the GetLogicalDrives mask, where bit
// n stands for drive 'A'+n; for example, Y is bit 24. The walk stops at D at the latest.
TEST_F(FolderTree, MissingDriveGivesFalseWithoutAPrompt) {
  const DWORD drives = GetLogicalDrives();
  char letter = 'Y';
  while (letter > 'D' && (drives & (1u << (letter - 'A')))) --letter;
  const core::Path path = *core::Path::from(std::string(1, letter) + ":\\x.txt");
  EXPECT_FALSE(core::FileExists(path));
  EXPECT_FALSE(core::FolderExists(path));
  EXPECT_EQ(core::DriveFreeSpace(std::string(1, letter)), "0");
}

TEST_F(FolderTree, FindFilesInFolderListsPatternByPattern) {
  std::vector<core::Path> found;
  core::FindFilesInFolder(found, at(root + "\\"), "*.ini;*.txt");
  Paths files = texts(found);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], joinPath(root, "b.ini")) << "the ini files come first";
  std::sort(files.begin() + 1, files.end());
  EXPECT_EQ(files[1], joinPath(root, "a.txt"));
  EXPECT_EQ(files[2], joinPath(root, "c.txt"));

  // Overlapping patterns are not merged, so a.txt matches both patterns and appears twice.
  std::vector<core::Path> twice;
  core::FindFilesInFolder(twice, at(root), "a.*;*.txt");
  EXPECT_EQ(std::count(twice.begin(), twice.end(), at(joinPath(root, "a.txt"))), 2);
}

// Results are appended after entries already in the vector. Forward slashes and a trailing
// separator in the start folder still yield backslash paths, with a folder's own files listed
// before those of its subfolders.
TEST_F(FolderTree, FindFilesRecursiveIsDepthFirstWithOwnFilesFirst) {
  std::vector<core::Path> files{at("C:\\kept")};
  core::FindFilesRecursive(files, at(root + "/sub/"), "*.*");
  EXPECT_EQ(texts(files), (Paths{"C:\\kept", joinPath(root, "sub\\d.txt"), joinPath(root, "sub\\deep\\e.ini")}));

  std::vector<core::Path> found;
  // secret.txt, system.txt and cloak\f.txt are all excluded, leaving three .txt files.
  core::FindFilesRecursive(found, at(root), "*.txt");
  Paths all = texts(found);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Paths{joinPath(root, "a.txt"), joinPath(root, "c.txt"), joinPath(root, "sub\\d.txt")}))
      << "hidden files and hidden folders stay out";
}

// The four entries are root, sub, sub\deep and other; cloak is excluded. The root comes first
// without its trailing separator. Because the walk is depth-first, deep directly follows sub.
TEST_F(FolderTree, ListFoldersRecursivePutsParentsBeforeChildren) {
  std::vector<core::Path> found;
  core::ListFoldersRecursive(found, at(root + "\\"));
  const Paths folders = texts(found);
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[0], root);
  const auto indexOf = [&](const std::string& name) {
    return std::find(folders.begin(), folders.end(), joinPath(root, name)) - folders.begin();
  };
  EXPECT_LT(indexOf("sub"), indexOf("sub\\deep"));
  EXPECT_EQ(indexOf("sub\\deep"), indexOf("sub") + 1);
  // std::find returns the end position, index 4, when the name is absent, so this check only
  // proves that other was listed.
  EXPECT_LT(indexOf("other"), 4);

  std::vector<core::Path> leaf;
  core::ListFoldersRecursive(leaf, at(joinPath(root, "other")));
  EXPECT_EQ(texts(leaf), (Paths{joinPath(root, "other")}));
}

// Without recursion the sum is 10+20+30 = 60; with recursion it is 60+40+50 = 150. A missing
// folder gives 0.
TEST_F(FolderTree, FolderSizeCountsVisibleFiles) {
  EXPECT_EQ(core::FolderSize(at(root), false), 60.0);
  EXPECT_EQ(core::FolderSize(at(root + "\\"), true), 150.0);
  EXPECT_EQ(core::FolderSize(at(joinPath(root, "missing")), true), 0.0);
}

// The file is sparse and extended to 5 GiB + 7 bytes without being written, so its length needs
// more than 32 bits. The result shows whether both halves of the size are added, and a double
// holds this integer exactly.
TEST(FolderSize, CountsFilesOf4GiBAndMoreInFull) {
  const std::string folder = velmora::test::scratchFolder("services-sparse");
  const std::string path = joinPath(folder, "big.bin");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD ignored = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER size;
  size.QuadPart = (5LL << 30) + 7;
  const bool extended = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  ASSERT_TRUE(extended);
  EXPECT_EQ(core::FolderSize(*core::Path::from(folder), false), static_cast<double>(size.QuadPart));
  DeleteFileA(path.c_str());
}

TEST(DriveFreeSpace, SystemDriveGivesDigitsAndBadLettersGiveZero) {
  const std::string free = core::DriveFreeSpace("C");
  EXPECT_FALSE(free.empty());
  EXPECT_EQ(free.find_first_not_of("0123456789"), std::string::npos) << free;
  EXPECT_NE(free, "0");
  EXPECT_EQ(core::DriveFreeSpace(""), "0");
  EXPECT_EQ(core::DriveFreeSpace("?"), "0");
}

}  // namespace

namespace core {
namespace {

// A command line's relative argument is read against the current folder, as Windows reads it.
TEST(FullPath, RelativeTextIsReadAgainstTheCurrentFolder) {
  // fullPathOf resolves relative text against the current folder and collapses "..". It gives
  // nullopt for empty text and for the device name CON.
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  const std::optional<Path> here = Path::from(current);
  ASSERT_TRUE(here);
  EXPECT_EQ(fullPathOf(".\\Projects\\Tool"), here->join("Projects\\Tool"));
  EXPECT_EQ(fullPathOf("C:\\a\\..\\b"), Path::from("C:\\b"));
  EXPECT_EQ(fullPathOf(""), std::nullopt);
  EXPECT_EQ(fullPathOf("CON"), std::nullopt);
}

}  // namespace
}  // namespace core
