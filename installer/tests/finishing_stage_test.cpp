// The finishing stage and the end buttons' closing steps over recording ports:
// the uninstall entry, the shared uninstaller, the record folder, the automatic
// finish, run at startup, settings sets and the update service.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "installer/install_kind.h"
#include "installer/setup_record.h"
#include "installer/tests/engine_rig.h"
#include "installer/update_service.h"
#include "tests/support/scripted_prompts.h"

namespace installer {
namespace {

using test::kRoot;
using test::Rig;

// The uninstall entry for the rig's application, whose name the tests expect to be App.
const std::string kEntry = std::string(kUninstallRoot) + "App";
// The shared uninstaller, the update service's program and each application's record folder are
// all expected inside this folder.
const std::string kShared = "C:\\ProgramData\\Velmora";
// The application's name followed by ".s". A later test shows the name is used untrimmed, as in "
// App .s".
const std::string kRecord = kShared + "\\App.s";

// Resets the scripted prompts after each test, so no queued answer or recorded message box carries
// over into the next test.
class FinishingStage : public ::testing::Test {
 protected:
  void TearDown() override { velmora::test::scriptedPrompts().reset(); }
};

// A package with every record source, two packs of which one is chosen, and the
// entry's optional texts.
void fullPackage(Rig& rig) {
  // The padded noRepair " 1 " and noModify " 0 " check that the flags are trimmed into dwords.
  // 2560 bytes is 2.5 KB and rounds to 2.
  core::InstallerSettings& s = rig.state.installerSettings;
  s.publisherName = "Acme";
  s.appVersion = "2";
  s.appWebsite = "http://acme.example";
  s.helpLink = "http://acme.example/help";
  s.noRepair = " 1 ";
  s.noModify = " 0 ";
  s.cleanItAll = " 0 ";
  s.anyFileName = "readme.txt";
  s.editionNumber = "2";
  s.editionName = "Pro";
  rig.state.installedSizeBytes = 2560;
  // Each list's content names the list, so the record-folder test can check every copy byte for
  // byte.
  for (const char* name : {"logo.png", "registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg",
                           "uninstallEnd.cfg", "1.jpg", "readme.txt", "files.cfg", "folders.cfg"})
    rig.list_(name, std::string("bytes of ") + name);
  // Only Maps has "1" in its fourth field, so only Maps is chosen.
  rig.state.packList = {{"Maps", "<>\\maps", "", "1", "0", "5", "0"}, {"Music", "<>\\music", "", "0", "0", "5", "0"}};
  rig.state.packCount = 2;
}

// The version "2" has no minor part, so VersionMinor is absent. URLUpdateInfo is absent because
// the package gives none. Both uninstall commands name the shared uninstaller, unquoted since its
// path has no spaces. The shared uninstaller's key gets its name and the built-in version 1.0, and
// its program is copied from the package.
TEST_F(FinishingStage, TheUninstallEntryAppPathsAndSharedUninstallerAreRegistered) {
  Rig rig;
  fullPackage(rig);
  rig.install();
  const test::MemoryRegistry& r = rig.registry;
  EXPECT_EQ(r.value(kEntry, "InstallLocation"), "s:C:\\Apps\\App");
  EXPECT_EQ(r.value(kEntry, "DisplayIcon"), "s:C:\\Apps\\App\\app.exe");
  EXPECT_EQ(r.value(kEntry, "DisplayName"), "s:App");
  EXPECT_EQ(r.value(kEntry, "UninstallString"), "s:" + kShared + "\\uninstall.exe \"-App\"");
  EXPECT_EQ(r.value(kEntry, "QuietUninstallString"), "s:" + kShared + "\\uninstall.exe \"-App\" /quiet");
  EXPECT_EQ(r.value(kEntry, "Publisher"), "s:Acme");
  EXPECT_EQ(r.value(kEntry, "DisplayVersion"), "s:2");
  EXPECT_EQ(r.value(kEntry, "EditionInstalled"), "s:2");
  EXPECT_EQ(r.value(kEntry, "EditionInstalledName"), "s:Pro");
  EXPECT_EQ(r.value(kEntry, "VersionMajor"), "d:2");
  EXPECT_EQ(r.value(kEntry, "VersionMinor"), "(none)");
  EXPECT_EQ(r.value(kEntry, "URLInfoAbout"), "s:http://acme.example");
  EXPECT_EQ(r.value(kEntry, "HelpLink"), "s:http://acme.example/help");
  EXPECT_EQ(r.value(kEntry, "URLUpdateInfo"), "(none)");
  EXPECT_EQ(r.value(kEntry, "NoRepair"), "d:1");
  EXPECT_EQ(r.value(kEntry, "NoModify"), "d:0");
  EXPECT_EQ(r.value(kEntry, "EstimatedSize"), "d:2");
  const std::string appPaths = std::string(kAppPathsRoot) + "app.exe";
  EXPECT_EQ(r.value(appPaths, ""), "s:C:\\Apps\\App\\app.exe");
  EXPECT_EQ(r.value(appPaths, "Path"), "s:C:\\Apps\\App");
  EXPECT_EQ(r.value(core::kSharedUninstallerKey, "DisplayName"), "s:Velmora Uninstaller");
  EXPECT_EQ(r.value(core::kSharedUninstallerKey, "DisplayVersion"), "s:1.0");
  EXPECT_EQ(rig.files.files[kShared + "\\uninstall.exe"], "MZ uninstaller");
  EXPECT_EQ(rig.window.stage, "Complete!");
}

// The programs list opens the entry's link through the shell.
TEST_F(FinishingStage, TheEntryLinksTheWebSiteOnlyWhenItIsAWebAddress) {
  struct Case {
    const char* supportLink;
    const char* appWebsite;
    const char* expected;
  };
  const Case cases[] = {
      {"", "https://acme.example", "s:https://acme.example"},
      {"http://acme.example/support", "calc.exe", "s:http://acme.example/support"},
      {"", "..\\..\\leavemark.exe", "(none)"},
      {"", "www.acme.example", "(none)"},
      {"", "http://a\" b", "(none)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.state.installerSettings.supportLink = c.supportLink;
    rig.state.installerSettings.appWebsite = c.appWebsite;
    rig.install();
    EXPECT_EQ(rig.registry.value(kEntry, "URLInfoAbout"), c.expected) << c.appWebsite;
  }
}

// Each package list is copied into the record folder unchanged. A list the package lacks is not
// created empty. packages.cfg holds only the chosen pack, msi.cfg is written even when empty, and
// the manifest goes beside the shared uninstaller.
TEST_F(FinishingStage, TheRecordFolderHoldsTheListsTextsChosenPacksAndProductCodes) {
  Rig rig;
  fullPackage(rig);
  rig.install();
  auto& files = rig.files.files;
  for (const char* name : {"logo.png", "registrylocations.cfg", "appdatalocations.cfg", "uninstallIntro.cfg",
                           "uninstallEnd.cfg", "1.jpg", "readme.txt", "files.cfg", "folders.cfg"})
    EXPECT_EQ(files[kRecord + "\\" + name], std::string("bytes of ") + name) << name;
  EXPECT_EQ(files.count(kRecord + "\\registryvalues.cfg"), 0u);  // not in the package
  EXPECT_EQ(files[kRecord + "\\packages.cfg"], "Maps\r\n<>\\maps\r\n\r\n1\r\n0\r\n5\r\n0\r\n");
  EXPECT_EQ(files[kRecord + "\\msi.cfg"], "");
  EXPECT_EQ(files[kShared + "\\uninstall.exe.manifest"], "<assembly/>");
  // The record is complete as the install completes, not when the end page is left.
  EXPECT_EQ(core::readSetupRecord(files[kRecord + "\\setupsettings.cfg"]).record.installState, "complete");
  // A normal run stops on the end page; only an automatic finish ends the installer.
  EXPECT_FALSE(rig.window.ended);
}

// cleanItAll " 1 " keeps the file and folder lists out of the record. Un-choosing Maps leaves
// packages.cfg written but empty.
TEST_F(FinishingStage, CleanItAllKeepsTheFileListsOutAndNoPackLeavesAnEmptyList) {
  Rig rig;
  fullPackage(rig);
  rig.state.installerSettings.cleanItAll = " 1 ";
  rig.state.packList[0].packageInstallByDefault = "0";
  rig.install();
  EXPECT_EQ(rig.files.files.count(kRecord + "\\files.cfg"), 0u);
  EXPECT_EQ(rig.files.files.count(kRecord + "\\folders.cfg"), 0u);
  EXPECT_EQ(rig.files.files[kRecord + "\\packages.cfg"], "");
}

// With no uninstaller, the registry is not touched at all, no record folder is made and no shared
// uninstaller is copied. instantInstall makes the run end by itself, so ended is true and the
// caption is still "Complete!".
TEST_F(FinishingStage, WithoutAnUninstallerNothingIsRegisteredOrRecorded) {
  Rig rig;
  fullPackage(rig);
  rig.state.installerSettings.noUninstaller = " 1 ";
  rig.state.installerSettings.instantInstall = " 1 ";
  rig.install();
  EXPECT_TRUE(rig.registry.keys.empty());
  EXPECT_EQ(rig.files.folders.count(kRecord), 0u);
  EXPECT_EQ(rig.files.files.count(kShared + "\\uninstall.exe"), 0u);
  EXPECT_TRUE(rig.window.ended);
  EXPECT_EQ(rig.window.stage, "Complete!");
}

// An entry that fails at any of its writes: a fresh install takes back the key and the App Paths it
// made and the record folder, and stops before placing anything, while App Paths that another
// program registered before stays; an update keeps the earlier values it did not replace, and the
// earlier entry still leads the uninstaller to its record.
TEST_F(FinishingStage, AnEntryThatFailsPartwayIsTakenBackByAFreshInstallAndKeptByAnUpdate) {
  const std::string appPaths = std::string(kAppPathsRoot) + "app.exe";
  // The loop moves the failure across every entry write; the version is written last, so an
  // update's failure never replaces it.
  constexpr int kEntryWrites = 10;  // the key, App Paths and the values the entry needs; the version comes last
  for (int written = 0; written < kEntryWrites; ++written) {
    for (const bool update : {false, true}) {
      // Each pair of write count and kind runs in a fresh rig with fresh prompts.
      SCOPED_TRACE(std::to_string(written) + (update ? " update" : " fresh"));
      velmora::test::scriptedPrompts().reset();
      // Answers the single stop message a fresh install shows; an update shows none here.
      velmora::test::scriptedPrompts().answer(core::kAnswerOk);
      Rig rig;
      fullPackage(rig);
      rig.list_("files.cfg", "app.exe\r\n");
      rig.payloadFile("app.exe");
      // An update starts from an entry with a value this run does not write (Comments). On even
      // counts, a fresh install meets an App Paths key that another program filled, to check that
      // taking back the entry does not delete it.
      if (update)
        rig.registry.keys[kEntry] = {
            {"InstallLocation", "s:C:\\Apps\\App"}, {"DisplayVersion", "s:1"}, {"Comments", "s:earlier"}};
      else if (written % 2 == 0)
        rig.registry.keys[appPaths] = {{"Other", "s:another program's"}};
      // The shared uninstaller's key, name and version come first: the entry names it.
      rig.registry.writesBeforeFailure = 3 + written;
      rig.install();
      // An update goes on to completion with one problem. Because the version comes last, the
      // earlier "s:1" stays beside the earlier Comments.
      if (update) {
        EXPECT_EQ(rig.window.stage, "Completed with errors");
        ASSERT_FALSE(rig.engine().problems().empty());
        EXPECT_EQ(rig.engine().problems()[0],
                  "uninstall entry " + kEntry +
                      ": not written whole; the values of the earlier installation that this update did not "
                      "replace stay");
        EXPECT_EQ(rig.registry.value(kEntry, "Comments"), "s:earlier");
        EXPECT_EQ(rig.registry.value(kEntry, "DisplayVersion"), "s:1") << "an update not whole names the earlier";
        EXPECT_EQ(rig.files.files.count(kRecord + "\\packages.cfg"), 1u) << "the record is kept up to date";
      } else {
        EXPECT_TRUE(rig.window.stopped);
        EXPECT_FALSE(rig.engine().installComplete());
        ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
        EXPECT_EQ(
            velmora::test::scriptedPrompts().messageBoxes()[0].text,
            "App was not installed: its uninstall entry " + kEntry + " could not be written. Nothing was placed.");
        EXPECT_FALSE(rig.registry.keyExists(kEntry));
        EXPECT_EQ(rig.registry.keyExists(appPaths), written % 2 == 0) << "only another program's stays";
        EXPECT_FALSE(rig.files.folderExists(test::at(kRecord)));
        EXPECT_FALSE(rig.files.folderExists(test::at("C:\\Apps\\App\\app.exe"))) << "nothing was placed";
      }
    }
  }
}

// The entry names the version and edition installed whole: an update that could not place a file
// (held open) keeps naming the earlier ones, a fresh install none, so the same package run again is
// an update that places what is missing; once nothing is left undone the entry names the new ones.
TEST_F(FinishingStage, TheEntryNamesTheNewVersionOnlyOnceTheInstallIsWhole) {
  for (const bool update : {false, true}) {
    SCOPED_TRACE(update ? "update" : "fresh");
    velmora::test::scriptedPrompts().reset();
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    // The registry the run leaves, read through a registry holding it.
    const auto run = [&](bool fileHeld, const test::MemoryRegistry& earlier) {
      Rig rig;
      fullPackage(rig);
      rig.list_("files.cfg", "app.exe\r\n");
      rig.payloadFile("app.exe");
      rig.registry.keys = earlier.keys;
      if (fileHeld) rig.files.failCopiesTo = {"C:\\Apps\\App\\app.exe"};
      rig.install();
      EXPECT_TRUE(rig.engine().installComplete());
      EXPECT_EQ(rig.engine().problems().empty(), !fileHeld);
      auto left = std::make_unique<test::MemoryRegistry>();
      left->keys = rig.registry.keys;
      return left;
    };
    test::MemoryRegistry before;
    if (update)
      before.keys[kEntry] = {{"InstallLocation", "s:C:\\Apps\\App"},
                             {"DisplayVersion", "s:1"},
                             {"EditionInstalled", "s:1"},
                             {"EditionInstalledName", "s:Home"},
                             {"VersionMajor", "d:1"}};
    // The first run cannot place app.exe. DisplayName is written either way, while the version and
    // edition values stay the earlier ones on an update and are absent on a fresh install.
    const auto halfWay = run(true, before);
    EXPECT_EQ(halfWay->value(kEntry, "DisplayName"), "s:App") << "registered, so its uninstaller can remove it";
    EXPECT_EQ(halfWay->value(kEntry, "DisplayVersion"), update ? "s:1" : "(none)");
    EXPECT_EQ(halfWay->value(kEntry, "EditionInstalledName"), update ? "s:Home" : "(none)");
    EXPECT_EQ(halfWay->value(kEntry, "VersionMajor"), update ? "d:1" : "(none)");
    // The second run starts from what the first left, places app.exe and leaves no problem, so
    // version 2 and edition 2 "Pro" replace the earlier values.
    const auto whole = run(false, *halfWay);
    EXPECT_EQ(whole->value(kEntry, "DisplayVersion"), "s:2");
    EXPECT_EQ(whole->value(kEntry, "EditionInstalled"), "s:2");
    EXPECT_EQ(whole->value(kEntry, "EditionInstalledName"), "s:Pro");
    EXPECT_EQ(whole->value(kEntry, "VersionMajor"), "d:2");
  }
}

// The shared folder is made through makeFolderWithAccess with this exact list.
TEST_F(FinishingStage, TheSharedDataFolderGetsItsOwnProtectedAccessList) {
  Rig rig;
  rig.install();
  EXPECT_EQ(rig.files.accessLists[kShared], "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;BU)");
  // Made inside it, the record folder takes that list; nothing else gets one of its own.
  EXPECT_EQ(rig.files.accessLists.size(), 1u);
  // Only one folder holds a list of its own, so the record folder was made by plain creation and
  // exists.
  EXPECT_EQ(rig.files.folders.count(kRecord), 1u);
}

// Taken over it could steer what the elevated uninstaller removes; installed without it nothing could
// remove what was placed: the install stops before placing anything.
TEST_F(FinishingStage, ARecordFolderAStandardUserMadeIsNotTakenOver) {
  // The record folder is either made by this run, or found already made by administrators, or
  // found but listed in foreignFolders, so madeByAdministrators answers false.
  struct Case {
    const char* what;
    bool existed, foreign, registered;
  };
  const Case cases[] = {
      {"made now", false, false, true},
      {"made before by an administrator", true, false, true},
      {"made before by a standard user", true, true, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    fullPackage(rig);
    rig.list_("files.cfg", "app.exe\r\n");
    rig.payloadFile("app.exe");
    // instantInstall makes every case end by itself, so ended can be checked alike whether the run
    // completed or stopped.
    rig.state.installerSettings.instantInstall = " 1 ";
    // Inserting the folder makes it exist before the run.
    if (c.existed) rig.files.folders.insert(kRecord);
    if (c.foreign) rig.files.foreignFolders.insert(kRecord);
    // Answers the stop message that only the foreign case shows.
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    rig.install();
    EXPECT_EQ(rig.registry.keys.count(kEntry), c.registered ? 1u : 0u) << c.what;
    EXPECT_EQ(rig.files.files.count(kRecord + "\\setupsettings.cfg"), c.registered ? 1u : 0u) << c.what;
    EXPECT_EQ(rig.files.files.count(kRecord + "\\files.cfg"), c.registered ? 1u : 0u) << c.what;
    EXPECT_TRUE(rig.window.ended) << c.what;
    EXPECT_EQ(rig.files.fileExists(test::at("C:\\Apps\\App\\app.exe")), c.registered) << c.what;
    EXPECT_EQ(rig.window.stopped, !c.registered) << c.what;
    if (c.registered) continue;
    ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
    EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
              "App was not installed: its record folder " + kRecord +
                  " was made by someone else before the install. Nothing was placed.");
    velmora::test::scriptedPrompts().reset();
  }
}

// The package's manifest that cannot be copied is told; a package without one has none to give.
TEST_F(FinishingStage, AManifestThatCannotBeCopiedIsReported) {
  {
    Rig rig;
    rig.files.failCopiesTo = {kShared + "\\uninstall.exe.manifest"};
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    rig.install();
    EXPECT_EQ(rig.engine().problems(), std::vector<std::string>{"shared uninstaller's manifest " + kShared +
                                                                "\\uninstall.exe.manifest: not copied"});
  }
  // With no manifest in the package, nothing is reported.
  Rig rig;
  rig.files.files.erase(std::string(kRoot) + "\\install.exe.manifest");
  rig.install();
  EXPECT_EQ(rig.engine().problems(), std::vector<std::string>{});
}

TEST_F(FinishingStage, AnUncreatableRecordFolderStopsTheInstallAndAMissingUninstallerIsReported) {
  {
    // The record folder cannot be created, so the run stops before the entry is written and shows
    // one message.
    Rig rig;
    rig.files.failFoldersAt = {kRecord};
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    rig.install();
    EXPECT_TRUE(rig.window.stopped);
    EXPECT_FALSE(rig.registry.keyExists(kEntry));
    ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
    EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
              "App was not installed: its record folder " + kRecord + " could not be created. Nothing was placed.");
    velmora::test::scriptedPrompts().reset();
  }
  // With no uninstaller in the package, the problem line says its entry was left alone. With no
  // earlier entry, none is made.
  Rig rig;
  rig.files.files.erase(std::string(kRoot) + "\\uninstall.exe");
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  rig.install();
  EXPECT_EQ(rig.engine().problems(),
            (std::vector<std::string>{"shared uninstaller " + kShared + "\\uninstall.exe: not copied, so its entry " +
                                      core::kSharedUninstallerKey + " was left as it was"}));
  EXPECT_FALSE(rig.registry.keyExists(core::kSharedUninstallerKey)) << "no entry for a program not copied";
}

TEST_F(FinishingStage, TheSharedUninstallerIsReplacedOnlyByAnEqualOrNewerVersion) {
  // The built-in version equals "1.0", so that file is replaced. "2.0" is newer, so the "older"
  // file stays. DisplayVersion reads as registered in both cases: unchanged when equal, untouched
  // when not replaced.
  for (const char* registered : {"1.0", "2.0"}) {
    Rig rig;
    rig.registry.keys[core::kSharedUninstallerKey] = {{"DisplayName", "s:Velmora Uninstaller"},
                                                      {"DisplayVersion", std::string("s:") + registered}};
    rig.files.files[kShared + "\\uninstall.exe"] = "older";
    rig.install();
    const bool replaced = std::string(registered) == "1.0";
    EXPECT_EQ(rig.files.files[kShared + "\\uninstall.exe"], replaced ? "MZ uninstaller" : "older") << registered;
    EXPECT_EQ(rig.registry.value(core::kSharedUninstallerKey, "DisplayVersion"), std::string("s:") + registered);
  }
}

// The uninstaller removes what this list names and a folder whole only when it is listed as made.
TEST_F(FinishingStage, TheRecordListsWhatTheInstallerPlacedAndAnUpdateAddsToIt) {
  Rig rig;
  // These folders exist before the run. C:\Vendor exists while Sub and App do not, so only the new
  // levels count as made by the installer.
  rig.files.folders = {"C:",
                       "C:\\Users",
                       "C:\\Users\\u",
                       "C:\\Users\\u\\Documents",
                       "C:\\ProgramData",
                       "C:\\ProgramData\\Velmora",
                       "C:\\Vendor"};
  rig.window.folder = "C:\\Vendor\\Sub\\App";
  rig.window.ticked.insert(core::InstallerOption::desktopShortcut);
  rig.state.installerSettings.appIconOnRootFolder = " 1 ";
  rig.list_("folders.cfg", "data\r\n");
  rig.list_("files.cfg", "app.exe\r\ndata\\notes.txt\r\nmissing.dll\r\n");
  rig.payloadFile("app.exe");
  rig.payloadFile("data\\notes.txt");
  // "User MyDocuments" leads the pack into the documents folder that the folder lookup gives.
  rig.state.packList = {{"Docs", "User MyDocuments\\Road Samples", "", "1", "", "", ""}};
  rig.state.packCount = 1;
  rig.files.folders.insert("C:\\pkg\\packages\\Docs\\maps");
  rig.list_("packages\\Docs\\maps\\road.map", "map");
  rig.install();

  // Folders made come first, each with a trailing backslash, outermost first: Sub, App and data,
  // then the pack's Road Samples and maps. Files follow in list order, then the pack file, the
  // desktop shortcut and desktop.ini. missing.dll is not in the payload, so it is absent, and
  // C:\Vendor existed, so it is not listed.
  EXPECT_EQ(rig.files.files[kRecord + "\\placed.cfg"],
            "C:\\Vendor\\Sub\\\r\nC:\\Vendor\\Sub\\App\\\r\nC:\\Vendor\\Sub\\App\\data\\\r\n"
            "C:\\Users\\u\\Documents\\Road Samples\\\r\nC:\\Users\\u\\Documents\\Road Samples\\maps\\\r\n"
            "C:\\Vendor\\Sub\\App\\app.exe\r\nC:\\Vendor\\Sub\\App\\data\\notes.txt\r\n"
            "C:\\Users\\u\\Documents\\Road Samples\\maps\\road.map\r\n"
            "C:\\Users\\u\\Desktop\\App.lnk\r\nC:\\Vendor\\Sub\\App\\desktop.ini\r\n");

  // An update into the folder the first run made keeps that folder as made by the installer.
  Rig update;
  // The earlier journal already lists the folder and an old file.
  update.files.files[kRecord + "\\placed.cfg"] = "C:\\Apps\\App\\\r\nC:\\Apps\\App\\old.dll\r\n";
  update.list_("files.cfg", "app.exe\r\n");
  update.payloadFile("app.exe");
  update.install();
  // The earlier lines stay as they were and only app.exe is appended; the folder is not listed a
  // second time.
  EXPECT_EQ(update.files.files[kRecord + "\\placed.cfg"],
            "C:\\Apps\\App\\\r\nC:\\Apps\\App\\old.dll\r\nC:\\Apps\\App\\app.exe\r\n");
}

// Stopped at any moment, the install leaves what it placed listed: the journal is open, and the
// uninstall entry leads to it, before the first placement, and each placement (a batch of moves at
// once, a folder renamed with what it holds) is in the journal before it is made.
TEST_F(FinishingStage, EveryPlacementIsJournaledBeforeItIsMade) {
  struct Road {
    const char* name;
    bool otherVolume;
    bool folderExisted;
  };
  // Renamed on one volume, the unpack folder goes into place in one step. otherVolume makes the
  // rename fail, so each file is moved. The third road has data renamed in as a new folder into a
  // Sub that already exists.
  for (const Road road : {Road{"in one rename", false, false}, Road{"file by file", true, false},
                          Road{"a new folder in one rename into one that existed", false, true}}) {
    SCOPED_TRACE(road.name);
    const bool otherVolume = road.otherVolume;
    Rig rig;
    rig.files.otherVolume = otherVolume;
    // A folder two levels below C:\Apps, so the first road makes more than one new level.
    rig.window.folder = "C:\\Apps\\App\\Sub";
    if (road.folderExisted) rig.files.folders.insert({"C:\\Apps", "C:\\Apps\\App", "C:\\Apps\\App\\Sub"});
    rig.window.ticked = {core::InstallerOption::desktopShortcut, core::InstallerOption::startMenuShortcut};
    rig.state.installerSettings.appIconOnRootFolder = " 1 ";
    rig.list_("folders.cfg", "data\r\n");
    std::string files;
    // 600 files make the file-by-file road place them through batches of moves, each journaled
    // before it starts.
    for (int i = 0; i < 600; ++i) {
      const std::string name = "data\\f" + std::to_string(i) + ".txt";
      files += name + "\r\n";
      rig.payloadFile(name);
    }
    rig.list_("files.cfg", files);
    rig.files.folders.insert({"C:\\pkg\\files", "C:\\pkg\\files\\data"});
    const std::string journal = kRecord + "\\placed.cfg";
    std::vector<std::string> unjournaled;
    int placements = 0;
    // Checks each placement when it is about to happen. It skips targets in the shared folder and
    // the package folder, which hold the record, the journal and the shared programs. It requires
    // that the entry exists, that the record still says incomplete, and that the journal holds the
    // target as a file line or a folder line.
    const auto journaled = [&](const std::string& target) {
      if (target.starts_with(kShared) || target.starts_with(kRoot)) return;
      ++placements;
      const std::string& lines = rig.files.files[journal];
      // A folder renamed into place brings its files.
      if (target == "C:\\Apps\\App\\Sub\\data" && lines.find(target + "\\f599.txt\r\n") == std::string::npos)
        unjournaled.push_back(target + "\\f599.txt");
      if (!rig.registry.keyExists(kEntry) ||
          core::readSetupRecord(rig.files.files[kRecord + "\\setupsettings.cfg"]).record.installState != "incomplete" ||
          (lines.find(target + "\r\n") == std::string::npos && lines.find(target + "\\\r\n") == std::string::npos))
        unjournaled.push_back(target);
    };
    // Checks both disk placements and shortcut saves.
    rig.files.beforePlacing = journaled;
    rig.shortcuts.beforeSave = journaled;
    rig.install();
    EXPECT_EQ(rig.window.stage, "Complete!");
    // The file-by-file road places at least 600 files and 4 other items; the renames place at
    // least 4.
    EXPECT_GE(placements, otherVolume ? 604 : 4);
    EXPECT_EQ(unjournaled, std::vector<std::string>{});
    EXPECT_TRUE(rig.files.fileExists(test::at("C:\\Apps\\App\\Sub\\data\\f599.txt")));
    // After the last placement the record is switched to complete.
    EXPECT_EQ(core::readSetupRecord(rig.files.files[kRecord + "\\setupsettings.cfg"]).record.installState, "complete");
  }
}

// The journal grows in few writes: the list's folders that are missing are journaled in one write
// before the first of them is made (one listed twice is made once), and an earlier install's list
// that is whole is appended to as it is, while one that ends in a cut line is written anew without it.
TEST_F(FinishingStage, TheListsFoldersAreJournaledInOneWriteAndOnlyACutEarlierListIsWrittenAnew) {
  const std::string journal = kRecord + "\\placed.cfg";
  const std::string earlier = "C:\\Apps\\App\\\r\nC:\\Apps\\App\\old.dll\r\n";
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "a cut line" : "whole");
    Rig rig;
    // The failed rename makes every folder be made one by one, so beforePlacing sees each.
    rig.files.otherVolume = true;
    // kept already exists, so it is neither made nor journaled again.
    rig.files.folders.insert({"C:\\Apps\\App", "C:\\Apps\\App\\kept"});
    // The cut case ends the earlier journal in a partial line with no CRLF.
    rig.files.files[journal] = earlier + (cut ? "C:\\Apps\\App\\ol" : "");
    rig.list_("folders.cfg", "a\r\na\\b\r\nkept\r\nc\r\na\r\n");
    std::vector<std::size_t> appendsBeforeEach;
    std::string journalAtFirst;
    // Records, for each of the list's new folders, how many appends were logged before it, and the
    // journal as it stood at the first one.
    rig.files.beforePlacing = [&](const std::string& target) {
      if (!target.starts_with("C:\\Apps\\App\\a") && target != "C:\\Apps\\App\\c") return;
      if (appendsBeforeEach.empty()) journalAtFirst = rig.files.files[journal];
      appendsBeforeEach.push_back(rig.files.logged("append").size());
    };
    rig.install();
    std::vector<std::string> made = rig.files.logged("mkdir");
    std::erase_if(made, [](const std::string& folder) { return !folder.starts_with("C:\\Apps\\App\\"); });
    // a is listed twice but made once, and kept is not made.
    EXPECT_EQ(made, (std::vector<std::string>{"C:\\Apps\\App\\a", "C:\\Apps\\App\\a\\b", "C:\\Apps\\App\\c"}));
    ASSERT_EQ(appendsBeforeEach.size(), 3u);
    // Equal counts mean no append fell between the first and the last creation, so all three were
    // journaled together beforehand.
    EXPECT_EQ(appendsBeforeEach.front(), appendsBeforeEach.back());
    EXPECT_TRUE(journalAtFirst.starts_with(earlier)) << journalAtFirst;
    EXPECT_TRUE(journalAtFirst.ends_with("C:\\Apps\\App\\a\\\r\nC:\\Apps\\App\\a\\b\\\r\nC:\\Apps\\App\\c\\\r\n"))
        << journalAtFirst;
    const std::vector<std::string> writes = rig.files.logged("write");
    // The journal is written through a ".new" file once in either case, and once more when the
    // earlier list ends in a cut line.
    EXPECT_EQ(std::count(writes.begin(), writes.end(), journal + ".new"), cut ? 2 : 1);
  }
}

