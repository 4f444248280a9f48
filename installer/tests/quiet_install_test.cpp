/*
 * Unit tests for the helpers a run without a person relies on. They cover which install kinds may
 * proceed unasked, how /packs names tick packs, which requested option the package does not offer,
 * and how reportInstalled turns what an install placed into report lines. Each helper is called
 * directly, and report lines are captured through ReportLines. The expected vectors compare whole
 * line lists, so line order is checked too.
 */
#include "installer/quiet_install.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/services/path.h"

namespace installer {
namespace {

// Keeps every reported line in call order, so a test can compare the whole sequence at once.
class ReportLines final : public core::RunReport {
 public:
  // Each line is formatted by core::reportLine, which is why the expectations carry a prefix such
  // as "placed: " and a trailing "\r\n".
  void add(core::ReportedStep step, std::string_view what) override { lines.push_back(core::reportLine(step, what)); }
  std::vector<std::string> lines;
};

// An empty result means the kind may proceed without a person; otherwise the result is the reason
// text the run gives.
TEST(QuietInstall, OnlyTheKindsAPersonNeedNotConfirmInstallUnasked) {
  EXPECT_FALSE(kindNotInstalledUnasked(InstallKind::firstInstall));
  EXPECT_FALSE(kindNotInstalledUnasked(InstallKind::update));
  EXPECT_FALSE(kindNotInstalledUnasked(InstallKind::editionUpgrade));
  EXPECT_EQ(kindNotInstalledUnasked(InstallKind::repair), "the same version is installed already");
  EXPECT_EQ(kindNotInstalledUnasked(InstallKind::downgrade), "a newer version is installed");
  EXPECT_EQ(kindNotInstalledUnasked(InstallKind::editionDowngrade), "a higher edition is installed");
}

TEST(QuietInstall, PacksAreChosenByNameAndARequiredPackStays) {
  // The fifth field is "1" only for Core, the pack that keeps its tick when it is not named.
  const std::vector<core::PackRecord> package = {{"Maps", "<>\\maps", "", "1", "0", "5", "0"},
                                                 {"Music", "<>\\music", "", "0", "0", "5", "0"},
                                                 {"Core", "<>\\core", "", "1", "1", "5", "0"}};
  std::vector<core::PackRecord> packs = package;
  // "music" ticks Music, so names match regardless of case. Maps is ticked by default but not
  // named, so it loses its tick, while Core keeps its tick.
  EXPECT_FALSE(choosePacks(packs, {"music"}));
  EXPECT_EQ(packs[0].packageInstallByDefault, "0");
  EXPECT_EQ(packs[1].packageInstallByDefault, "1");
  EXPECT_EQ(packs[2].packageInstallByDefault, "1");

  packs = package;
  // An empty list unticks every pack except Core.
  EXPECT_FALSE(choosePacks(packs, {}));
  EXPECT_EQ(packs[0].packageInstallByDefault, "0");
  EXPECT_EQ(packs[2].packageInstallByDefault, "1");

  packs = package;
  // The unknown name is returned, and no tick changes, not even for Maps, which was named.
  EXPECT_EQ(choosePacks(packs, {"Maps", "Sounds"}), "Sounds");
  EXPECT_EQ(packs, package) << "an unknown name changes nothing";
}

TEST(QuietInstall, AnOptionThePackageDoesNotOfferIsNamed) {
  core::InstallerSettings settings;
  settings.offerStartMenuShortcut = "1";
  settings.offerDesktopShortcut = "0";
  // The result names an option whose offer setting is "0"; it is empty when every requested option
  // is offered.
  EXPECT_FALSE(firstNotOffered(settings, {core::InstallerOption::startMenuShortcut}));
  EXPECT_EQ(
      firstNotOffered(settings, {core::InstallerOption::startMenuShortcut, core::InstallerOption::desktopShortcut}),
      core::InstallerOption::desktopShortcut);
  EXPECT_EQ(optionSwitchName(core::InstallerOption::desktopShortcut), "desktop");
}

TEST(QuietInstall, TheReportNamesFoldersFilesByFolderEntriesAndShortcuts) {
  core::PlacedList placed;
  placed.addFolder(*core::Path::from("C:\\Apps\\Notes"));
  placed.addFile(*core::Path::from("C:\\Apps\\Notes\\notes.exe"));
  placed.addFile(*core::Path::from("C:\\Apps\\Notes\\readme.txt"));
  placed.addFolder(*core::Path::from("C:\\Apps\\Notes\\help"));
  placed.addFile(*core::Path::from("C:\\Apps\\Notes\\help\\index.html"));
  ReportLines report;
  // Traced: placed folders come first, then foldersBeside. File counts follow, grouped by folder,
  // with filesBeside grouped the same way (2 in Notes.s, 1 in Velmora). Registry keys come next,
  // then options. A path gives a shortcut line, "<>" gives no line, and runAtStartup gives a
  // registered line.
  reportInstalled(report, {.placed = placed,
                           .registryKeys = {"HKLM\\Uninstall\\Notes"},
                           .optionsLeft = {{core::InstallerOption::desktopShortcut, "C:\\Desktop\\Notes.lnk"},
                                           {core::InstallerOption::startMenuShortcut, "<>"},
                                           {core::InstallerOption::runAtStartup, "y"}},
                           .foldersBeside = {"C:\\ProgramData\\Velmora\\Notes.s"},
                           .filesBeside = {"C:\\ProgramData\\Velmora\\Notes.s\\setupsettings.cfg",
                                           "C:\\ProgramData\\Velmora\\Notes.s\\placed.cfg",
                                           "C:\\ProgramData\\Velmora\\uninstall.exe"}});
  const std::vector<std::string> expected = {"placed: folder C:\\Apps\\Notes\r\n",
                                             "placed: folder C:\\Apps\\Notes\\help\r\n",
                                             "placed: folder C:\\ProgramData\\Velmora\\Notes.s\r\n",
                                             "placed: 2 files in C:\\Apps\\Notes\r\n",
                                             "placed: 1 file in C:\\Apps\\Notes\\help\r\n",
                                             "placed: 2 files in C:\\ProgramData\\Velmora\\Notes.s\r\n",
                                             "placed: 1 file in C:\\ProgramData\\Velmora\r\n",
                                             "registered: HKLM\\Uninstall\\Notes\r\n",
                                             "placed: shortcut C:\\Desktop\\Notes.lnk\r\n",
                                             "registered: run at startup\r\n"};
  EXPECT_EQ(report.lines, expected);
  // exitMeaning maps an exit code to the text that explains it.
  EXPECT_EQ(exitMeaning(5), "a switch, its value or the install folder is refused; nothing was written");
  EXPECT_EQ(exitMeaning(1618), "another installation or removal is running; nothing was written");
}

// Steps place files in turn (the payload, a pack, the record rewritten as the install ends): each
// folder still has one line, and each file outside the install folder is named once.
TEST(QuietInstall, TheReportHasOneLinePerFolderAndNamesWhatLiesOutsideTheInstallFolder) {
  core::PlacedList placed;
  // b.dll is spelled in lower case yet is counted under C:\Apps\Notes, making 2 files there.
  // Folders are therefore compared without case and keep the spelling seen first.
  for (const char* file : {"C:\\Apps\\Notes\\a.exe", "C:\\Apps\\Notes\\help\\a.html", "C:\\apps\\notes\\b.dll",
                           "C:\\Apps\\Notes\\help\\b.html", "D:\\Packs\\extra.dat"})
    placed.addFile(*core::Path::from(file));
  ReportLines report;
  // With installFolder set, each file outside it gets its own "placed: file" line after the
  // counts. Placed files are named first, then filesBeside in the order given. The
  // setupsettings.cfg given twice is counted and named once, so Notes.s still has 2 files.
  reportInstalled(report, {.placed = placed,
                           .installFolder = core::Path::from("C:\\Apps\\Notes"),
                           .registryKeys = {},
                           .optionsLeft = {},
                           .foldersBeside = {},
                           .filesBeside = {"C:\\ProgramData\\Velmora\\Notes.s\\setupsettings.cfg",
                                           "C:\\ProgramData\\Velmora\\uninstall.exe",
                                           "C:\\ProgramData\\Velmora\\Notes.s\\placed.cfg",
                                           "C:\\ProgramData\\Velmora\\Notes.s\\setupsettings.cfg"}});
  const std::vector<std::string> expected = {"placed: 2 files in C:\\Apps\\Notes\r\n",
                                             "placed: 2 files in C:\\Apps\\Notes\\help\r\n",
                                             "placed: 1 file in D:\\Packs\r\n",
                                             "placed: 2 files in C:\\ProgramData\\Velmora\\Notes.s\r\n",
                                             "placed: 1 file in C:\\ProgramData\\Velmora\r\n",
                                             "placed: file D:\\Packs\\extra.dat\r\n",
                                             "placed: file C:\\ProgramData\\Velmora\\Notes.s\\setupsettings.cfg\r\n",
                                             "placed: file C:\\ProgramData\\Velmora\\uninstall.exe\r\n",
                                             "placed: file C:\\ProgramData\\Velmora\\Notes.s\\placed.cfg\r\n"};
  EXPECT_EQ(report.lines, expected);
}

}  // namespace
}  // namespace installer
