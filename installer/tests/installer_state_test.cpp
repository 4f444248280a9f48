// The values the installer holds for its run: its folders, the uninstaller's
// command, and the installed size from the chosen packs.
#include "installer/installer_state.h"

#include <gtest/gtest.h>

#include "core/formats/shared_entries.h"
#include "core/services/install_location.h"

namespace installer {
namespace {

// Bytes in a mebibyte, so the expected sizes read in MiB.
constexpr double kMiB = 1024.0 * 1024.0;

TEST(InstallerFolders, SharedDataRecordFolderAndUninstaller) {
  // The trailing backslash is not doubled in the result; an empty folder gives no shared folder at
  // all.
  const std::optional<core::Path> shared = core::sharedDataFolderIn(core::Path::from("C:\\ProgramData\\"));
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->text(), "C:\\ProgramData\\Velmora");
  EXPECT_FALSE(core::sharedDataFolderIn(core::Path::from("")));
  EXPECT_EQ(core::appRecordFolderIn(*shared, "Tool ")->text(), "C:\\ProgramData\\Velmora\\Tool .s");
  EXPECT_EQ(sharedUninstaller(*shared).text(), "C:\\ProgramData\\Velmora\\uninstall.exe");
  EXPECT_EQ(uninstallArgument("Tool "), "-Tool ");
}

// Sets only the chosen flag and the size, both as text, as a pack list holds them.
core::PackRecord pack(const char* chosen, const char* size) {
  core::PackRecord record;
  record.packageInstallByDefault = chosen;
  record.packageSize = size;
  return record;
}

TEST(InstalledSize, AddsTheWholeBytesOfTheChosenPacks) {
  // Only the packs flagged "1" count, so 1048576 + 1048576 + 524288 = 2.5 MiB; the 999 bytes of
  // the "0" pack are left out.
  EXPECT_EQ(installedSizeBytes("1048576", {pack("1", "1048576"), pack("0", "999"), pack("1", "524288")}), 2.5 * kMiB);
  // 100 + 10 = 110: the " 1" pack adds nothing, "abc" adds nothing, and "10.9" adds only its whole
  // 10.
  EXPECT_EQ(installedSizeBytes("100", {pack(" 1", "50"), pack("1", "abc"), pack("1", "10.9")}), 110);
  EXPECT_EQ(installedSizeBytes("", {}), 0);
}

}  // namespace
}  // namespace installer