TEST_F(FinishingStage, TheFolderIconIsWrittenOnceAndMarkedReadOnly) {
  // desktop.ini gets the desktopIni text, is hidden as a system file, and its folder is marked
  // read-only. No process is started for it.
  Rig rig;
  rig.state.installerSettings.appIconOnRootFolder = " 1 ";
  rig.install();
  const std::string ini = "C:\\Apps\\App\\desktop.ini";
  EXPECT_EQ(rig.files.files[ini], desktopIni(*core::Path::from("C:\\Apps\\App"), "app.exe"));
  EXPECT_NE(std::find(rig.files.log.begin(), rig.files.log.end(), "hide " + ini), rig.files.log.end());
  EXPECT_NE(std::find(rig.files.log.begin(), rig.files.log.end(), "read-only C:\\Apps\\App"), rig.files.log.end());
  EXPECT_TRUE(rig.processes.log.empty());

  // A desktop.ini the folder already holds is kept, and the folder is not marked read-only.
  Rig again;
  again.state.installerSettings.appIconOnRootFolder = " 1 ";
  again.files.files[ini] = "the author's own";
  again.install();
  EXPECT_EQ(again.files.files[ini], "the author's own");
  EXPECT_EQ(std::count(again.files.log.begin(), again.files.log.end(), "read-only C:\\Apps\\App"), 0);
}

