// The minimum Windows version and the disk-space check of the welcome page.
#include "installer/system_requirements.h"
#include "installer/wizard_rules.h"

#include <gtest/gtest.h>

#include "installer/tests/fake_installer.h"
#include "tests/support/scripted_prompts.h"

namespace installer {
namespace {

// The table expects a minimum to accept its own version and newer ones, and to refuse older or
// unnamed systems. It also expects a minimum that matches no version name exactly, such as
// "Windows old" or the lower-case "windows xp", to set no bar: both accept Windows 2000.
TEST(WindowsVersion, EachMinimumAcceptsItselfAndNewer) {
  struct Case {
    const char* minimum;
    const char* system;
    bool accepted;
  };
  const Case cases[] = {
      {"Windows XP", "Windows 7", true},
      {"Windows XP", "Windows XP", true},
      {"Windows XP", "Windows 2000", false},
      {"Windows XP", "Windows old", false},
      {"Windows XP", "", false},
      {"Windows 7", "Windows Vista", false},
      {"Windows 2000", "Windows 2000", true},
      {"Windows Vista", "Windows 7", true},
      {"", "", true},
      {"Windows old", "Windows 2000", true},
      {"windows xp", "Windows 2000", true},
      {"Windows 7", "Windows 7", true},
  };
  // Streaming the pair makes a failing case name its minimum and system.
  for (const Case& c : cases)
    EXPECT_EQ(windowsVersionAccepted(c.minimum, c.system), c.accepted) << c.minimum << " on " << c.system;
}

// The scripted OK answers the single message box. Two checks run but one box is recorded, so only
// the refused system is told, and the accepted one shows nothing.
TEST(WindowsVersion, ARefusedSystemIsToldWhatThePackageRequires) {
  auto& prompts = velmora::test::scriptedPrompts();
  prompts.answer(core::kAnswerOk);
  core::InstallerSettings settings;
  settings.appName = "MyApp";
  settings.minWindowsVersion = "Windows XP";
  EXPECT_FALSE(systemRecentEnough(settings, "Windows old"));
  EXPECT_TRUE(systemRecentEnough(settings, "Windows XP"));
  ASSERT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_EQ(prompts.messageBoxes()[0].text, "MyApp requires Windows XP at least. Press OK to exit.");
  // A style of 0 is a box with only an OK button.
  EXPECT_EQ(prompts.messageBoxes()[0].style, 0u);
  EXPECT_EQ(prompts.messageBoxes()[0].caption, "install");
}

// Drive C has 3000 bytes free and D has 1000. The notice starts as the visible "Update process",
// so each test can see whether diskspace overwrote or cleared it.
struct Disks {
  test::FakeMachine machine;
  test::RecordingPage page;
  Disks() {
    machine.freeBytes = {{"C", "3000"}, {"D", "1000"}};
    page.notice = "Update process";
    page.noticeVisible = true;
    // The lambda captures this, so a Disks must stay where it was built and must not be copied or
    // moved.
    page.onPathChange = [this] { diskspace(page, machine, 1000, "."); };
  }
};

TEST(DiskSpace, LeftSpaceMustBeAboveZero) {
  Disks d;
  // With 1000 bytes free and 1000 installed, 0 would be left, and 0 is not above zero, so the path
  // is refused.
  d.page.setInstallPath("D:\\Tool");  // exactly the installed size free
  EXPECT_EQ(d.page.notice, "Not enough disk space available!");
  EXPECT_EQ(d.page.noticeColour, (Rgb{255, 0, 0}));
  EXPECT_TRUE(d.page.noticeVisible);
  EXPECT_FALSE(d.page.actionEnabled);
  // A refused path must not start the process check.
  EXPECT_FALSE(d.page.processCheckRunning);

  // An empty path, and a drive with no free-space entry, are both expected to read as a full disk;
  // the direct call returns false.
  for (const char* path : {"", "Z:\\nowhere"}) {
    d.page.path = path;
    EXPECT_FALSE(diskspace(d.page, d.machine, 1000, ".")) << path;
    EXPECT_EQ(d.page.notice, "Not enough disk space available!") << path;
  }
}

// A share or device path is no drive whose space could run short: it is told as an invalid path.
TEST(DiskSpace, APathWithoutADriveIsToldAsInvalidNotAsAFullDisk) {
  Disks d;
  // The root gets plenty of space, so a path reduced to a backslash would pass if it were treated
  // as a drive.
  d.machine.freeBytes["\\"] = "999999";
  for (const char* path : {"\\\\server\\share\\Tool", "\\\\?\\C:\\Tool", "//server/share/Tool"}) {
    d.page.setInstallPath(path);
    EXPECT_EQ(d.page.notice, kInvalidPath) << path;
    EXPECT_TRUE(d.page.noticeVisible) << path;
    EXPECT_FALSE(d.page.actionEnabled) << path;
  }
}

// The first passing path starts the process check. Passing again after a refusal re-enables the
// action but leaves the check off.
TEST(DiskSpace, EnoughSpaceClearsTheNoticeButNeverRestartsTheProcessCheck) {
  Disks d;
  d.page.setInstallPath("C:\\Tool");
  EXPECT_EQ(d.page.notice, "");
  EXPECT_FALSE(d.page.noticeVisible);
  EXPECT_TRUE(d.page.processCheckRunning);

  d.page.setInstallPath("D:\\Tool");
  EXPECT_FALSE(d.page.actionEnabled);
  d.page.setInstallPath("C:\\Tool");
  EXPECT_TRUE(d.page.actionEnabled);
  EXPECT_FALSE(d.page.noticeVisible);
  EXPECT_FALSE(d.page.processCheckRunning);

  // After 1000 bytes are installed, 1536 × 1024 × 1024 bytes remain, which prints with "." as the
  // separator as 1.5 GB.
  d.machine.freeBytes["C"] = std::to_string(1000 + 1536LL * 1024 * 1024);
  EXPECT_TRUE(diskspace(d.page, d.machine, 1000, "."));
  EXPECT_EQ(d.page.spaceLine, "Space available on disk C:\\ after install: 1.5 GB");
}

}  // namespace
}  // namespace installer
