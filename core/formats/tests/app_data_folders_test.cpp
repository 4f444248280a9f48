#include "core/formats/app_data_folders.h"

#include <gtest/gtest.h>

namespace core {
namespace {

const AppDataRoots kRoots{"C:\\ProgramData\\", "C:\\Users\\ann\\Local\\", "C:\\Users\\ann\\Roaming\\"};

TEST(AppDataFolders, ALineNamesAFolderBelowItsRoot) {
  struct Case {
    const char* line;
    const char* folder;  // nullptr: the line names no folder
  };
  const Case cases[] = {
      {"ALL\\Acme\\Notes", "C:\\ProgramData\\Acme\\Notes"},
      {"LOCAL\\Notes", "C:\\Users\\ann\\Local\\Notes"},
      {"ROAMING\\Notes\\cache", "C:\\Users\\ann\\Roaming\\Notes\\cache"},
      // A folder line written with its trailing or a doubled backslash names the folder in its one form.
      {"ROAMING\\Road Data\\", "C:\\Users\\ann\\Roaming\\Road Data"},
      {"LOCAL\\Acme\\\\Notes", "C:\\Users\\ann\\Local\\Acme\\Notes"},
      {"ALL\\x\\..\\Velmora", "C:\\ProgramData\\Velmora"},
      {"ALL\\", nullptr},
      {"all\\Notes", nullptr},
      {"Roaming\\Notes", nullptr},
      {"<>", nullptr},
      {"", nullptr},
      {"C:\\Notes", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = appDataFolderFor(c.line, kRoots);
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder) << c.line;
    } else {
      ASSERT_TRUE(folder) << c.line;
      ASSERT_TRUE(folder->folder.path) << c.line;
      EXPECT_EQ(folder->folder.path->text(), c.folder);
    }
  }
  EXPECT_EQ(appDataFolderFor("LOCAL\\" + std::string(1200, 'n'), kRoots)->folder.path->text().size(),
            kRoots.local.size() + 999);
}

// Judged by where the line lands, in every spelling: the records' folder, a folder Windows or its
// users need, a root itself, a device, and a folder past the uninstaller's reach.
TEST(AppDataFolders, AFolderIsRefusedWhereItsRemovalWouldTakeWhatIsNotTheApplications) {
  using enum InstallFolderFault;
  const FolderGuard guard{
      {.systemTrees = {"C:\\Windows"},
       .userTrees = {"C:\\Users\\ann\\Roaming\\Microsoft\\Windows\\Start Menu"},
       .folders = {"C:\\ProgramData", "C:\\ProgramData\\Velmora", "C:\\Users\\ann\\Local", "C:\\Users\\ann\\Roaming"}}};
  const std::optional<Path> shared = Path::from("C:\\ProgramData\\Velmora");
  const std::string deep = "ROAMING\\" + std::string(kMaxFolderPath - kRoots.roaming.size(), 'n');
  struct Case {
    std::string line;
    InstallFolderFault fault;
  };
  const Case cases[] = {
      {"ALL\\Acme\\Notes", none},
      {"ROAMING\\Notes\\", none},
      {"ALL\\Velmora", recordFolder},
      {"ALL\\x\\..\\Velmora", recordFolder},
      {"ALL\\velmora.\\Other App.s", recordFolder},
      {"ROAMING\\Microsoft", protectedPlace},
      {"ROAMING\\Microsoft\\Windows\\Start Menu\\Programs", protectedPlace},
      {"LOCAL\\.", protectedPlace},
      {"LOCAL\\x\\..", protectedPlace},
      {"LOCAL\\..\\Roaming", protectedPlace},
      {"LOCAL\\CON", deviceName},
      {"LOCAL\\a|b", notADrivePath},
      {deep, none},
      {deep + "n", tooLong},
  };
  for (const Case& c : cases) {
    const auto folder = appDataFolderFor(c.line, kRoots);
    ASSERT_TRUE(folder) << c.line;
    EXPECT_EQ(appDataFolderFault(*folder, guard, shared), c.fault) << c.line;
  }
}

}  // namespace
}  // namespace core
