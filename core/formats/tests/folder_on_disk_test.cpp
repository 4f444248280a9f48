// The integrity list's view of a real folder: presence of plain files whatever
// their attributes, checksums by the CRC calculator, "0" for empty and "" for unreadable files.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/formats/folder_on_disk.h"
#include "core/formats/tests/file_bytes.h"
#include "core/services/path.h"
#include "core/services/windows_file_system.h"
#include "tests/support/test_paths.h"
#include "tests/support/whole_files.h"

namespace core {
namespace {

using velmora::test::joinPath;

TEST(FolderOnDisk, PresenceAndChecksumsOfFilesOnDisk) {
  std::string root = velmora::test::scratchFolder("folder-on-disk");
  test::writeFileBytes(joinPath(root, "check.txt"), "123456789");
  test::writeFileBytes(joinPath(root, "empty.cfg"), "");
  test::writeFileBytes(joinPath(root, "hidden.png"), "123456789");
  SetFileAttributesA(joinPath(root, "hidden.png").c_str(), FILE_ATTRIBUTE_HIDDEN);
  test::writeFileBytes(joinPath(root, "system.cfg"), "");
  SetFileAttributesA(joinPath(root, "system.cfg").c_str(), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  CreateDirectoryA(joinPath(root, "sub").c_str(), nullptr);
  test::writeFileBytes(joinPath(root, "sub\\a.bin"), "a");  // CRC-32 E8B7BE43
  const WindowsFileSystem disk;
  FolderOnDisk folder(disk, *Path::from(root));

  struct Case {
    const char* path;
    bool exists;
    const char* checksum;
  };
  const Case cases[] = {
      {"check.txt", true, "CBF43926"},  {"empty.cfg", true, "0"},
      {"hidden.png", true, "CBF43926"}, {"system.cfg", true, "0"},  // attributes do not matter
      {"sub\\a.bin", true, "E8B7BE43"}, {"sub", false, ""},         // a folder is no file
      {"missing.cfg", false, ""},       {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(folder.exists(c.path), c.exists) << c.path;
    EXPECT_EQ(folder.checksum(c.path), c.checksum) << c.path;
  }
  EXPECT_EQ(folder.bytes("check.txt"), "123456789");
  EXPECT_EQ(folder.bytes("empty.cfg"), "");
  EXPECT_EQ(folder.bytes("missing.cfg"), std::nullopt);
}

// Only what lies below the folder is read: an entry that would leave it names no file, though
// Windows would find one there.
TEST(FolderOnDisk, AnEntryThatWouldLeaveTheFolderNamesNoFile) {
  const std::string root = velmora::test::scratchFolder("folder-on-disk-outside");
  test::writeFileBytes(joinPath(root, "outside.txt"), "123456789");
  CreateDirectoryA(joinPath(root, "package").c_str(), nullptr);
  const WindowsFileSystem disk;
  const FolderOnDisk folder(disk, *Path::from(joinPath(root, "package")));
  for (const std::string& entry : {std::string("..\\outside.txt"), std::string("sub\\..\\..\\outside.txt"),
                                   joinPath(root, "outside.txt"), std::string("outside.txt:stream")}) {
    EXPECT_EQ(folder.path(entry), std::nullopt) << entry;
    EXPECT_FALSE(folder.exists(entry)) << entry;
    EXPECT_EQ(folder.checksum(entry), "") << entry;
    EXPECT_EQ(folder.bytes(entry), std::nullopt) << entry;
  }
}

}  // namespace
}  // namespace core