TEST_F(FinishingStage, TheEndPageHasOptionsForRunAtStartupUpdatesOrSettingsSets) {
  struct Case {
    const char* offerRunAtStartup;
    const char* offerUpdateService;
    const char* setsList;
    bool options;
  };
  // The end page has options when run at startup is offered ("1"), when the update service is
  // offered by any non-zero mode ("2"), or when a settings set has a caption. A list whose only
  // row has an empty caption offers nothing.
  const Case cases[] = {{"0", "0", nullptr, false},
                        {"1", "0", nullptr, true},
                        {"0", "2", nullptr, true},
                        {"0", "0", "Tweaks\r\nREG\r\n0\r\n1\r\n", true},
                        {"0", "0", "\r\nREG\r\n", false}};
  for (const Case& c : cases) {
    Rig rig;
    rig.state.installerSettings.offerRunAtStartup = c.offerRunAtStartup;
    rig.state.installerSettings.offerUpdateService = c.offerUpdateService;
    if (c.setsList) rig.list_("settingsset\\settings.cfg", c.setsList);
    rig.install();
    EXPECT_TRUE(rig.window.endButtons);
    EXPECT_EQ(rig.window.endPageOptions, c.options) << c.offerRunAtStartup << c.offerUpdateService;
  }
}

TEST_F(FinishingStage, AnAutomaticFinishEndsWithoutTheClosingSteps) {
  struct Case {
    const char* instantInstall;
    const char* updateMode;
    InstallKind kind;
    bool automatic;
  };
  // instantInstall "1" finishes by itself. updateMode "i" does so only when the window reports an
  // update; the kind here only sets that report. updateMode "s" does not finish by itself.
  const Case cases[] = {{"1", "", InstallKind::firstInstall, true},
                        {"0", "i", InstallKind::update, true},
                        {"0", "i", InstallKind::repair, false},
                        {"0", "s", InstallKind::update, false}};
  for (const Case& c : cases) {
    Rig rig;
    core::InstallerSettings& s = rig.state.installerSettings;
    s.instantInstall = c.instantInstall;
    s.updateMode = c.updateMode;
    // Running the application when finished is asked for in every case, and the application is
    // opened only on an automatic finish.
    s.runAppWhenFinished = " 1 ";
    s.offerRunAtStartup = " 1 ";
    rig.window.update = c.kind == InstallKind::update;
    rig.window.ticked.insert(core::InstallerOption::runAtStartup);
    rig.install();
    EXPECT_EQ(rig.window.ended, c.automatic) << c.updateMode << static_cast<int>(c.kind);
    EXPECT_EQ(rig.files.files.count(kRecord + "\\setupsettings.cfg"), 1u);
    EXPECT_EQ(rig.window.opened,
              c.automatic ? std::vector<std::string>{"C:\\Apps\\App\\app.exe"} : std::vector<std::string>{});
    // The application works in its own folder, not in the package's.
    EXPECT_EQ(rig.window.openedIn,
              c.automatic ? std::vector<std::string>{"C:\\Apps\\App"} : std::vector<std::string>{});
    // Run at startup is ticked, yet no Run value is written.
    EXPECT_EQ(rig.registry.keys.count(kUserRunKey), 0u);  // run at startup waits for the end buttons
  }
}

