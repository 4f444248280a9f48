// The preview's decisions: the drive and Windows checks, the size texts, the
// main button's step and the command the uninstall link starts.
#include "frontend/preview/preview_rules.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Only an upper-case letter from C to K, then a colon and a backslash, passes. A bare root ("D:\")
// is enough. A drive-relative "C:App", a forward slash, a bare "C:", an empty path and a share
// path all fail.
TEST(PreviewRules, OnlyUpperCaseDrivesCToKPass) {
  for (const char* path : {"C:\\Program Files\\App", "K:\\x", "D:\\"}) EXPECT_TRUE(previewDriveAccepted(path)) << path;
  for (const char* path :
       {"c:\\Program Files\\App", "L:\\App", "B:\\App", "C:App", "C:/App", "C:", "", "\\\\server\\s"})
    EXPECT_FALSE(previewDriveAccepted(path)) << path;
}

// The first argument is the required system and the second the running one. Both must be known
// names. An empty requirement accepts anything, while an empty or unknown running name is refused;
// 95 counts as older than 2000.
TEST(PreviewRules, WindowsRequirementsAcceptTheNamedSystemAndLaterOnes) {
  EXPECT_TRUE(windowsAccepted("Windows XP", "Windows Vista"));
  EXPECT_TRUE(windowsAccepted("Windows 2000", "Windows 7"));
  EXPECT_TRUE(windowsAccepted("Windows 7", "Windows 7"));
  EXPECT_FALSE(windowsAccepted("Windows 7", "Windows XP"));
  EXPECT_FALSE(windowsAccepted("Windows Vista", "Windows old"));
  EXPECT_FALSE(windowsAccepted("Windows XP", ""));
  EXPECT_TRUE(windowsAccepted("", "Windows XP"));
  EXPECT_TRUE(windowsAccepted("Windows 95", "Windows 2000"));
  EXPECT_EQ(windowsRefusal("Tool", "Windows 7"), "Tool requires Windows 7 at least. Press OK to exit.");
}

TEST(PreviewRules, SizeTextsRoundHalvesToEvenWithTheLocaleSeparator) {
  // The byte count is trimmed of spaces: 1572864 / 1048576 = 1.5. Trailing zeros go, so 1048576
  // gives "1", and an empty text counts as 0.
  EXPECT_EQ(installedSizeText(" 1572864 ", "."), "Installed size: 1.5MB");
  EXPECT_EQ(installedSizeText("0", "."), "Installed size: 0MB");
  EXPECT_EQ(installedSizeText("1048576", ","), "Installed size: 1MB");
  // 1300234 bytes is 1.2399998 MB, shown to two decimals as "1,24" with the comma separator.
  EXPECT_EQ(installedSizeText("1300234", ","), "Installed size: 1,24MB");
  EXPECT_EQ(installedSizeText("", "."), "Installed size: 0MB");

  constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
  // The drive is named by the install path's first three characters.
  EXPECT_EQ(freeSpaceText("C:\\Program Files\\Tool", 1.5 * kGiB, "."),
            "Space available on disk C:\\ after install: 1.5 GB");
  // 0.0625 is exact, so its half at the third decimal rounds to the even 0.062; 0.1875 likewise
  // becomes 0.188 rather than 0.187.
  EXPECT_EQ(freeSpaceText("D:\\x", 0.0625 * kGiB, ","), "Space available on disk D:\\ after install: 0,062 GB");
  EXPECT_EQ(freeSpaceText("D:\\x", 0.1875 * kGiB, "."), "Space available on disk D:\\ after install: 0.188 GB");
  EXPECT_EQ(freeSpaceText("E:\\x", 12.0 * kGiB, "."), "Space available on disk E:\\ after install: 12 GB");
  EXPECT_EQ(packsToInstallLine(2, 3), "2/3 packages to install");
  EXPECT_EQ(finishCaption(8), "Finish (8)");
  // A count of zero is still shown in the caption.
  EXPECT_EQ(finishCaption(0), "Finish (0)");
}

