// The install-kind decision: versions ordered by their numbers, editions as texts, and what
// each kind leaves on the welcome page once the path box's disk-space check
// has run in the middle of the writes.
#include "installer/install_kind.h"

#include <gtest/gtest.h>

#include "installer/system_requirements.h"
#include "installer/tests/fake_installer.h"
#include "tests/support/scripted_prompts.h"

namespace installer {
namespace {

using test::FakeMachine;
using test::RecordingPage;

const std::string kMissing(kMissingValue);

core::InstallerSettings package(const std::string& version, const std::string& edition = "") {
  core::InstallerSettings settings;
  settings.appName = "Tool";
  settings.appVersion = version;
  settings.editionNumber = edition;
  settings.editionName = "Pro";
  return settings;
}

UninstallEntry installed(const std::string& version, std::optional<std::string> edition = std::nullopt) {
  UninstallEntry entry;
  entry.installLocation = "C:\\Apps\\Tool";
  entry.installLocationExists = true;
  entry.displayVersion = version;
  entry.editionInstalledName = "Basic";
  if (edition) {
    entry.editionInstalled = *edition;
    entry.editionInstalledExists = true;
  }
  return entry;
}

// Versions of numbers are ordered by their numbers, field by field; a pair with any other text
// keeps the order of texts.
TEST(InstallKind, VersionsOfNumbersCompareAsNumbersAndOthersAsTexts) {
  struct Case {
    std::string older;
    std::string newer;  // equal to older when same is set
    bool same = false;
  };
  const std::string kHuge = "18446744073709551616";  // 2 to the 64th: no 64-bit number holds it
  const Case cases[] = {
      {"1.9", "1.10"},
      {"2.0", "10.0"},
      {"1.0", "1.0.1"},
      {"1.2.9", "1.10"},
      {"2.0", "2.0.0", true},
      {"2", "2.0", true},
      {"1.01", "1.1", true},
      {"1.001.0", "1.1", true},
      {"0.9", "00.10"},
      {"1.18446744073709551615", "1." + kHuge},
      {"99999999999999999999.0", "1" + kHuge + ".0"},
      {"1." + kHuge, "1.000" + kHuge, true},
      // Text of any other kind: as texts, so 1.10a stays below 1.9 and a letter above a digit.
      {"1.10a", "1.9"},
      {"1.0", "1.0a"},
      {"1.0B", "1.0a"},
      {"1.10 beta", "1.9 beta"},
      {"", "0"},
      {"1..2", "1.10"},
      {"1.9.", "1.90"},
      {" 2.0", "1.0"},
      {"-1", "0"},
      {std::string(kMissingValue), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.older + " / " + c.newer);
    EXPECT_EQ(versionLess(c.older, c.newer), !c.same);
    EXPECT_FALSE(versionLess(c.newer, c.older));
  }
}

TEST(InstallKind, VersionsAndEditionsDecideEditionsFirst) {
  struct Case {
    const char* what;
    core::InstallerSettings settings;
    UninstallEntry entry;
    InstallKind expected;
  };
  UninstallEntry noEntry;
  UninstallEntry locationOnlyMissingVersion = installed(kMissing);
  UninstallEntry versionWithoutLocation = installed("1.0");
  versionWithoutLocation.installLocationExists = false;
  UninstallEntry editionValueAbsent = installed("1.0");
  editionValueAbsent.editionInstalled = "9";  // read, but the value is not there

  const Case cases[] = {
      {"no uninstall entry", package("1.0"), noEntry, InstallKind::firstInstall},
      {"1.10 is above 1.9", package("1.10"), installed("1.9"), InstallKind::update},
      {"1.9 is below 1.10", package("1.9"), installed("1.10"), InstallKind::downgrade},
      {"10.0 is above 2.0", package("10.0"), installed("2.0"), InstallKind::update},
      {"1.0 is smaller than 1.0.1", package("1.0.1"), installed("1.0"), InstallKind::update},
      {"same version", package("1.0"), installed("1.0"), InstallKind::repair},
      {"2.0.0 is 2.0", package("2.0.0"), installed("2.0"), InstallKind::repair},
      {"edition 10 is below 9, as texts", package("1.0", "10"), installed("1.0", "9"), InstallKind::editionDowngrade},
      {"case counts: a is above B", package("1.0a"), installed("1.0B"), InstallKind::update},
      {"empty edition is below 2", package("9.0", ""), installed("1.0", "2"), InstallKind::editionDowngrade},
      {"edition 2 above 1", package("1.0", "2"), installed("9.0", "1"), InstallKind::editionUpgrade},
      {"same edition: versions decide", package("2.0", "2"), installed("1.0", "2"), InstallKind::update},
      {"no EditionInstalled: versions decide", package("1.0", "3"), editionValueAbsent, InstallKind::repair},
      {"missing DisplayVersion is below any version", package("0"), locationOnlyMissingVersion, InstallKind::update},
      {"missing DisplayVersion is above the empty version", package(""), locationOnlyMissingVersion,
       InstallKind::downgrade},
      {"no InstallLocation: first install", package("2.0"), versionWithoutLocation, InstallKind::firstInstall},
  };
  for (const Case& c : cases) EXPECT_EQ(decideInstallKind(c.settings, c.entry), c.expected) << c.what;
}

std::string setupRecord(const std::string& runAtStartup, const std::string& quickLaunch, const std::string& desktop,
                        const std::string& startMenu, int lines = 11) {
  std::vector<std::string> all = {"Tool", runAtStartup, quickLaunch, desktop, startMenu};
  while (static_cast<int>(all.size()) < lines) all.push_back("x");
  all.resize(lines);
  std::string bytes;
  for (const std::string& line : all) bytes += line + "\r\n";
  return bytes;
}

OptionTicks ticksOf(bool startMenu, bool quickLaunch, bool desktop, bool startup) {
  using enum core::InstallerOption;
  return {{startMenuShortcut, startMenu},
          {quickLaunchShortcut, quickLaunch},
          {desktopShortcut, desktop},
          {runAtStartup, startup}};
}

TEST(InstallKind, TicksComeFromTheOptionsLinesOfARecordWithAtLeastElevenLines) {
  struct Case {
    const char* what;
    std::string record;
    std::optional<OptionTicks> expected;
  };
  const Case cases[] = {
      {"nothing chosen", setupRecord("n", "<>", "<>", "<>"), ticksOf(false, false, false, false)},
      {"everything chosen", setupRecord("y", "C:\\ql.lnk", "C:\\d.lnk", "C:\\s.lnk"), ticksOf(true, true, true, true)},
      {"the desktop shortcut alone", setupRecord("n", "<>", "C:\\d.lnk", "<>"), ticksOf(false, false, true, false)},
      {"only n means not registered", setupRecord("", "<>", "<>", "<>"), ticksOf(false, false, false, true)},
      {"a newer record, with lines a later installer appended", setupRecord("y", "<>", "C:\\d.lnk", "C:\\s.lnk", 13),
       ticksOf(true, false, true, true)},
      {"an older record short of a line", setupRecord("y", "<>", "<>", "<>", 10), std::nullopt},
      // What a stopped install had not made yet keeps the package's tick.
      {"the journal of an install that did not complete", setupRecord("n", "<>", "C:\\d.lnk", "<>") + "incomplete\r\n",
       OptionTicks{{core::InstallerOption::desktopShortcut, true}}},
      {"an empty record", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(previousTicks(c.record), c.expected) << c.what;
}

// A page on C:\Default whose path box runs the disk-space check on change, with
// plenty of space on C.
struct Welcome {
  FakeMachine machine;
  RecordingPage page;
  Welcome() {
    machine.freeBytes["C"] = "100000000000";
    page.path = "C:\\Default";
    page.onPathChange = [this] { diskspace(page, machine, 1000, "."); };
  }
};

TEST(InstallKind, NoticeSetAfterThePathStaysAndOneSetBeforeIsCleared) {
  struct Case {
    InstallKind kind;
    core::InstallerSettings settings;
    UninstallEntry entry;
    std::string notice;
    bool noticeVisible;
    Rgb colour;
    std::string action;
  };
  const Case cases[] = {
      {InstallKind::editionUpgrade,
       package("1.0", "2"),
       installed("1.0", "1"),
       "Edition upgrade",
       true,
       {82, 163, 0},
       "Upgrade"},
      {InstallKind::editionDowngrade,
       package("1.0", "1"),
       installed("1.0", "2"),
       "Edition downgrade",
       true,
       {230, 0, 0},
       "Downgrade"},
      {InstallKind::update, package("2.0"), installed("1.0"), "Update process", true, {100, 200, 0}, "Update"},
      // Set before the path: the disk-space check empties and hides it.
      {InstallKind::downgrade, package("1.0"), installed("2.0"), "", false, {255, 0, 0}, "Downgrade"},
      // Emptied by the path, then shown again without a caption.
      {InstallKind::repair, package("1.0"), installed("1.0"), "", true, {255, 0, 0}, "Repair"},
  };
  for (const Case& c : cases) {
    Welcome w;
    w.machine.entry = c.entry;
    EXPECT_EQ(checkIf_update_downgrade_installed(c.settings, w.machine, w.page), c.kind);
    const auto kind = static_cast<int>(c.kind);
    EXPECT_EQ(w.page.notice, c.notice) << kind;
    EXPECT_EQ(w.page.noticeVisible, c.noticeVisible) << kind;
    EXPECT_EQ(w.page.noticeColour, c.colour) << kind;
    EXPECT_EQ(w.page.action, c.action) << kind;
    EXPECT_EQ(w.page.path, "C:\\Apps\\Tool") << kind;
    EXPECT_TRUE(w.page.pathLocked) << kind;
    EXPECT_FALSE(w.page.browseEnabled) << kind;
  }
}

TEST(InstallKind, EachKindWritesItsOwnLines) {
  Welcome upgrade;
  upgrade.machine.entry = installed("1.0", "1");
  checkIf_update_downgrade_installed(package("1.0", "2"), upgrade.machine, upgrade.page);
  EXPECT_EQ(upgrade.page.editionLine, "From Basic to Pro");
  EXPECT_EQ(upgrade.page.welcome,
            "Welcome to Tool edition upgrade program !\r\n"
            "Choose your preferred settings and when ready, click Upgrade button! ");
  EXPECT_EQ(upgrade.page.versionLine, "");

  Welcome downgrade;
  downgrade.machine.entry = installed("1.10");
  checkIf_update_downgrade_installed(package("1.9"), downgrade.machine, downgrade.page);
  EXPECT_EQ(downgrade.page.versionLine, "From version 1.10 to 1.9");
  EXPECT_EQ(downgrade.page.welcome,
            "Welcome to Tool install program !\r\nThis installer version of Tool is lower than the installed one.");

  Welcome repair;
  repair.machine.entry = installed("1.0");
  repair.page.actionEnabled = false;
  checkIf_update_downgrade_installed(package("1.0"), repair.machine, repair.page);
  EXPECT_EQ(repair.page.spaceLine, "Click here to uninstall Tool");
  EXPECT_TRUE(repair.page.actionEnabled);
  EXPECT_EQ(repair.page.welcome,
            "Welcome to Tool installation program !\r\nIt seems that Tool is already installed on your system ! ");

  Welcome missingVersion;
  missingVersion.machine.entry = installed(kMissing);
  checkIf_update_downgrade_installed(package("1.0"), missingVersion.machine, missingVersion.page);
  EXPECT_EQ(missingVersion.page.versionLine, "From version " + kMissing + " to 1.0");
}

TEST(InstallKind, FirstInstallChangesNothing) {
  Welcome w;
  w.page.notice = "as the process check left it";
  checkIf_update_downgrade_installed(package("1.0"), w.machine, w.page);
  EXPECT_TRUE(w.page.log.empty());
  EXPECT_EQ(w.page.path, "C:\\Default");
  EXPECT_FALSE(w.page.pathLocked);
  EXPECT_TRUE(w.page.browseEnabled);
  EXPECT_EQ(w.page.notice, "as the process check left it");
}

TEST(InstallKind, ALaterRunWithTheSamePathKeepsTheDowngradeNotice) {
  Welcome w;
  w.machine.entry = installed("2.0");
  checkIf_update_downgrade_installed(package("1.0"), w.machine, w.page);
  ASSERT_EQ(w.page.notice, "");
  checkIf_update_downgrade_installed(package("1.0"), w.machine, w.page);
  EXPECT_EQ(w.page.notice, "Downgrade process");
  EXPECT_TRUE(w.page.noticeVisible);
}

TEST(InstallKind, TicksAreRestoredFromARecordWithElevenLinesOrMore) {
  Welcome whole;
  whole.machine.entry = installed("1.0");
  whole.machine.record = setupRecord("n", "<>", "<>", "<>");
  whole.page.ticks = ticksOf(true, true, true, true);
  checkIf_update_downgrade_installed(package("2.0"), whole.machine, whole.page);
  EXPECT_EQ(whole.page.ticks, ticksOf(false, false, false, false));

  Welcome newer;
  newer.machine.entry = installed("1.0");
  newer.machine.record = setupRecord("y", "C:\\ql.lnk", "<>", "<>", 12);
  checkIf_update_downgrade_installed(package("2.0"), newer.machine, newer.page);
  EXPECT_EQ(newer.page.action, "Update");
  EXPECT_EQ(newer.page.ticks, ticksOf(false, true, false, true));

  for (std::optional<std::string> record :
       {std::optional<std::string>(), std::optional(setupRecord("n", "<>", "<>", "<>", 5))}) {
    Welcome kept;
    kept.machine.entry = installed("1.0");
    kept.machine.record = record;
    checkIf_update_downgrade_installed(package("1.0"), kept.machine, kept.page);
    EXPECT_TRUE(kept.page.ticks.empty());
    EXPECT_EQ(kept.page.action, "Repair");
  }

  Welcome editionChange;
  editionChange.machine.entry = installed("1.0", "1");
  editionChange.machine.record = setupRecord("y", "a", "b", "c");
  checkIf_update_downgrade_installed(package("1.0", "2"), editionChange.machine, editionChange.page);
  EXPECT_TRUE(editionChange.page.ticks.empty());
}

TEST(InstallKind, UnattendedUpdateStartsTheInstallationHiddenWhenSilent) {
  struct Case {
    const char* updateMode;
    const char* silentUpdate;
    std::vector<std::string> tail;
  };
  const Case cases[] = {
      {"i", " 1 ", {"hide", "install"}},
      {"i", " 0 ", {"install"}},
      {"I", " 1 ", {}},
      {"s", " 1 ", {}},
  };
  for (const Case& c : cases) {
    Welcome w;
    w.machine.entry = installed("1.0");
    core::InstallerSettings settings = package("2.0");
    settings.updateMode = c.updateMode;
    settings.silentUpdate = c.silentUpdate;
    checkIf_update_downgrade_installed(settings, w.machine, w.page);
    std::vector<std::string> tail;
    for (const std::string& entry : w.page.log)
      if (entry == "hide" || entry == "install") tail.push_back(entry);
    EXPECT_EQ(tail, c.tail) << c.updateMode << c.silentUpdate;
  }
}

TEST(InstallKind, UnattendedSilentRepairTellsTheUserAndEnds) {
  auto& prompts = velmora::test::scriptedPrompts();
  prompts.answer(core::kAnswerOk);
  Welcome w;
  w.machine.entry = installed("1.0");
  core::InstallerSettings settings = package("1.0");
  settings.updateMode = "i";
  settings.silentUpdate = "1";
  checkIf_update_downgrade_installed(settings, w.machine, w.page);
  ASSERT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_EQ(prompts.messageBoxes()[0].text, kUnchangedSilentUpdate);
  EXPECT_EQ(prompts.messageBoxes()[0].style, 0x30u);
  EXPECT_EQ(prompts.messageBoxes()[0].caption, "install");
  EXPECT_TRUE(w.page.ended);
  EXPECT_FALSE(w.page.installStarted);

  Welcome attended;
  attended.machine.entry = installed("1.0");
  settings.silentUpdate = "0";
  checkIf_update_downgrade_installed(settings, attended.machine, attended.page);
  EXPECT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_FALSE(attended.page.ended);
}

}  // namespace
}  // namespace installer