TEST_F(FinishingStage, TheRecordFileNamesTheShortcutsTheShortcutStepMade) {
  for (const char* version : {"Windows 7", "Windows XP"}) {
    Rig rig;
    // The Windows version decides where the quick launch shortcut is left.
    rig.windowsVersion = version;
    core::InstallerSettings& s = rig.state.installerSettings;
    s.appName = " App ";  // the start menu and the pin take the trimmed name
    s.publisherName = "Acme";
    s.createPublisherFolder = " 1 ";
    s.uninstallSettingsOption = "FULLDEL";
    s.cleanItAll = " 1 ";
    s.runAtStartupAllUsers = " 0 ";
    rig.window.ticked = {core::InstallerOption::startMenuShortcut, core::InstallerOption::desktopShortcut,
                         core::InstallerOption::quickLaunchShortcut};
    rig.window.ticked.insert(core::InstallerOption::runAtStartup);
    rig.install();
    // Rewrites the record after the run; it must report no closing problem.
    rig.engine().write_setup_settings();
    ASSERT_TRUE(rig.engine().closingProblems().empty());
    std::vector<std::string> made;
    for (const Shortcut& shortcut : rig.shortcuts.saved) made.push_back(shortcut.path.text());
    // Gives the path the record keeps for each shortcut option.
    const auto left = [&](core::InstallerOption option) { return rig.engine().optionLeft(option); };
    const bool windows7 = std::string(version) == "Windows 7";
    // The shortcuts were saved start menu first, desktop second.
    EXPECT_EQ(left(core::InstallerOption::startMenuShortcut), made[0]);
    EXPECT_EQ(left(core::InstallerOption::desktopShortcut), made[1]);
    // On Windows 7 the quick launch entry is the pinned-taskbar path under roaming app data, not a
    // saved shortcut. On Windows XP it is the third saved shortcut.
    EXPECT_EQ(left(core::InstallerOption::quickLaunchShortcut),
              windows7 ? "C:\\Users\\u\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\User "
                         "Pinned\\TaskBar\\App.lnk"
                       : made[2]);
    // The folder and the first line keep the untrimmed name. Next come "y", as run at startup is
    // ticked, then the quick launch, desktop and start menu paths. After them: publisher, program,
    // uninstall option, clean-it-all " 1 ", an empty line, the all-users flag " 0 " and the
    // install state.
    EXPECT_EQ(rig.files.files[kShared + "\\ App .s\\setupsettings.cfg"],
              " App \r\ny\r\n" + left(core::InstallerOption::quickLaunchShortcut) + "\r\n" +
                  left(core::InstallerOption::desktopShortcut) + "\r\n" +
                  left(core::InstallerOption::startMenuShortcut) +
                  "\r\nAcme\r\napp.exe\r\nFULLDEL\r\n 1 \r\n\r\n 0 \r\ncomplete\r\n");
  }
}