// Decided from what the preview found, never from the caption a notice left.
TEST(PreviewRules, NoRoomOnTheDriveComesBeforeAnInstalledCopy) {
  struct Case {
    bool installedCopy;
    bool enoughSpace;
    PreviewNotice expected;
  };
  const Case cases[] = {
      {false, true, PreviewNotice::none},
      {true, true, PreviewNotice::alreadyInstalled},
      {false, false, PreviewNotice::noDiskSpace},
      {true, false, PreviewNotice::noDiskSpace},
  };
  // A full drive wins over an installed copy, whichever way the copy is set.
  for (const Case& c : cases)
    EXPECT_EQ(previewNotice(c.installedCopy, c.enoughSpace), c.expected) << c.installedCopy << c.enoughSpace;
}

TEST(PreviewRules, MainButtonTakesTheFirstMatchingStep) {
  struct Case {
    WizardView view;
    MainButtonStep expected;
  };
  // The five flags are in WizardView's declaration order. With only the first flag set, the fifth
  // chooses between the license and installing at once. The second flag wins over both.
  const Case cases[] = {
      {{true, false, true, false, true}, MainButtonStep::showEndPage},
      {{true, false, false, true, false}, MainButtonStep::runApplication},
      {{false, true, false, false, true}, MainButtonStep::startInstallation},
      {{true, false, false, false, true}, MainButtonStep::showLicense},
      {{true, false, false, false, false}, MainButtonStep::installAtOnce},
      {{true, true, false, false, true}, MainButtonStep::startInstallation},  // instant install from page 1
  };
  // The row's index is printed on failure.
  for (const Case& c : cases) EXPECT_EQ(mainButtonStep(c.view), c.expected) << &c - cases;
}

TEST(PreviewRules, UninstallCommandOfOwnAndForeignEntries) {
  struct Case {
    std::string uninstallString;
    ShellCommand expected;
  };
  // An entry of this program is rerouted to the shared folder's uninstall.exe, with its argument
  // unquoted and kept with its leading space. Any other entry is split after ".exe", in any case,
  // or at the first space when there is none. An unterminated quote takes the rest as the file.
  const Case cases[] = {
      {"C:\\ProgramData\\Velmora\\uninstall.exe -Tool", {"C:\\Shared\\uninstall.exe", " -Tool"}},
      {"C:\\ProgramData\\Velmora\\uninstall.exe \"-Tool\"", {"C:\\Shared\\uninstall.exe", " -Tool"}},
      {"\"C:\\Program Files\\Other\\unins000.exe\" /SILENT", {"C:\\Program Files\\Other\\unins000.exe", "/SILENT"}},
      {"C:\\Program Files\\Other\\remove.exe /x /y", {"C:\\Program Files\\Other\\remove.exe", "/x /y"}},
      {"MsiExec.exe /X{1234}", {"MsiExec.exe", "/X{1234}"}},
      {"C:\\Tools\\un.EXE", {"C:\\Tools\\un.EXE", ""}},
      {"cmd /c del x", {"cmd", "/c del x"}},
      {"\"C:\\unterminated", {"C:\\unterminated", ""}},
      {"", {"", ""}},
  };
  for (const Case& c : cases) {
    const std::optional<ShellCommand> command =
        uninstallCommand(c.uninstallString, "Tool", core::Path::from("C:\\Shared"));
    ASSERT_TRUE(command) << c.uninstallString;
    EXPECT_EQ(command->file, c.expected.file) << c.uninstallString;
    EXPECT_EQ(command->parameters, c.expected.parameters) << c.uninstallString;
  }
  // Without the shared folder the own entry starts nothing; another installer's still starts.
  EXPECT_FALSE(uninstallCommand(cases[0].uninstallString, "Tool", std::nullopt));
  EXPECT_FALSE(uninstallCommand(cases[1].uninstallString, "Tool", std::nullopt));
  EXPECT_TRUE(uninstallCommand(cases[2].uninstallString, "Tool", std::nullopt));
}

}  // namespace
}  // namespace frontend
