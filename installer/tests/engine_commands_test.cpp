/*
 * Checks the helpers the engine builds paths and command lines with: the payload folder, whether a
 * path taken from package text lies strictly inside the package, the levels of an install path,
 * quoted system-tool commands, the refusal of list names that leave their folder, and name
 * trimming. Each case passes literal text through core::Path::from and compares the text the
 * helper produces.
 */
#include "installer/engine_commands.h"

#include <gtest/gtest.h>

#include "core/services/system_tool.h"

namespace installer {
namespace {

TEST(EngineCommands, PayloadFolderFollowsTheVersionedFlag) {
  core::InstallerSettings settings;
  settings.appVersion = "1.2";
  EXPECT_EQ(payloadFolder(*core::Path::from("C:\\pkg"), settings)->text(), "C:\\pkg\\files");
  // Blanks around the flag are ignored, so " 1 " counts as on and the folder becomes "v" followed
  // by appVersion, here v1.2.
  settings.versionedPayload = " 1 ";
  EXPECT_EQ(payloadFolder(*core::Path::from("C:\\pkg"), settings)->text(), "C:\\pkg\\v1.2");
}

TEST(EngineCommands, APathBuiltFromPackageTextLiesStrictlyInsideThePackage) {
  struct Case {
    const char* path;
    bool inside;
  };
  // The package root itself is not inside, so v1\.. is refused. In v.\..\x the trailing dot of
  // "v." is dropped, the .. climbs back to the root and x lands inside. pkgother only shares a
  // text prefix with pkg, and a path holding quotes is refused.
  const Case cases[] = {
      {"C:\\Temp\\pkg\\v1.2", true},
      {"C:\\temp\\PKG\\files\\a.dll", true},  // letter case aside, as Windows opens it
      {"C:\\Temp\\pkg\\v1\\..", false},
      {"C:\\Temp\\pkg\\v1\\..\\..\\..\\users\\u\\Documents", false},
      {"C:\\Temp\\pkg\\v.\\..\\x", true},
      {"C:\\Temp\\pkg\\...", false},  // dots only: no name Windows would keep
      {"C:\\Temp\\pkgother\\files", false},
      {"C:\\Temp\\pkg\\v1\" \"x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(liesInsidePackage(core::Path::from(c.path), *core::Path::from("C:\\Temp\\pkg")), c.inside) << c.path;
}

TEST(EngineCommands, InstallPathLevelsSkipTheDriveAndEmptyParts) {
  struct Case {
    std::string path;
    std::vector<std::string> expected;
  };
  // Only levels below the drive are listed, shortest first and ending with the path itself.
  // Doubled and trailing backslashes add no level, and a bare drive yields none.
  const Case cases[] = {
      {"C:", {}},
      {"C:\\Pub\\App", {"C:\\Pub", "C:\\Pub\\App"}},
      {"C:\\Pub\\\\App\\", {"C:\\Pub", "C:\\Pub\\App"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> levels;
    for (const core::Path& level : installPathLevels(core::Path::from(c.path))) levels.push_back(level.text());
    EXPECT_EQ(levels, c.expected) << c.path;
  }
}

// Each tool by its full path from the system's folders, each path one quoted argument.
TEST(EngineCommands, CommandLinesStartSystemToolsByFullPathAndQuoteTheirPaths) {
  // The space in the system folder shows that the tool's own path is quoted as well.
  const std::string system = "C:\\Win dows\\System32";
  const core::Path systemFolder = *core::Path::from(system);
  struct Case {
    std::string command, expected;
  };
  // msiexec writes its log beside the MSI in the package's msi folder, with .log appended. A
  // trailing backslash on regedit's Windows folder is not doubled. For cmd, /s strips the outer
  // pair of quotes, so the batch path is left quoted. The working-folder form takes a bare name.
  const Case cases[] = {
      {regsvr32Command(systemFolder, *core::Path::from("C:\\Win\\SysWOW64\\a b.dll")),
       "\"C:\\Win dows\\System32\\regsvr32.exe\" /s \"C:\\Win\\SysWOW64\\a b.dll\""},
      {*msiexecCommand(systemFolder, *core::Path::from("C:\\p k"), "x.msi"),
       "\"C:\\Win dows\\System32\\msiexec.exe\" /qn /lp \"C:\\p k\\msi\\x.msi.log\" /i \"C:\\p k\\msi\\x.msi\""},
      {regeditCommand(*core::Path::from("C:\\Win dows\\"), *core::Path::from("C:\\p k\\settingsset\\a.reg")),
       "\"C:\\Win dows\\regedit.exe\" /s \"C:\\p k\\settingsset\\a.reg\""},
      {core::readOnlyCommand(systemFolder, *core::Path::from("C:\\Program Files\\App")),
       "\"C:\\Win dows\\System32\\attrib.exe\" +r \"C:\\Program Files\\App\""},
      {core::batchCommand(systemFolder, *core::Path::from("C:\\p k\\Extra.bat")),
       "\"C:\\Win dows\\System32\\cmd.exe\" /d /s /c \"\"C:\\p k\\Extra.bat\"\""},
      {core::workingFolderBatchCommand(systemFolder, "Appcleaner.bat"),
       "\"C:\\Win dows\\System32\\cmd.exe\" /d /s /c \"\"Appcleaner.bat\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.command, c.expected);
}

// A name from the package's lists that would lead out of its folder makes no command and names no
// pack folder.
TEST(EngineCommands, AnMsiOrPackNameThatWouldLeaveItsFolderMakesNoCommand) {
  const core::Path root = *core::Path::from("C:\\pkg");
  const core::Path system = *core::Path::from("C:\\Windows\\System32");
  // Both helpers refuse all four names: parent steps, an absolute path, a name followed by steps
  // past its folder, and a bare "..".
  for (const char* name : {"..\\..\\Windows\\x.msi", "C:\\Windows\\x.msi", "a\\..\\..\\x", ".."}) {
    EXPECT_EQ(msiexecCommand(system, root, name), std::nullopt) << name;
    EXPECT_EQ(packFolder(root, name), std::nullopt) << name;
  }
}

TEST(EngineCommands, TrimmedNamesLoseOnlyOuterBlanks) {
  EXPECT_EQ(trimmedName("  My App "), "My App");
  // A name of blanks alone trims to the empty string, and itemCaption puts "... " before a name.
  EXPECT_EQ(trimmedName("   "), "");
  EXPECT_EQ(itemCaption("a.txt"), "... a.txt");
}

}  // namespace
}  // namespace installer