// Without its record the application could not be removed: the record is proven writable before the
// first placement, and where it is not, nothing is placed and nothing registered. An update's earlier
// entry and record stay as they were, even when that record cannot be read: they are not this run's.
TEST_F(FinishingStage, AnUnwritableRecordStopsTheInstallBeforeAnythingIsPlaced) {
  const std::string recordFile = kRecord + "\\setupsettings.cfg";
  struct Case {
    const char* name;
    std::optional<std::string> earlierRecord;  // none: a fresh install
  };
  // A fresh install, and two updates whose earlier record is either whole or cut after its first
  // line.
  const Case cases[] = {{"fresh", std::nullopt},
                        {"update, earlier record whole",
                         "App\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n"
                         "app.exe\r\n\r\n 1 \r\n\r\n 0 \r\n"},
                        {"update, earlier record cut", "App\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::test::scriptedPrompts().reset();
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    Rig rig;
    rig.state.installerSettings.instantInstall = " 1 ";
    rig.list_("files.cfg", "app.exe\r\n");
    rig.list_("uninstallIntro.cfg", "intro");
    rig.payloadFile("app.exe");
    const std::map<std::string, std::string> earlierEntry = {{"InstallLocation", "s:C:\\Apps\\App"},
                                                             {"DisplayVersion", "s:1"}};
    if (c.earlierRecord) {
      rig.registry.keys[kEntry] = earlierEntry;
      rig.files.folders.insert(kRecord);
      rig.files.files[recordFile] = *c.earlierRecord;
      rig.files.files[kRecord + "\\placed.cfg"] = "C:\\Apps\\App\\old.dll\r\n";
    }
    // Makes the copy over the record fail, as the rig's denial text in the expected message shows.
    rig.files.failCopiesTo = {recordFile};  // the new record cannot take the old one's place
    rig.install();
    EXPECT_TRUE(rig.window.stopped);
    ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
    EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
              "App was not installed: its record " + recordFile +
                  " could not be written (Access is denied.). Nothing was placed.");
    EXPECT_FALSE(rig.files.fileExists(test::at("C:\\Apps\\App\\app.exe")));
    EXPECT_TRUE(rig.shortcuts.saved.empty());
    // A fresh install takes back the entry key and the record folder it made.
    if (!c.earlierRecord) {
      EXPECT_FALSE(rig.registry.keyExists(kEntry));
      EXPECT_FALSE(rig.files.folderExists(test::at(kRecord))) << "the record folder this run made goes again";
      continue;
    }
    // An update leaves the entry, the record and the journal exactly as they were, and copies no
    // list (uninstallIntro.cfg) into the record folder.
    EXPECT_EQ(rig.registry.keys[kEntry], earlierEntry) << "the earlier install's entry stays";
    EXPECT_EQ(rig.files.files[recordFile], *c.earlierRecord);
    EXPECT_EQ(rig.files.files[kRecord + "\\placed.cfg"], "C:\\Apps\\App\\old.dll\r\n");
    EXPECT_EQ(rig.files.files.count(kRecord + "\\uninstallIntro.cfg"), 0u);
  }
}

