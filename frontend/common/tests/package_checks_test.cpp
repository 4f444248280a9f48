// The "Package it!" checks over a record: their order, corrections and stops,
// the names a package may have, the texts of both message forms, and which
// archivers the packaging options offer.
#include "frontend/common/package_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "frontend/common/archiver_offer.h"

namespace frontend {
namespace {

using enum PackageItMessage;

// Passes every check with the default Files. The executable is at "C:\P\files\App.exe", the empty
// any-file name skips its check, "<>" is a non-empty install location, and "Setup.EXE" is judged
// in lower case.
PackageItFields validFields() {
  return {.publisherName = "Pellworth Ltd",
          .packageFileName = "Setup.EXE",
          .mainExecutableOption = true,
          .mainExecutable = "App.exe",
          .appVersion = "1.2",
          .anyFileName = "",
          .defaultInstallLocation = "<>",
          .appName = "App",
          .projectFolder = core::Path::from("C:\\P")};
}

// The probe holds this, so the Files must outlive it. Paths match only by their exact text, case
// included.
struct Files {
  std::set<std::string> present = {"C:\\P\\files\\App.exe"};
  FileProbe probe() const {
    return [this](const core::Path& path) { return present.count(path.text()) > 0; };
  }
};

TEST(PackageItChecks, ValidProjectPassesWithoutCorrections) {
  Files files;
  const PackageItOutcome outcome = checkPackageIt(validFields(), files.probe());
  // Nothing needed correcting, so besides no stop, no flag is set.
  EXPECT_FALSE(outcome.stop);
  EXPECT_FALSE(outcome.switchOffMainExecutable || outcome.clearMainExecutableOptions || outcome.anyFileMissing);
}

// Each case breaks one field, and sometimes a field judged later too, so the expected message
// proves the order. Clearing the package name along with the publisher still stops at the
// publisher. Clearing the version along with a bad executable stops at the executable.
TEST(PackageItChecks, FirstFailingFieldStops) {
  struct Case {
    const char* what;
    std::function<void(PackageItFields&)> change;
    PackageItMessage message;
    MainWindowPage page;
    PackageItField field;
    CaretPlace caret;
  } cases[] = {
      {"no publisher", [](auto& f) { f.publisherName.clear(), f.packageFileName.clear(); }, missingPublisher,
       MainWindowPage::general, PackageItField::publisherName, CaretPlace::end},
      {"empty package name", [](auto& f) { f.packageFileName.clear(); }, incorrectPackageName, MainWindowPage::general,
       PackageItField::packageFileName, CaretPlace::end},
      {"only .exe", [](auto& f) { f.packageFileName = ".EXE"; }, incorrectPackageName, MainWindowPage::general,
       PackageItField::packageFileName, CaretPlace::end},
      {"no extension", [](auto& f) { f.packageFileName = "Setup"; }, incorrectPackageName, MainWindowPage::general,
       PackageItField::packageFileName, CaretPlace::end},
      {"blank after .exe", [](auto& f) { f.packageFileName = "Setup.exe "; }, incorrectPackageName,
       MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end},
      {"short name", [](auto& f) { f.packageFileName = "exe"; }, incorrectPackageName, MainWindowPage::general,
       PackageItField::packageFileName, CaretPlace::end},
      {"executable left at .exe", [](auto& f) { f.mainExecutable = ".exe", f.appVersion.clear(); },
       missingExecutableName, MainWindowPage::general, PackageItField::mainExecutable, CaretPlace::start},
      {"executable nowhere", [](auto& f) { f.mainExecutable = "Other.exe", f.appVersion.clear(); }, executableNotFound,
       MainWindowPage::none, PackageItField::none, CaretPlace::none},
      {"no version", [](auto& f) { f.mainExecutableOption = false, f.appVersion.clear(); }, missingVersion,
       MainWindowPage::none, PackageItField::appVersion, CaretPlace::none},
      {"package named as executable", [](auto& f) { f.packageFileName = "App.exe"; }, packageNamedAsExecutable,
       MainWindowPage::general, PackageItField::packageFileName, CaretPlace::end},
      {"no install location", [](auto& f) { f.defaultInstallLocation.clear(); }, missingInstallLocation,
       MainWindowPage::installer, PackageItField::defaultInstallLocation, CaretPlace::none},
  };
  // The probe finds only "C:\P\files\App.exe", so "Other.exe" is found in neither folder.
  Files files;
  for (const Case& c : cases) {
    PackageItFields fields = validFields();
    c.change(fields);
    const PackageItOutcome outcome = checkPackageIt(fields, files.probe());
    // ASSERT ends the test on a missing stop, before the lines below read through it.
    ASSERT_TRUE(outcome.stop) << c.what;
    EXPECT_EQ(outcome.stop->message, c.message) << c.what;
    EXPECT_EQ(outcome.stop->page, c.page) << c.what;
    EXPECT_EQ(outcome.stop->field, c.field) << c.what;
    EXPECT_EQ(outcome.stop->caret, c.caret) << c.what;
  }
}

// An empty executable with the option on is switched off, which also clears its options, and
// "readme.txt" is missing. With every other field valid, no stop follows.
TEST(PackageItChecks, CorrectionsLetTheChecksGoOn) {
  Files files;
  PackageItFields fields = validFields();
  fields.mainExecutable.clear();
  fields.anyFileName = "readme.txt";
  PackageItOutcome outcome = checkPackageIt(fields, files.probe());
  EXPECT_TRUE(outcome.switchOffMainExecutable);
  EXPECT_TRUE(outcome.clearMainExecutableOptions);
  EXPECT_TRUE(outcome.anyFileMissing);
  EXPECT_FALSE(outcome.stop);

  // The cleared executable name no longer counts against the package name.
  fields = validFields();
  // The option found off clears the name, so a package named "App.exe" no longer matches it.
  // switchOffMainExecutable stays false because nothing had to be switched.
  fields.mainExecutableOption = false;
  fields.mainExecutable = fields.packageFileName = "App.exe";
  outcome = checkPackageIt(fields, files.probe());
  EXPECT_FALSE(outcome.switchOffMainExecutable);
  EXPECT_TRUE(outcome.clearMainExecutableOptions);
  EXPECT_FALSE(outcome.stop);

  // The any-file warning comes before a later stop, and not after an earlier one.
  fields = validFields();
  // The missing any-file is flagged, and the later missing location still stops.
  fields.anyFileName = "readme.txt";
  fields.defaultInstallLocation.clear();
  outcome = checkPackageIt(fields, files.probe());
  EXPECT_TRUE(outcome.anyFileMissing);
  EXPECT_EQ(outcome.stop->message, missingInstallLocation);
  // Now the empty version stops before the any-file check runs, so that flag stays false.
  fields.appVersion.clear();
  fields.mainExecutableOption = false;
  outcome = checkPackageIt(fields, files.probe());
  EXPECT_FALSE(outcome.anyFileMissing);
  EXPECT_EQ(outcome.stop->message, missingVersion);
}

TEST(PackageItChecks, ExecutableFoundInEitherPlaceAndNamesCompareWithCase) {
  // The executable is only under "v1.2", which is searched first, and the readme is present.
  Files files{{"C:\\P\\v1.2\\App.exe", "C:\\P\\readme.txt"}};
  PackageItFields fields = validFields();
  fields.anyFileName = "readme.txt";
  // "APP.exe" differs from "App.exe" only in case, which the comparison does not ignore.
  fields.packageFileName = "APP.exe";
  const PackageItOutcome outcome = checkPackageIt(fields, files.probe());
  EXPECT_FALSE(outcome.stop);
  EXPECT_FALSE(outcome.anyFileMissing);
}

// A name that climbs out of the project folder is looked for nowhere: the file it would reach
// outside counts as missing, and the message names the folder it had to be in.
TEST(PackageItChecks, NamesLeavingTheProjectFolderAreNotFound) {
  Files files{{"C:\\Windows\\x.exe", "C:\\outside.txt"}};
  std::set<std::string> probed;
  // Records every path probed, to show that names leaving the folder never reach the probe.
  const FileProbe probe = [&](const core::Path& path) {
    probed.insert(path.text());
    return files.present.count(path.text()) > 0;
  };
  PackageItFields fields = validFields();
  // Both joins under the project folder give nothing, so the executable is not found and the
  // message falls back to naming the folders alone.
  fields.mainExecutable = "..\\..\\Windows\\x.exe";
  fields.anyFileName = "..\\..\\outside.txt";
  PackageItOutcome outcome = checkPackageIt(fields, probe);
  ASSERT_TRUE(outcome.stop);
  EXPECT_EQ(outcome.stop->message, executableNotFound);
  const PackageItText text = packageItText(executableNotFound, fields);
  EXPECT_EQ(text.content, "The specified ..\\..\\Windows\\x.exe was not found on C:\\P\\files or C:\\P\\v1.2");

  // With the option off, the executable is not looked for. The any-file, which also leaves the
  // folder, counts as missing without any probe.
  fields.mainExecutableOption = false;
  outcome = checkPackageIt(fields, probe);
  EXPECT_TRUE(outcome.anyFileMissing);
  EXPECT_TRUE(probed.empty()) << *probed.begin();
}

// Safe names must also pass every later check, so none of them is "App.exe".
TEST(PackageItChecks, UnsafeFinalNamesRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"Setup.exe", true},
      {"setup %version.exe", true},
      {"My App (x64) 1.0.exe", true},
      {"..\\Setup.exe", false},
      {"sub/Setup.exe", false},
      {"C:Setup.exe", false},
      {"Set*up.exe", false},
      {"Set?up.exe", false},
      {"a\"b.exe", false},
      {"a<b.exe", false},
      {"a>b.exe", false},
      {"a|b.exe", false},
      {"100%.exe", true},
      {"a^b.exe", true},
      {"Tom & Jerry Setup.exe", true},
      {"Setup 100%.exe", true},
      {"a\x7f.exe", false},
      {"a\tb.exe", false},
      {"a\rb.exe", false},
      {"package.exe", false},
      {"Package2.EXE", false},
      {"package3.exe", true},
      {"CON.exe", false},
      {"nul.exe", false},
      {"com1.exe", false},
      {"console.exe", true},
  };
  Files files;
  for (const Case& c : cases) {
    PackageItFields fields = validFields();
    // Each name replaces the package name in otherwise valid fields; an unsafe one must stop at
    // the package name field.
    fields.packageFileName = c.name;
    const PackageItOutcome outcome = checkPackageIt(fields, files.probe());
    if (c.safe) {
      EXPECT_FALSE(outcome.stop) << c.name;
    } else {
      ASSERT_TRUE(outcome.stop) << c.name;
      EXPECT_EQ(outcome.stop->message, unsafePackageName) << c.name;
      EXPECT_EQ(outcome.stop->field, PackageItField::packageFileName) << c.name;
    }
  }
  // The version goes into the name before it is judged.
  PackageItFields fields = validFields();
  fields.packageFileName = "setup %version.exe";
  fields.appVersion = "1|2";
  // unsafePackageName is the first stop here, because the safety check comes before the executable
  // search.
  EXPECT_EQ(checkPackageIt(fields, files.probe()).stop->message, unsafePackageName);
}

