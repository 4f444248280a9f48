#include "installer/engine_commands.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(EngineCommands, PayloadFolderFollowsTheVersionedFlag) {
  core::InstallerSettings settings;
  settings.appVersion = "1.2";
  EXPECT_EQ(payloadFolder("C:\\pkg", settings), "C:\\pkg\\files");
  settings.versionedPayload = " 1 ";
  EXPECT_EQ(payloadFolder("C:\\pkg", settings), "C:\\pkg\\v1.2");
}

TEST(EngineCommands, InstallPathLevelsSkipTheDriveAndEmptyParts) {
  struct Case {
    std::string path;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"C:", {}},
      {"C:\\Pub\\App", {"C:\\Pub\\", "C:\\Pub\\App\\"}},
      {"C:\\Pub\\\\App\\", {"C:\\Pub\\", "C:\\Pub\\App\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(installPathLevels(c.path), c.expected) << c.path;
}

TEST(EngineCommands, CommandLinesQuoteTheirPaths) {
  EXPECT_EQ(regsvr32Command("C:\\Win\\SysWOW64\\a b.dll"), "Regsvr32 /s \"C:\\Win\\SysWOW64\\a b.dll\"");
  EXPECT_EQ(msiexecCommand("C:\\p k", "x.msi"),
            "msiexec /qn /lp \"C:\\p k\\msi\\x.msi.log\" /i \"C:\\p k\\msi\\x.msi\"");
}

TEST(EngineCommands, PackBatchCopiesThenDeletesItselfWithPercentSignsKept) {
  EXPECT_EQ(packBatch("C:\\pkg", "Extra", "D:\\Target Dir"),
            "xcopy /q /h /y /i /e \"C:\\pkg\\packages\\Extra\" \"D:\\Target Dir\"\r\n"
            "del \"C:\\pkg\\Extra.bat\"\r\n");
  EXPECT_EQ(packBatch("C:\\100%", "a%b", "D:\\%PATH%"),
            "xcopy /q /h /y /i /e \"C:\\100%%\\packages\\a%%b\" \"D:\\%%PATH%%\"\r\n"
            "del \"C:\\100%%\\a%%b.bat\"\r\n");
}

TEST(EngineCommands, TrimmedNamesLoseOnlyOuterBlanks) {
  EXPECT_EQ(trimmedName("  My App "), "My App");
  EXPECT_EQ(trimmedName("   "), "");
  EXPECT_EQ(itemCaption("a.txt"), "... a.txt");
}

}  // namespace
}  // namespace installer