// Same prompt reset. Here runClosingSteps is called after the run, as the end buttons would call
// it.
class ClosingSteps : public FinishingStage {};

// With the rig's settings the value goes into the user Run key, and the machine key stays absent.
TEST_F(ClosingSteps, RunAtStartupWritesTheQuotedProgramForTheChosenUsers) {
  Rig rig;
  rig.state.installerSettings.startupArguments = "-min";
  rig.window.ticked.insert(core::InstallerOption::runAtStartup);
  rig.install();
  rig.engine().runClosingSteps();
  EXPECT_EQ(rig.registry.value(kUserRunKey, "App"), "s:\"C:\\Apps\\App\\app.exe\" -min");
  EXPECT_EQ(rig.registry.keys.count(kMachineRunKey), 0u);
  EXPECT_EQ(rig.files.files.count(kRecord + "\\setupsettings.cfg"), 1u);

  // With run at startup unticked, no Run key is made.
  Rig unticked;
  unticked.install();
  unticked.engine().runClosingSteps();
  EXPECT_EQ(unticked.registry.keys.count(kUserRunKey), 0u);
}

TEST_F(ClosingSteps, TickedSettingsSetsAreAppliedByTheirKind) {
  Rig rig;
  // Each set is caption, kind, required flag, ticked-by-default flag. Import is required though
  // not ticked by default, so its row shows ticked and locked. Off has neither flag, so it stays
  // unticked.
  rig.list_("settingsset\\settings.cfg",
            "Tweaks\r\nREG\r\n 0 \r\n 1 \r\nImport\r\nREGFILE\r\n 1 \r\n 0 \r\nTool\r\nEXE\r\n 0 \r\n 1 \r\n"
            "Lower\r\nexe\r\n 0 \r\n 1 \r\nOff\r\nREG\r\n 0 \r\n 0 \r\n");
  // A group with an empty type only creates its key, and its name and data are ignored.
  rig.list_("settingsset\\0.cfg",
            "HKCU\\Software\\T\r\nString\r\nPath\r\nApplication install location\\bin\r\n"
            "HKCU\\Software\\T\r\nString\r\nRun\r\nApplication executable location\r\n"
            "HKCU\\Software\\T\r\nBinary\r\nBytes\r\n0a 0B\r\n"
            "HKCU\\Software\\T\r\nBinary\r\nNone\r\n\r\n"
            "HKCU\\Software\\T\r\nDword\r\nCount\r\n 7 \r\n"
            "HKCU\\Software\\T\\Empty\r\n\r\nIgnored\r\nIgnored\r\n");
  rig.list_("settingsset\\1.cfg", "tweaks.reg\r\n");
  rig.list_("settingsset\\2.cfg", "tool.exe\r\n");
  rig.list_("settingsset\\3.cfg", "lower.exe\r\n");
  rig.list_("settingsset\\4.cfg", "HKCU\\Software\\Off\r\n\r\n\r\n\r\n");
  rig.install();
  // Shows the rows and stores their ticks in the window; the closing steps read those ticks back.
  rig.engine().show_settings_sets();
  EXPECT_EQ(rig.window.setRows, (std::map<int, std::string>{{0, "Tweaks|ticked"},
                                                            {1, "Import|ticked|locked"},
                                                            {2, "Tool|ticked"},
                                                            {3, "Lower|ticked"},
                                                            {4, "Off|unticked"}}));
  rig.engine().runClosingSteps();
  const std::string key = "HKCU\\Software\\T";
  EXPECT_EQ(rig.registry.value(key, "Path"), "s:C:\\Apps\\App\\bin");
  EXPECT_EQ(rig.registry.value(key, "Run"), "s:\"C:\\Apps\\App\\app.exe\"");
  // The hex text "0a 0B" becomes bytes 0A 0B, and empty data gives an empty binary value. " 7 " is
  // trimmed into dword 7.
  EXPECT_EQ(rig.registry.value(key, "Bytes"), "b:0A0B");
  EXPECT_EQ(rig.registry.value(key, "None"), "b:");
  EXPECT_EQ(rig.registry.value(key, "Count"), "d:7");
  EXPECT_TRUE(rig.registry.keyExists(key + "\\Empty"));
  EXPECT_TRUE(rig.registry.keys[key + "\\Empty"].empty());
  EXPECT_FALSE(rig.registry.keyExists("HKCU\\Software\\Off"));
  // REGFILE runs regedit /s on the set's file and waits, with style 2. EXE opens the program from
  // the settingsset folder. The kind "exe" in lower case applies nothing, though Lower is ticked.
  EXPECT_EQ(rig.processes.log, std::vector<std::string>{"wait 2 \"C:\\Windows\\regedit.exe\" /s \"" +
                                                        std::string(kRoot) + "\\settingsset\\tweaks.reg\""});
  EXPECT_EQ(rig.window.opened, std::vector<std::string>{std::string(kRoot) + "\\settingsset\\tool.exe"});
}

// An empty list shows no row, and the tick the test set for index 0 does not make set 0's groups
// apply.
TEST_F(ClosingSteps, WithoutSettingsSetsNoRowIsShownAndNothingApplied) {
  Rig rig;
  rig.list_("settingsset\\settings.cfg", "");
  rig.list_("settingsset\\0.cfg", "HKCU\\Software\\Never\r\n\r\n\r\n\r\n");
  rig.window.setTicks[0] = true;
  rig.install();
  rig.engine().show_settings_sets();
  rig.engine().runClosingSteps();
  EXPECT_TRUE(rig.window.setRows.empty());
  EXPECT_FALSE(rig.registry.keyExists("HKCU\\Software\\Never"));
}

// The update service's package files, and its ticks on the end page.
void updateServicePackage(Rig& rig, bool enabled) {
  // The updater program and its three-line config.
  rig.list_("zuvo.exe", "MZ zuvo");
  rig.list_("zuvo.cfg", "server\r\nchannel\r\nkey\r\n");
  rig.state.installerSettings.offerUpdateService = "1";
  // The tick at index 5 carries whether the service is wanted; the one at index 6 is always
  // ticked.
  rig.window.setTicks[5] = enabled;
  rig.window.setTicks[6] = true;
}