// What the installer's start-up check refuses is named as the author knows it, on the page and
// at the field where it is mended.
TEST(PackageItChecks, WhatTheInstallerWouldRefuseIsNamedAtItsField) {
  // Each field text must equal the core constant of its row, such as "install location" for
  // kInstallLocationField. Otherwise the entry falls back to no page, no field and the kNotInside
  // reason.
  struct Case {
    core::RefusedEntry refused;
    MainWindowPage page;
    PackageItField field;
    const char* instruction;
    std::string contentStart;
  } cases[] = {
      {{"publisherName", "A/B Software"},
       MainWindowPage::general,
       PackageItField::publisherName,
       "Incorrect publisher name",
       "The publisher name \"A/B Software\" cannot be a file or folder name"},
      {{"appName", "Foo "},
       MainWindowPage::general,
       PackageItField::appName,
       "Incorrect application name",
       "The application name \"Foo \" cannot name the application"},
      {{"mainExecutable", "..\\App.exe"},
       MainWindowPage::general,
       PackageItField::mainExecutable,
       "Incorrect main executable",
       "The main executable \"..\\App.exe\" cannot be"},
      {{"anyFileName", "nul.txt"},
       MainWindowPage::uninstaller,
       PackageItField::anyFileName,
       "Incorrect any-file name",
       "The any-file name \"nul.txt\""},
      {{"install location", "C:\\Windows\\MyApp", core::InstallFolderFault::protectedPlace},
       MainWindowPage::installer,
       PackageItField::installLocationAsTyped,
       "Incorrect default install location",
       "The default install location \"C:\\Windows\\MyApp\" cannot be used: it is a drive root or a folder that "
       "Windows"},
      {{"install location", "C:\\ProgramData\\Velmora\\Victim App.s", core::InstallFolderFault::recordFolder},
       MainWindowPage::installer,
       PackageItField::installLocationAsTyped,
       "Incorrect default install location",
       "The default install location \"C:\\ProgramData\\Velmora\\Victim App.s\" cannot be used: it lies in the "
       "folder that holds the installed applications' records"},
      {{"appdatalocations.cfg", "ROAMING\\"},
       MainWindowPage::uninstaller,
       PackageItField::appDataLocations,
       "Incorrect application-data location",
       "The application-data location \"ROAMING\\\" does not name a folder below ALL\\, LOCAL\\ or ROAMING\\"},
      {{"packages.cfg", "C:\\Windows\\MyPack"},
       MainWindowPage::installer,
       PackageItField::none,
       "Incorrect pack",
       "The pack \"C:\\Windows\\MyPack\" is a name or a place the installer may not use"},
      {{"packages.cfg", "C:\\apps\\" + std::string(250, 'p'), core::InstallFolderFault::tooLong},
       MainWindowPage::installer,
       PackageItField::none,
       "Incorrect pack location",
       "The pack location \"C:\\apps\\" + std::string(250, 'p') +
           "\" cannot be used: its path is too long for the files to be installed in it to be removed again, so "
           "the installer would refuse the package. Choose a shorter path."},
      {{"appdatalocations.cfg", "ALL\\Velmora", core::InstallFolderFault::recordFolder},
       MainWindowPage::uninstaller,
       PackageItField::appDataLocations,
       "Incorrect application-data location",
       "The application-data location \"ALL\\Velmora\" cannot be used: it lies in the folder that holds the "
       "installed applications' records"},
      {{"appdatalocations.cfg", "ROAMING\\Microsoft", core::InstallFolderFault::protectedPlace},
       MainWindowPage::uninstaller,
       PackageItField::appDataLocations,
       "Incorrect application-data location",
       "The application-data location \"ROAMING\\Microsoft\" cannot be used: it is a drive root or a folder that "
       "Windows or its users need"},
      {{"shortcut", "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Long.lnk",
        core::InstallFolderFault::tooLong},
       MainWindowPage::general,
       PackageItField::appName,
       "Incorrect shortcut",
       "The shortcut \"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Long.lnk\" has a path too long "
       "for it to be removed again"},
      {{"msi.cfg", "..\\x.msi"},
       MainWindowPage::none,
       PackageItField::none,
       "Incorrect MSI package",
       "The MSI package \"..\\x.msi\" does not name a file or folder inside the package"},
      {{"settingsset\\0.cfg", "..\\x.reg"},
       MainWindowPage::none,
       PackageItField::none,
       "Incorrect entry of settingsset\\0.cfg",
       "The entry of settingsset\\0.cfg \"..\\x.reg\" does not name a file or folder inside the package"},
  };
  // Each case goes through both refusedEntryStop and refusedEntryText, and the stop must carry the
  // entry unchanged.
  for (const Case& c : cases) {
    const PackageItStop stop = refusedEntryStop(c.refused);
    EXPECT_EQ(stop.message, refusedEntry) << c.refused.field;
    EXPECT_EQ(stop.page, c.page) << c.refused.field;
    EXPECT_EQ(stop.field, c.field) << c.refused.field;
    ASSERT_TRUE(stop.refused) << c.refused.field;
    EXPECT_EQ(stop.refused->entry, c.refused.entry) << c.refused.field;
    const PackageItText text = refusedEntryText(c.refused);
    EXPECT_EQ(text.mainInstruction, c.instruction) << c.refused.field;
    // Only the start of the content is fixed for each case. The shared refusal phrase is asked of
    // every case, and both message forms must agree.
    EXPECT_TRUE(text.content.starts_with(c.contentStart)) << text.content;
    EXPECT_NE(text.content.find("so the installer would refuse the package"), std::string::npos) << text.content;
    EXPECT_EQ(text.messageBoxText, text.content) << c.refused.field;
  }
}

TEST(PackageItChecks, TextsOfBothMessageForms) {
  PackageItFields fields = validFields();
  // With valid fields, the not-found content names full file paths, files first, while the message
  // box names only the one in "files".
  const PackageItText notFound = packageItText(executableNotFound, fields);
  EXPECT_EQ(notFound.mainInstruction, "Main executable not found!");
  EXPECT_EQ(notFound.content, "The specified App.exe was not found on C:\\P\\files\\App.exe or C:\\P\\v1.2\\App.exe");
  EXPECT_EQ(notFound.messageBoxText, "The specified App.exe was not found on C:\\P\\files\\App.exe.");
  EXPECT_FALSE(notFound.warningIcon);

  // The message box puts the instruction in front of the content, and this message carries the
  // warning icon.
  const PackageItText location = packageItText(missingInstallLocation, fields);
  EXPECT_EQ(location.content, "You must define a default install path for App.");
  EXPECT_EQ(location.messageBoxText,
            "Default install path not defined! You must define a default install path for App.");
  EXPECT_TRUE(location.warningIcon);

  // The any-file text does not name the file, only that its field was emptied.
  const PackageItText anyFile = packageItText(anyFileNotFound, fields);
  EXPECT_EQ(anyFile.mainInstruction, "Uninstaller executable not found!");
  EXPECT_EQ(anyFile.messageBoxText, "No uninstall executable was found. The field content was removed.");

  const PackageItText publisher = packageItText(missingPublisher, fields);
  EXPECT_EQ(publisher.content, "You must name an author/publisher!");
  // For a message built with the same text, both forms are one string.
  EXPECT_EQ(publisher.messageBoxText, publisher.content);
}