// Windows 7 gets a scheduled task from an XML file in the package folder. Windows XP gets a
// machine Run value and no file or process.
TEST_F(ClosingSteps, TheUpdateServiceIsATaskOnWindows7AndARunValueBefore) {
  for (const char* version : {"Windows 7", "Windows XP"}) {
    Rig rig;
    rig.windowsVersion = version;
    updateServicePackage(rig, true);
    rig.install();
    rig.engine().runClosingSteps();
    const bool windows7 = std::string(version) == "Windows 7";
    EXPECT_EQ(rig.registry.value(core::kUpdateServiceKey, "DisplayName"), "s:Velmora Global Updater");
    EXPECT_EQ(rig.registry.value(core::kUpdateServiceKey, "DisplayVersion"), "s:0.9b2");
    EXPECT_EQ(rig.files.files[kShared + "\\zuvo.exe"], "MZ zuvo");
    EXPECT_EQ(rig.files.files[kShared + "\\zuvo.exe.manifest"], "<assembly/>");
    // There is no earlier answer, so the fourth line is " 1 " from the tick.
    EXPECT_EQ(rig.files.files[kRecord + "\\zuvo.cfg"], "server\r\nchannel\r\nkey\r\n 1 \r\n");
    const std::string xml = std::string(kRoot) + "\\zuvo.xml";
    if (windows7) {
      EXPECT_EQ(rig.registry.keys.count(kMachineRunKey), 0u);
      ASSERT_EQ(rig.files.files.count(xml), 1u);
      // writeUtf16File starts the file with the byte-order mark FF FE, then '<' widened to two
      // bytes.
      EXPECT_EQ(rig.files.files[xml].substr(0, 4), std::string("\xFF\xFE<\0", 4));
      // The drawn minute is the highest the rig's draw gives: 4 and 8.
      EXPECT_NE(rig.files.files[xml].find(std::string("1\0009\0:\0004\0008\0", 10)), std::string::npos);
      // schtasks runs once and is waited for, with style 0.
      EXPECT_EQ(rig.processes.log,
                std::vector<std::string>{"wait 0 " +
                                         schtasksCommand(*core::Path::from(test::kSystem), *core::Path::from(xml))});
    } else {
      EXPECT_EQ(rig.registry.value(kMachineRunKey, "Velmora Global Updater"), "s:\"" + kShared + "\\zuvo.exe\"");
      EXPECT_EQ(rig.files.files.count(xml), 0u);
      EXPECT_TRUE(rig.processes.log.empty());
    }
  }
}

TEST_F(ClosingSteps, AnUntickedUpdateServiceLeavesNoTrace) {
  // Unticked, the service gets no key, no copy, no record and no process.
  Rig rig;
  updateServicePackage(rig, false);
  rig.install();
  rig.engine().runClosingSteps();
  EXPECT_FALSE(rig.registry.keyExists(core::kUpdateServiceKey));
  EXPECT_EQ(rig.files.files.count(kShared + "\\zuvo.exe"), 0u);
  EXPECT_EQ(rig.files.files.count(kRecord + "\\zuvo.cfg"), 0u);
  EXPECT_TRUE(rig.processes.log.empty());
}

TEST_F(ClosingSteps, AnOlderBuiltInUpdaterCopiesNothingAndASilentUpdateKeepsTheAnswer) {
  Rig rig;
  updateServicePackage(rig, true);
  // The registered "1.0" is newer than the built-in "0.9b2", so neither the program nor the
  // version is replaced.
  rig.registry.keys[core::kUpdateServiceKey] = {{"DisplayVersion", "s:1.0"}};
  rig.state.installerSettings.silentUpdate = " 1 ";
  rig.install();
  // An earlier record whose answer " 0 " a silent update keeps, though the tick says " 1 ". Only
  // its first three lines take the package's.
  rig.files.files[kRecord + "\\zuvo.cfg"] = "old\r\nold\r\nold\r\n 0 \r\n";
  rig.engine().runClosingSteps();
  EXPECT_EQ(rig.registry.value(core::kUpdateServiceKey, "DisplayVersion"), "s:1.0");
  EXPECT_EQ(rig.files.files.count(kShared + "\\zuvo.exe"), 0u);
  EXPECT_EQ(rig.files.files[kRecord + "\\zuvo.cfg"], "server\r\nchannel\r\nkey\r\n 0 \r\n");
}