TEST(PackageItChecks, TaskDialogsOnVistaAndSevenOnly) {
  EXPECT_TRUE(warnsWithTaskDialog("Windows Vista"));
  EXPECT_TRUE(warnsWithTaskDialog("Windows 7"));
  // Other versions, made-up names and the empty name all get message boxes.
  for (const char* name : {"Windows XP", "Windows 2000", "", "Windows old"}) EXPECT_FALSE(warnsWithTaskDialog(name));
}

TEST(PackageBuild, WinrarRouteNeedsItsModuleAndSaysWhatBuildsInstead) {
  struct Case {
    const char* archiverKind;
    bool winrarModule;
    bool sevenZipChoosable;
    std::optional<PackageItMessage> refusal;
  } cases[] = {
      {"winrar", false, true, winrarModuleMissing},
      {"winrar", false, false, sevenZipMissing},  // WinRAR alone: no choice in the dialog helps
      {"winrar", true, false, std::nullopt},
      {"7zip", false, true, std::nullopt},
      {"7zip", false, false, std::nullopt},
  };
  // Only the WinRAR route with its module missing is refused, and which message it gets depends on
  // whether 7-Zip can be chosen. A present module, or the 7-Zip route, is never refused.
  for (const Case& c : cases)
    EXPECT_EQ(packageBuildRefusal(c.archiverKind, c.winrarModule, c.sevenZipChoosable), c.refusal)
        << c.archiverKind << " " << c.winrarModule << " " << c.sevenZipChoosable;
  // Empty fields are enough, since neither text uses them.
  const PackageItText text = packageItText(sevenZipMissing, {});
  EXPECT_NE(text.messageBoxText.find("Install 7-zip, or restore the 7z folder of Velmora"), std::string::npos);
  // When 7-Zip can be chosen, the content only asks for it to be chosen and never says "Install".
  EXPECT_EQ(packageItText(winrarModuleMissing, {}).content.find("Install"), std::string::npos);
}

TEST(ArchiverOffer, WhatIsOnTheMachineDecides) {
  using enum ArchiverSelection;
  // The front end's own 7-Zip counts like an installed one, but on its own it selects 7-Zip over
  // the stored choice. The stored choice stays only while both archivers are enabled, and none is
  // set only when nothing is present.
  struct Case {
    ArchiverPresence presence;
    bool winrarEnabled, sevenZipEnabled;
    ArchiverSelection selection;
    bool none;
  } cases[] = {
      {{.ownSevenZip = true}, false, true, sevenZip, false},
      {{.ownSevenZip = true, .winrar = true}, true, true, stored, false},
      {{.winrar = true}, true, false, winrar, false},
      {{.winrar = true, .sevenZip = true}, true, true, stored, false},
      {{.sevenZip = true}, false, true, sevenZip, false},
      {{}, false, false, stored, true},
  };
  for (const Case& c : cases) {
    // All four parts of the offer are compared for each presence.
    const ArchiverOffer offer = archiverOfferFor(c.presence);
    EXPECT_EQ(offer.winrarEnabled, c.winrarEnabled);
    EXPECT_EQ(offer.sevenZipEnabled, c.sevenZipEnabled);
    EXPECT_EQ(offer.selection, c.selection);
    EXPECT_EQ(offer.none, c.none);
  }
}

}  // namespace
}  // namespace frontend