// Each closing step that fails is told, all in one message at the end, and the record names the
// Run value only when it was written. A task file not written is never handed to schtasks: the
// package's folder may hold one of its own.
TEST_F(ClosingSteps, WhatFailedIsToldInOneMessageAndTheRecordSaysWhatWasDone) {
  struct Case {
    const char* name;
    std::string failingFile;  // a write that fails, as a locked or denied file does
    bool runValueFails;
    std::string registered;  // the record's run-at-startup line
    std::vector<std::string> told;
  };
  const std::string xml = std::string(kRoot) + "\\zuvo.xml";
  const std::string recordFile = kRecord + "\\setupsettings.cfg";
  const std::string runValue = "run at startup: the value App in " + std::string(kUserRunKey) + " was not written";
  const std::string task = "update service: its task file " + xml + " was not written, so no task was made";
  const Case cases[] = {
      {"all done", "", false, "y", {}},
      {"the Run value", "", true, "n", {runValue}},
      {"the task file", xml, false, "y", {task}},
      {"the update record",
       kRecord + "\\zuvo.cfg",
       false,
       "y",
       {"update service: its record " + kRecord + "\\zuvo.cfg was not written"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velmora::test::scriptedPrompts().reset();
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    Rig rig;
    updateServicePackage(rig, true);
    rig.window.ticked.insert(core::InstallerOption::runAtStartup);
    rig.install();
    // The failures are set after the run, so only the closing steps meet them.
    if (!c.failingFile.empty()) rig.files.failWritesTo = {c.failingFile};
    if (c.runValueFails) rig.registry.failWritesTo = {kUserRunKey};
    rig.engine().runClosingSteps();

    EXPECT_EQ(rig.engine().closingProblems(), c.told);
    const auto& shown = velmora::test::scriptedPrompts().messageBoxes();
    ASSERT_EQ(shown.size(), c.told.empty() ? 0u : 1u);
    // Every line follows a line break inside the single message.
    for (const std::string& line : c.told) EXPECT_NE(shown[0].text.find("\r\n" + line), std::string::npos) << line;
    const bool schtasksRan = !rig.processes.log.empty();
    // schtasks runs in every case except the one whose task file was not written.
    EXPECT_EQ(schtasksRan, c.failingFile != xml);
    // Named as it was ticked when the install completed: a value that was not written is simply
    // not found by the uninstaller.
    EXPECT_EQ(core::readSetupRecord(rig.files.files[recordFile]).record.runAtStartupRegistered, "y");
  }
}

// Ticked on the end page, the Run value is named in the record before it is written: where the
// record cannot be rewritten no value is written, and the record stays complete as it was.
TEST_F(ClosingSteps, TheRunValueIsNamedInTheRecordBeforeItIsWritten) {
  const std::string recordFile = kRecord + "\\setupsettings.cfg";
  for (const bool recordBlocked : {false, true}) {
    SCOPED_TRACE(recordBlocked ? "record blocked" : "record written");
    velmora::test::scriptedPrompts().reset();
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    Rig rig;
    rig.install();
    // Unticked during the run, the record first names no Run value.
    EXPECT_EQ(core::readSetupRecord(rig.files.files[recordFile]).record.runAtStartupRegistered, "n");
    rig.window.ticked.insert(core::InstallerOption::runAtStartup);
    // Blocks the copy that would rewrite the record.
    if (recordBlocked) rig.files.failCopiesTo = {recordFile};
    std::string namedWhenWritten;
    // Keeps the record's text as it stands when the Run value is about to be written.
    rig.registry.beforeWrite = [&](const std::string& key) {
      if (key == kUserRunKey) namedWhenWritten = rig.files.files[recordFile];
    };
    rig.engine().runClosingSteps();
    const core::SetupRecord record = core::readSetupRecord(rig.files.files[recordFile]).record;
    EXPECT_EQ(record.installState, "complete");
    if (!recordBlocked) {
      // The record already said "y" before the value was written.
      EXPECT_EQ(core::readSetupRecord(namedWhenWritten).record.runAtStartupRegistered, "y");
      EXPECT_EQ(record.runAtStartupRegistered, "y");
      EXPECT_NE(rig.registry.value(kUserRunKey, "App"), "(none)");
      EXPECT_TRUE(rig.engine().closingProblems().empty());
      continue;
    }
    // The record stays "n" and complete, no string value is written, and one problem names both
    // the value and the record.
    EXPECT_EQ(record.runAtStartupRegistered, "n");
    EXPECT_FALSE(rig.registry.value(kUserRunKey, "App").starts_with("s:"));
    EXPECT_EQ(
        rig.engine().closingProblems(),
        std::vector<std::string>{"run at startup: the value App in " + std::string(kUserRunKey) +
                                 " was not written, as the record " + recordFile + " that names it could not be"});
  }
}

// A record that cannot be completed leaves the journal: the entry stays and leads the uninstaller to
// a record that says the install is incomplete, and to the list of what it placed.
TEST_F(ClosingSteps, ARecordThatCannotBeCompletedLeavesTheJournalAndItsEntry) {
  const std::string recordFile = kRecord + "\\setupsettings.cfg";
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  Rig rig;
  rig.list_("files.cfg", "app.exe\r\n");
  rig.payloadFile("app.exe");
  rig.files.otherVolume = true;
  // The record's copy is refused only once app.exe is about to be placed. The first writes of the
  // record succeed, and only the one that would complete it fails.
  rig.files.beforePlacing = [&](const std::string& target) {
    if (target == "C:\\Apps\\App\\app.exe") rig.files.failCopiesTo = {recordFile};
  };
  rig.install();
  // The entry stays and the file is placed. The record says incomplete, and the journal lists
  // app.exe.
  EXPECT_TRUE(rig.registry.keyExists(kEntry));
  EXPECT_TRUE(rig.files.fileExists(test::at("C:\\Apps\\App\\app.exe")));
  EXPECT_TRUE(core::installIncomplete(core::readSetupRecord(rig.files.files[recordFile]).record));
  EXPECT_NE(rig.files.files[kRecord + "\\placed.cfg"].find("C:\\Apps\\App\\app.exe\r\n"), std::string::npos);
  EXPECT_EQ(rig.window.stage, "Completed with errors");
  EXPECT_EQ(rig.engine().problems(),
            std::vector<std::string>{"uninstall record " + recordFile +
                                     ": not completed (Access is denied.), so App stays registered as an installation "
                                     "that did not complete; its uninstaller removes what was placed"});
}

// The closing steps run once per installation: a call that arrives while they let messages run
// (a press or a countdown tick their message box dispatches) or after they ended finds them run. An
// update service whose record cannot be written tells its line once, in one message; the update task
// and the settings set's program start once.
TEST_F(ClosingSteps, RunOnceWhateverAsksForThemAgain) {
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  const std::string recordFile = kRecord + "\\setupsettings.cfg";
  Rig rig;
  // An earlier install's entry and record, whose record already names a Run value.
  rig.registry.keys[kEntry] = {{"InstallLocation", "s:C:\\Apps\\App"}, {"DisplayVersion", "s:1"}};
  rig.files.folders.insert(kRecord);
  core::SetupRecord earlier;
  earlier.appName = "App";
  earlier.runAtStartupRegistered = "y";
  rig.files.files[recordFile] = core::formatSetupRecord(earlier);
  rig.window.ticked.insert(core::InstallerOption::runAtStartup);
  updateServicePackage(rig, true);
  rig.list_("settingsset\\settings.cfg", "Tool\r\nEXE\r\n 0 \r\n 1 \r\n");
  rig.list_("settingsset\\0.cfg", "tool.exe\r\n");
  rig.install();
  rig.engine().show_settings_sets();
  const std::string updaterRecord = kRecord + "\\zuvo.cfg";
  // Set after the run, so the closing steps meet exactly one failure.
  rig.files.failWritesTo = {updaterRecord};
  int arrivals = 0;
  // On the first pump of messages the steps call runClosingSteps again from inside themselves, and
  // later pumps do nothing. Two more calls follow once they ended.
  rig.window.whileMessagesRun = [&] {
    if (arrivals++ == 0) rig.engine().runClosingSteps();
  };
  rig.engine().runClosingSteps();
  rig.engine().runClosingSteps();

  const std::string told = "update service: its record " + updaterRecord + " was not written";
  // One problem line, one message, one schtasks run, one opened tool and one Run value, despite
  // three calls and a nested one.
  EXPECT_EQ(rig.engine().closingProblems(), std::vector<std::string>{told});
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
  EXPECT_EQ(velmora::test::scriptedPrompts().messageBoxes()[0].text,
            "The installation finished, but some of its last steps could not be done:\r\n\r\n" + told);
  const std::string xml = std::string(kRoot) + "\\zuvo.xml";
  EXPECT_EQ(rig.processes.log, std::vector<std::string>{"wait 0 " + schtasksCommand(*core::Path::from(test::kSystem),
                                                                                    *core::Path::from(xml))});
  EXPECT_EQ(rig.window.opened, std::vector<std::string>{std::string(kRoot) + "\\settingsset\\tool.exe"});
  EXPECT_EQ(rig.registry.value(kUserRunKey, "App"), "s:\"C:\\Apps\\App\\app.exe\"");
}

// The settings sets' registry writes and the regedit start report as the other closing steps do;
// a set's next group is written all the same.
TEST_F(ClosingSteps, SettingsSetWritesAndRegeditThatFailAreTold) {
  velmora::test::scriptedPrompts().answer(core::kAnswerOk);
  Rig rig;
  rig.list_("settingsset\\settings.cfg", "Tweaks\r\nREG\r\n 1 \r\n 1 \r\nImport\r\nREGFILE\r\n 1 \r\n 1 \r\n");
  // HKCU\Locked does not exist and is in failWritesTo, so its creation fails. HKCU\Open exists, so
  // its three value writes fail. HKCU\Written comes after them and is written.
  rig.list_("settingsset\\0.cfg",
            "HKCU\\Locked\r\n\r\n\r\n\r\n"
            "HKCU\\Open\r\nString\r\nS\r\ntext\r\n"
            "HKCU\\Open\r\nBinary\r\nB\r\n0a\r\n"
            "HKCU\\Open\r\nDword\r\nD\r\n 1 \r\n"
            "HKCU\\Written\r\nDword\r\nD\r\n 2 \r\n");
  rig.list_("settingsset\\1.cfg", "tweaks.reg\r\n");
  // Made to exist, so the failures land on value writes rather than on creating the key.
  rig.registry.keys["HKCU\\Open"] = {};
  rig.registry.failWritesTo = {"HKCU\\Locked", "HKCU\\Open"};
  // Makes runAndWait report that regedit did not start.
  rig.processes.startsNothing = true;
  rig.install();
  rig.engine().show_settings_sets();
  rig.engine().runClosingSteps();
  // Problems are listed group by group in list order, then the next set's regedit line.
  EXPECT_EQ(rig.engine().closingProblems(), (std::vector<std::string>{
                                                "settings set Tweaks: the key HKCU\\Locked was not created",
                                                "settings set Tweaks: the value S in HKCU\\Open was not written",
                                                "settings set Tweaks: the value B in HKCU\\Open was not written",
                                                "settings set Tweaks: the value D in HKCU\\Open was not written",
                                                "settings set Import: regedit could not be started for " +
                                                    std::string(kRoot) + "\\settingsset\\tweaks.reg",
                                            }));
  EXPECT_EQ(rig.registry.value("HKCU\\Written", "D"), "d:2");
  ASSERT_EQ(velmora::test::scriptedPrompts().messageBoxes().size(), 1u);
}

// The updater's entry names a version only once its program is copied: a refused copy leaves the
// entry as it was, or makes none, and without any copy of the program no task or Run value is made.
TEST_F(ClosingSteps, AnUpdaterThatCouldNotBeCopiedClaimsNoVersion) {
  for (const bool registeredBefore : {false, true}) {
    SCOPED_TRACE(registeredBefore ? "an older updater registered" : "none registered");
    velmora::test::scriptedPrompts().reset();
    velmora::test::scriptedPrompts().answer(core::kAnswerOk);
    Rig rig;
    updateServicePackage(rig, true);
    if (registeredBefore) {
      rig.registry.keys[core::kUpdateServiceKey] = {{"DisplayVersion", "s:0.5"}};
      rig.files.files[kShared + "\\zuvo.exe"] = "MZ older zuvo";
    }
    // The copy of the updater's program into the shared folder is refused.
    rig.files.failCopiesTo = {kShared + "\\zuvo.exe"};
    rig.install();
    rig.engine().runClosingSteps();
    EXPECT_EQ(rig.engine().closingProblems().front(), "update service: " + kShared +
                                                          "\\zuvo.exe: not copied, so its entry " +
                                                          core::kUpdateServiceKey + " was left as it was");
    // An older entry keeps "0.5", and where there was none no key is made.
    EXPECT_EQ(rig.registry.value(core::kUpdateServiceKey, "DisplayVersion"), registeredBefore ? "s:0.5" : "(no key)");
    // The older copy still serves, and is started as before; with none there is nothing to start.
    EXPECT_EQ(rig.processes.log.empty(), !registeredBefore);
  }
}

}  // namespace
}  // namespace installer
