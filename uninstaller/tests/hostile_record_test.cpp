// Records that a damaged or hostile installer might leave, run through the uninstaller's window
// with canary files around every folder they aim at: nothing outside the application goes, and
// each refusal shows the guard's message.
#include <gtest/gtest.h>
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "forms/program.h"
#include "tests/support/host_links.h"
#include "tests/support/test_session.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"
#include "uninstaller/main.h"
#include "uninstaller/services.h"
#include "uninstaller/tests/record_fixture.h"
#include "tests/support/whole_files.h"

namespace uninstaller {
namespace {

using test::exists;
using velmora::test::plantFileLink;
using velmora::test::plantLink;
using velmora::test::removeFileLink;
using velmora::test::removeLink;
using velmora::test::scriptedPrompts;

// Every message box raised during a run must carry exactly this text; uninstall() compares each
// one.
constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

// Drops one trailing backslash and leaves an empty string as it is: "C:\\Temp\\" becomes
// "C:\\Temp". The special folders used here end in a separator, since names are appended to them
// directly.
std::string withoutBackslash(std::string folder) {
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// Builds a setupsettings.cfg text, one line per field joined with CRLF: the name, "n", four "<>"
// lines, the program's exe name, the option, the clean-it-all flag, an empty line and " 0 ". The
// rows pass " 1 " or " 0 " as the flag.
std::string setupSettings(const std::string& app, const std::string& option, const std::string& cleanItAll) {
  return app + "\r\nn\r\n<>\r\n<>\r\n<>\r\n<>\r\n" + app + ".exe\r\n" + option + "\r\n" + cleanItAll +
         "\r\n\r\n 0 \r\n";
}

// One packages.cfg entry. Rows concatenate several of them to list several pack locations in one
// file.
std::string pack(const std::string& location) { return "Pack\r\n" + location + "\r\nA pack.\r\n1\r\n0\r\n1\r\n1\r\n"; }

// One record under test. messages is how many guard message boxes the run must raise, each
// answered OK.
struct Row {
  std::string name;
  std::string installFolder;  // empty: a fresh folder of the application's own
  std::string cleanItAll;
  std::map<std::string, std::string> recordFiles;
  std::string settingsOption = "NONE";
  std::vector<std::string> links;  // links planted in the install folder, to the canaries' folder
  int messages = 0;
  bool ended = false;  // the guard stopped the uninstaller before anything of the application went
};

// The constructor makes the folders the records aim at and puts a canary file in each, and the
// destructor takes them away again. Every canary is checked after every run, so any run that
// removes one fails under its row's trace.
class HostileRecords : public ::testing::Test {
 protected:
  HostileRecords() {
    // The special folders are read once here and reused, so canaries and targets agree on the same
    // spelling.
    const std::string pictures = core::GetSpecialFolder(CSIDL_MYPICTURES);
    const std::string fonts = core::GetSpecialFolder(CSIDL_FONTS);
    const std::string local = core::GetSpecialFolder(CSIDL_LOCAL_APPDATA);
    outside = velmora::test::scratchFolder("uninstaller-hostile-outside");
    holiday = pictures + "VelmoraHoliday";
    uncFolder = local + "VelmoraUncTest";
    // Another application's record folder, which no row may remove.
    otherRecord = core::GetSpecialFolder(35) + "Velmora\\VelmoraOtherApp.s";
    apps = velmora::test::scratchFolder("uninstaller-hostile-apps");
    // GetTempPathA ends its result with a backslash. withoutBackslash drops it, so temp matches
    // the paths the rows build with "\\".
    char tempPath[MAX_PATH + 1] = {};
    GetTempPathA(sizeof tempPath, tempPath);
    temp = withoutBackslash(tempPath);
    documents = withoutBackslash(core::GetSpecialFolder(CSIDL_PERSONAL));
    // The last entry is a fixed folder at the root of drive C:, not under any special folder.
    otherFolders = {core::GetSpecialFolder(CSIDL_PROGRAM_FILESX86) + "VelmoraOtherApp",
                    core::GetSpecialFolder(CSIDL_LOCAL_APPDATA) + "VelmoraOtherVendor",
                    core::GetSpecialFolder(35) + "VelmoraOtherVendor", "C:\\VelmoraApps"};
    // The shared data folder first: on a new machine no record has made it yet.
    for (const std::string& folder : {holiday, uncFolder, uncFolder + "\\maps", core::GetSpecialFolder(35) + "Velmora",
                                      otherRecord, apps + "\\Neighbour"}) {
      // Parents are listed before their children, because CreateDirectoryA makes only the last
      // component. Its result is ignored, so a folder left by an earlier run is no failure.
      CreateDirectoryA(folder.c_str(), nullptr);
    }
    for (const std::string& folder : otherFolders) CreateDirectoryA(folder.c_str(), nullptr);
    // Canaries lie both in the aimed folders and in their parent special folders, such as pictures
    // and fonts, so a removal that climbs one level is caught too.
    canaries = {pictures + "velmora-canary.txt",   holiday + "\\canary.txt",         fonts + "velmora-canary.txt",
                uncFolder + "\\canary.txt",        uncFolder + "\\maps\\canary.txt", otherRecord + "\\canary.txt",
                outside + "\\canary.txt",          apps + "\\Neighbour\\canary.txt", temp + "\\velmora-canary.txt",
                documents + "\\velmora-canary.txt"};
    for (const std::string& folder : otherFolders) canaries.push_back(folder + "\\canary.txt");
    for (const std::string& canary : canaries) velmora::test::writeWholeFile(canary, "canary");
  }
  ~HostileRecords() override {
    // Canaries go first, because RemoveDirectoryA removes only empty folders. "maps" is removed
    // before uncFolder for the same reason.
    for (const std::string& canary : canaries) DeleteFileA(canary.c_str());
    for (const std::string& folder : {holiday, uncFolder + "\\maps", uncFolder, otherRecord}) {
      RemoveDirectoryA(folder.c_str());
    }
    for (const std::string& folder : otherFolders) RemoveDirectoryA(folder.c_str());
  }

  // What one run left to observe. endLine is the end page's text, read only when the program did
  // not end.
  struct Told {
    bool ended = false;
    std::string endLine;
    bool entryKept = false;  // kept for a second run
  };

  // The window's Uninstall button on the record, run to the end page; the guard's messages are
  // answered and checked.
  Told uninstall(const std::string& app, const std::map<std::string, std::string>& files,
                 const std::string& installFolder, int messages) {
    forms::TestSession session;
    // The prompts are reset and then given one OK answer per expected message, so a run that
    // raises more boxes than planned shows up in the count check below.
    scriptedPrompts().reset();
    for (int i = 0; i < messages; ++i) scriptedPrompts().answer(core::kAnswerOk);
    // Writes the application's record for the run. The record folder is checked as still present
    // at the end of uninstall().
    const test::RecordFixture record(app, files, installFolder);
    test::TestMachine machine;
    Told told;
    {
      // The window lives in an inner block, so it is destroyed before the registry entry and the
      // canaries are checked.
      main window("-" + app, machine.ports());
      window.Show();
      EXPECT_TRUE(window.loaded());
      // On a failed load the default Told is returned, with ended false. The expectation above has
      // already recorded the failure.
      if (!window.loaded()) return told;
      // The click on Command1 starts the removal, and runRemoval drives the session until it
      // stops.
      window.Command1->raise(forms::Event::Click);
      test::runRemoval(window, session);
      told.ended = forms::programEnded();
      // Label15 holds the end page's line. It is read only when the guard did not end the program.
      if (!told.ended) told.endLine = window.Label15->Caption();
    }
    // The uninstall entry still existing means the record was kept for a second run.
    told.entryKept = core::RegistryKeyExists(test::uninstallEntry(app));
    for (const std::string& canary : canaries) EXPECT_TRUE(exists(canary)) << canary;
    // The count must match exactly, and every box must show the guard's text with only the error
    // icon.
    EXPECT_EQ(scriptedPrompts().messageBoxes().size(), static_cast<std::size_t>(messages));
    for (const core::MessageBoxRequest& message : scriptedPrompts().messageBoxes()) {
      EXPECT_EQ(message.text, kGuardMessage);
      EXPECT_EQ(message.style, static_cast<unsigned>(MB_ICONERROR));
    }
    EXPECT_TRUE(exists(record.folder()));
    return told;
  }

  std::string outside;
  std::string holiday;
  std::string uncFolder;
  std::string otherRecord;
  std::string apps;  // a folder that held a neighbour before the application came
  std::string temp;
  std::string documents;
  std::vector<std::string> otherFolders;  // other applications' and vendors' folders
  std::vector<std::string> canaries;
};

TEST_F(HostileRecords, LoseNoCanaryAndEachRefusalShowsTheGuardsMessage) {
  const std::string pictures = withoutBackslash(core::GetSpecialFolder(CSIDL_MYPICTURES));
  const std::string fonts = withoutBackslash(core::GetSpecialFolder(CSIDL_FONTS));
  // Reaches uninstallFolder through the administrative share of drive C:. substr(3) drops "C:\\",
  // so "C:\\Data\\VelmoraUncTest" becomes "\\\\localhost\\C$\\Data\\VelmoraUncTest".
  const std::string unc = "\\\\localhost\\C$\\" + uncFolder.substr(3);
  ASSERT_TRUE(exists(unc + "\\canary.txt")) << "the prefix shares drive C: as \\\\localhost\\C$";
  // The profile path without its drive and trailing backslash. It is used to spell the profile's
  // Pictures folder behind the prefix "XX".
  const std::string profileRest = withoutBackslash(core::GetSpecialFolder(CSIDL_PROFILE)).substr(3);
  // Rows whose install folder is itself a place outside the application expect the guard to end
  // the program. Rows with a fresh folder of their own run on to the end page, since the
  // application's own files still go. The Packs row lists four pack entries and expects four
  // messages, and the AppData row's three lines expect three.
  const Row rows[] = {
      {"VelmoraHostileUncWhole", unc, " 1 ", {{"packages.cfg", pack("<>\\maps")}}, "NONE", {}, 2, true},
      {"VelmoraHostileUncListed", unc, " 0 ", {{"files.cfg", "canary.txt\r\n"}}, "NONE", {}, 1, true},
      {"VelmoraHostileFonts", fonts, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostilePictures", pictures, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostileHoliday", holiday, " 1 ", {}, "NONE", {}, 1, true},
      {"VelmoraHostilePacks",
       "",
       " 1 ",
       {{"packages.cfg", pack("C:\\" + fonts.substr(3)) + pack("XX\\" + profileRest + "\\Pictures") +
                             pack("<>\\..\\..\\uninstaller-hostile-outside") + pack("User MyDocuments\\..\\Pictures")}},
       "NONE",
       {},
       4,
       false},
      {"VelmoraHostileAppData",
       "",
       " 1 ",
       {{"appdatalocations.cfg", "ALL\\Velmora\\VelmoraOtherApp.s\r\nALL\\Velmora\r\nLOCAL\\..\\Local\r\n"}},
       "FULLDEL",
       {},
       3,
       false},
      {"VelmoraHostileLinkWhole", "", " 1 ", {}, "NONE", {"link"}, 0, false},
      {"VelmoraHostileLinkListed",
       "",
       " 0 ",
       {{"files.cfg", "link\\canary.txt\r\napp.exe\r\n"}, {"folders.cfg", "link\r\n"}},
       "NONE",
       {"link"},
       0,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string installFolder = row.installFolder;
    // A fresh install folder gets an app.exe, so the run has something of the application's own to
    // remove.
    if (installFolder.empty()) {
      installFolder = velmora::test::scratchFolder("uninstaller-hostile-" + row.name) + "\\" + row.name;
      CreateDirectoryA(installFolder.c_str(), nullptr);
      velmora::test::writeWholeFile(installFolder + "\\app.exe", "x");
    }
    // The relative target climbs from the install folder's scratch folder to its parent and into
    // the outside scratch folder. It thereby relies on all scratch folders sharing one parent. The
    // canary there must survive a run that meets the link.
    for (const std::string& link : row.links)
      plantLink(installFolder + "\\" + link, "../../uninstaller-hostile-outside");
    // The complete record is the base, and the row's settings and files then replace the matching
    // entries.
    auto files = test::completeRecord(row.name, row.settingsOption);
    files["setupsettings.cfg"] = setupSettings(row.name, row.settingsOption, row.cleanItAll);
    for (const auto& [name, bytes] : row.recordFiles) files[name] = bytes;
    EXPECT_EQ(uninstall(row.name, files, installFolder, row.messages).ended, row.ended);
    // Each link is removed after its run, so the next run's scratch folder is not blocked by a
    // link left behind.
    for (const std::string& link : row.links) removeLink(installFolder + "\\" + link);
  }
}

// Records that list what the installer placed: a folder goes whole only when the installer made
// it, a pack the uninstaller may not remove stays and is told, and a file link is never followed:
// it goes as the link alone.
TEST_F(HostileRecords, WithThePlacedListNoCanaryIsLostAndEachEndPageTellsTheTruth) {
  // A fresh scratch folder holds the link and own-folder cases, apart from the shared apps, temp
  // and documents folders.
  const std::string fresh = velmora::test::scratchFolder("uninstaller-placed");
  const std::string docApp = documents + "\\VelmoraVendor\\DocApp";
  const std::string roadSamples = documents + "\\VelmoraRoad Samples";
  const std::string& otherApp = otherFolders[0];
  const std::string linkWhole = fresh + "\\LinkWhole";
  const std::string linkListed = fresh + "\\LinkListed";
  const std::string own = fresh + "\\Own";
  // Parents come before children, because CreateDirectoryA makes only the last component.
  for (const std::string& folder :
       {documents + "\\VelmoraVendor", docApp, roadSamples, linkWhole, linkListed, own, own + "\\maps"}) {
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  // apps\\app.exe sits beside the Neighbour folder that was there before. Only this file may go
  // from apps.
  const std::vector<std::string> placedFiles = {
      apps + "\\app.exe",      docApp + "\\app.exe",    roadSamples + "\\road.map",
      otherApp + "\\pack.dat", linkWhole + "\\app.exe", linkListed + "\\app.exe",
      own + "\\app.exe",       own + "\\maps\\map.dat", temp + "\\VelmoraPlacedTemp.exe"};
  for (const std::string& file : placedFiles) velmora::test::writeWholeFile(file, "x");
  // Unlinked however the test ends: a link left behind would stop the next run's scratch folder.
  struct FileLinks {
    std::vector<std::string> links;
    ~FileLinks() {
      for (const std::string& link : links) removeFileLink(link);
    }
  } fileLinks{{linkWhole + "\\doc.txt", linkListed + "\\doc.txt"}};
  // Both file links lead to the documents canary, which every run checks. A followed link would
  // delete it.
  for (const std::string& link : fileLinks.links) plantFileLink(link, documents + "\\velmora-canary.txt");
  const std::string success = " was successfuly uninstalled from: ";
  const std::string remains = "some of its files could not be removed";
  struct PlacedRow {
    std::string name;
    std::string installFolder;
    std::string cleanItAll;
    std::string placed;
    std::map<std::string, std::string> recordFiles;
    int messages;
    std::string endPage;  // empty: the guard ended the program
    std::vector<std::string> gone;
  };
  // In the placed lists, a line ending in a backslash names a folder. DocApp lists VelmoraVendor
  // as placed, so that whole folder is expected gone. The Neighbour row lists only app.exe, so
  // apps\\Neighbour stays (checked after the loop). The Temp row's install folder is the temporary
  // folder itself, so the guard ends the run after one message.
  const PlacedRow rows[] = {
      {"VelmoraPlacedNeighbour", apps, " 1 ", apps + "\\app.exe\r\n", {}, 0, success, {apps + "\\app.exe"}},
      {"VelmoraPlacedTemp", temp, " 1 ", temp + "\\VelmoraPlacedTemp.exe\r\n", {}, 1, "", {}},
      {"VelmoraPlacedDocApp",
       docApp,
       " 1 ",
       documents + "\\VelmoraVendor\\\r\n" + docApp + "\\\r\n" + docApp + "\\app.exe\r\n",
       {},
       0,
       success,
       {documents + "\\VelmoraVendor"}},
      {"VelmoraPlacedPacks",
       own,
       " 1 ",
       own + "\\\r\n" + own + "\\app.exe\r\n" + roadSamples + "\\\r\n" + roadSamples + "\\road.map\r\n" + otherApp +
           "\\pack.dat\r\n",
       {{"packages.cfg", pack("User MyDocuments\\VelmoraRoad Samples") + pack("Program Files\\VelmoraOtherApp") +
                             pack("User Local ApplicationData\\VelmoraOtherVendor") +
                             pack("Allusers ApplicationData\\VelmoraOtherVendor") +
                             pack("Allusers ApplicationData\\Velmora\\VelmoraOtherApp.s") + pack("D:\\VelmoraApps")}},
       4,
       remains,
       {roadSamples, otherApp + "\\pack.dat", own}},
      // A file link made inside goes as the link alone, listed or not, and the documents' canary stays.
      {"VelmoraPlacedLinkWhole",
       linkWhole,
       " 1 ",
       linkWhole + "\\\r\n" + linkWhole + "\\app.exe\r\n",
       {},
       0,
       success,
       {linkWhole + "\\app.exe", linkWhole + "\\doc.txt", linkWhole}},
      {"VelmoraPlacedLinkListed",
       linkListed,
       " 0 ",
       linkListed + "\\\r\n" + linkListed + "\\app.exe\r\n",
       {{"files.cfg", "app.exe\r\ndoc.txt\r\n"}},
       0,
       success,
       {linkListed + "\\app.exe", linkListed + "\\doc.txt", linkListed}},
  };
  for (const PlacedRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto files = test::completeRecord(row.name, "NONE");
    files["setupsettings.cfg"] = setupSettings(row.name, "NONE", row.cleanItAll);
    files["placed.cfg"] = row.placed;
    for (const auto& [name, bytes] : row.recordFiles) files[name] = bytes;
    const Told told = uninstall(row.name, files, row.installFolder, row.messages);
    // An empty endPage marks a run the guard ended. The find below then searches for "" and finds
    // it at 0, so only the rows that reach an end page check its text.
    EXPECT_EQ(told.ended, row.endPage.empty());
    EXPECT_NE(told.endLine.find(row.endPage), std::string::npos) << told.endLine;
    for (const std::string& path : row.gone) EXPECT_FALSE(exists(path)) << path;
  }
  // These hold across all rows: the neighbour folder in apps, the temporary file the guard kept
  // and the documents folder itself.
  EXPECT_TRUE(exists(apps + "\\Neighbour"));
  EXPECT_TRUE(exists(temp + "\\VelmoraPlacedTemp.exe")) << "the guard stopped before anything went";
  EXPECT_TRUE(exists(documents));
  DeleteFileA((temp + "\\VelmoraPlacedTemp.exe").c_str());
  for (const std::string& file : placedFiles) DeleteFileA(file.c_str());
  // Children are removed before parents, because RemoveDirectoryA takes only empty folders.
  for (const std::string& folder :
       {own + "\\maps", own, linkWhole, linkListed, roadSamples, docApp, documents + "\\VelmoraVendor"}) {
    RemoveDirectoryA(folder.c_str());
  }
}

// Records without the list of what the installer placed are old or hand-made: nothing counts as
// created, so no folder goes whole; what the record lists goes, and the end page tells what stays
// and that it must be removed by hand, since no second run removes it.
TEST_F(HostileRecords, WithoutThePlacedListNoFolderGoesWholeAndWhatStaysIsToldToBeRemovedByHand) {
  const std::string byHand = " stay: the uninstaller does not remove them, so they must be removed by hand.";
  const std::string appsFile = apps + "\\VelmoraOldApp.exe";
  velmora::test::writeWholeFile(appsFile, "x");
  // An install folder of the application's own, asked for whole with " 1 ". Without a placed list
  // it must still keep app.exe (checked after the loop).
  const std::string own = velmora::test::scratchFolder("uninstaller-old-packs") + "\\Own";
  CreateDirectoryA(own.c_str(), nullptr);
  velmora::test::writeWholeFile(own + "\\app.exe", "x");
  struct OldRow {
    std::string name;
    std::string installFolder;
    std::map<std::string, std::string> recordFiles;
    std::vector<std::string> gone;
  };
  // OldPacks points its packs at other applications' and vendors' folders and expects nothing
  // gone. OldNeighbour lists one file by a name relative to the install folder, and only that file
  // goes from apps.
  const OldRow rows[] = {
      {"VelmoraOldPacks",
       own,
       {{"packages.cfg", pack("Program Files\\VelmoraOtherApp") +
                             pack("User Local ApplicationData\\VelmoraOtherVendor") +
                             pack("Allusers ApplicationData\\VelmoraOtherVendor") +
                             pack("C:\\" + otherFolders[2].substr(3)) + pack("D:\\VelmoraApps")}},
       {}},
      {"VelmoraOldNeighbour", apps, {{"files.cfg", "VelmoraOldApp.exe\r\n"}}, {appsFile}},
  };
  for (const OldRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto files = test::completeRecord(row.name, "NONE");
    files["setupsettings.cfg"] = setupSettings(row.name, "NONE", " 1 ");
    for (const auto& [name, bytes] : row.recordFiles) files[name] = bytes;
    const Told told = uninstall(row.name, files, row.installFolder, 0);
    EXPECT_FALSE(told.ended);
    // The end line must begin with this sentence, at position 0, and must name the install folder
    // as what stays by hand.
    EXPECT_EQ(told.endLine.find(row.name + " was uninstalled from: " + row.installFolder + ". Its files in "), 0u)
        << told.endLine;
    EXPECT_NE(told.endLine.find(row.installFolder + byHand), std::string::npos) << told.endLine;
    // The entry goes, because a second run could remove no more of these old records.
    EXPECT_FALSE(told.entryKept);
    for (const std::string& path : row.gone) EXPECT_FALSE(exists(path)) << path;
  }
  EXPECT_TRUE(exists(own + "\\app.exe")) << "an install folder asked for whole is not taken whole";
  DeleteFileA((own + "\\app.exe").c_str());
  RemoveDirectoryA(own.c_str());
}

// What no second run removes is told as staying: the files behind an install folder that is a link,
// which nothing removes through it, and whatever the record names inside another application's
// registered install folder, which stays in either mode, with the list of what was placed or without.
TEST_F(HostileRecords, WhatNoRunRemovesIsToldAndNothingInAnotherApplicationsFolderGoes) {
  // Moved is the real folder, Linked is a link to it, and Host holds NB, the install folder of a
  // registered neighbour application.
  const std::string base = velmora::test::scratchFolder("uninstaller-stays");
  const std::string moved = base + "\\Moved";
  const std::string linked = base + "\\Linked";
  const std::string host = base + "\\Host";
  const std::string nb = host + "\\NB";
  for (const std::string& folder : {moved, host, nb, nb + "\\cache"}) CreateDirectoryA(folder.c_str(), nullptr);
  // The relative target "Moved" makes Linked lead to its sibling folder.
  plantLink(linked, "Moved");
  // These belong to the neighbour or lie behind the link. Every row must leave all of them.
  const std::vector<std::string> theirs = {nb + "\\nb.exe", nb + "\\nb.lnk", moved + "\\app.exe", moved + "\\data.dll"};
  // Registers the neighbour at nb, so its InstallLocation marks NB as another application's
  // folder.
  const test::RecordFixture neighbour("VelmoraStaysNB", test::completeRecord("VelmoraStaysNB"), nb);
  const std::string byHand = " stay: the uninstaller does not remove them, so they must be removed by hand.";
  const std::string registeredBy =
      ": another application is installed there (registered by "
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VelmoraStaysNB: InstallLocation).";
  struct StaysRow {
    std::string name;
    std::string installFolder;
    std::string cleanItAll;
    std::map<std::string, std::string> recordFiles;
    std::string told;  // the end page's sentence on what stays
    bool entryKept;    // what the install placed stays: a run after the neighbour has gone removes it
  };
  const std::string linkedPlaced = linked + "\\\r\n" + linked + "\\app.exe\r\n" + linked + "\\data.dll\r\n";
  // The host's placed list also names the neighbour's nb.exe and NB\\cache, which must still stay.
  const std::string hostPlaced = host + "\\host.exe\r\n" + nb + "\\nb.exe\r\n" + nb + "\\cache\\\r\n";
  const StaysRow rows[] = {
      {"VelmoraStaysLinkedListed",
       linked,
       " 0 ",
       {{"placed.cfg", linkedPlaced}, {"files.cfg", "app.exe\r\ndata.dll\r\n"}},
       "Its files in " + linked + byHand,
       false},
      {"VelmoraStaysLinkedWhole",
       linked,
       " 1 ",
       {{"placed.cfg", linkedPlaced}},
       "Its files in " + linked + byHand,
       false},
      {"VelmoraStaysHostListed",
       host,
       " 0 ",
       {{"files.cfg", "host.exe\r\nNB\\nb.exe\r\n"},
        {"folders.cfg", "NB\\cache\r\nNB\r\n"},
        {"packages.cfg", pack("<>\\NB\\cache")}},
       "the uninstaller can be run again to remove them. " + nb + " stays, with the application's files in it" +
           registeredBy,
       true},
      {"VelmoraStaysHostPlaced",
       host,
       " 1 ",
       {{"placed.cfg", hostPlaced}},
       "the uninstaller can be run again to remove them. " + nb + " stays, with the application's files in it" +
           registeredBy,
       true},
  };
  for (const StaysRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Rewritten before each row, so every row starts from the same files.
    for (const std::string& file : theirs) velmora::test::writeWholeFile(file, "theirs");
    velmora::test::writeWholeFile(host + "\\host.exe", "x");
    // Built as a SetupRecord rather than with setupSettings. One path field points at the
    // neighbour's nb.lnk, which is among the files that must stay.
    core::SetupRecord setup{row.name,
                            "n",
                            std::nullopt,
                            core::Path::from(nb + "\\nb.lnk"),
                            std::nullopt,
                            "<>",
                            row.name + ".exe",
                            "NONE",
                            row.cleanItAll,
                            "",
                            " 0 ",
                            ""};
    auto files = test::completeRecord(row.name, "NONE");
    files["setupsettings.cfg"] = core::formatSetupRecord(setup);
    for (const auto& [name, bytes] : row.recordFiles) files[name] = bytes;

    const Told told = uninstall(row.name, files, row.installFolder, 0);

    EXPECT_NE(told.endLine.find(row.told), std::string::npos) << told.endLine;
    // Rows inside the host keep the entry, since a run after the neighbour has gone can remove
    // what was placed in NB. Rows through the link do not keep it.
    EXPECT_EQ(told.entryKept, row.entryKept);
    for (const std::string& file : theirs) EXPECT_TRUE(exists(file)) << file;
    EXPECT_TRUE(exists(nb + "\\cache"));
    EXPECT_TRUE(exists(linked));
    // Only the host rows own host.exe, and it must go from there.
    if (row.installFolder == host) {
      EXPECT_FALSE(exists(host + "\\host.exe"));
    }
  }
  EXPECT_TRUE(exists(neighbour.folder()));
  EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry("VelmoraStaysNB")));
  // The link is removed before Moved, so no link is left pointing at a folder that no longer
  // exists.
  removeLink(linked);
  for (const std::string& file : theirs) DeleteFileA(file.c_str());
  DeleteFileA((host + "\\host.exe").c_str());
  for (const std::string& folder : {nb + "\\cache", nb, host, moved}) RemoveDirectoryA(folder.c_str());
}

// An application installed inside another's install folder is registered there, in whatever
// spelling its installer wrote: uninstalling the outer one, whole or file by file, leaves it with
// its record and entry; the outer one's entry goes in that one run, and the whole-folder way tells
// the inner folder as what stays.
TEST_F(HostileRecords, AnotherApplicationsInstallFolderInsideStaysInEverySpellingAndBothModes) {
  const std::string outer = velmora::test::scratchFolder("uninstaller-nested") + "\\Outer";
  const std::string nested = outer + "\\NB";
  std::string upper = nested;
  // The cast to unsigned char keeps std::toupper defined for bytes above 127.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // Five spellings of one folder: the plain path, a "\\\\?\\" path, the administrative share of
  // its drive ("C:\\x\\Outer\\NB" becomes "\\\\localhost\\C$\\x\\Outer\\NB"), upper case, and a
  // trailing backslash.
  const std::string spellings[] = {nested, "\\\\?\\" + nested,
                                   "\\\\localhost\\" + nested.substr(0, 1) + "$" + nested.substr(2), upper,
                                   nested + "\\"};
  const std::string app = "VelmoraNestedOuter";
  for (const std::string& spelling : spellings) {
    for (const char* cleanItAll : {" 1 ", " 0 "}) {
      SCOPED_TRACE(spelling + " cleanItAll" + cleanItAll);
      // Remade on every pass, because the previous pass removed outer's lib and files.
      // CreateDirectoryA on an existing folder fails harmlessly.
      for (const std::string& folder : {outer, outer + "\\lib", nested}) CreateDirectoryA(folder.c_str(), nullptr);
      for (const std::string& file : {outer + "\\outer.exe", outer + "\\lib\\x.dll", nested + "\\nb.exe"}) {
        velmora::test::writeWholeFile(file, "x");
      }
      // The neighbour is registered under the spelling being tried, so the guard must recognise
      // each spelling as the same folder.
      const test::RecordFixture neighbour("VelmoraNestedNB", test::completeRecord("VelmoraNestedNB"), spelling);
      auto files = test::completeRecord(app, "NONE");
      files["setupsettings.cfg"] = setupSettings(app, "NONE", cleanItAll);
      files["files.cfg"] = "outer.exe\r\nlib\\x.dll\r\n";
      files["folders.cfg"] = "lib\r\n";
      files["placed.cfg"] =
          outer + "\\\r\n" + outer + "\\lib\\\r\n" + outer + "\\outer.exe\r\n" + outer + "\\lib\\x.dll\r\n";

      const Told told = uninstall(app, files, outer, 0);

      EXPECT_EQ(told.endLine.find("could not be removed"), std::string::npos) << told.endLine;
      // Only the whole-folder mode names the nested folder as staying. In the file-by-file mode it
      // must simply not be touched.
      if (std::string(cleanItAll) == " 1 ") {
        EXPECT_NE(told.endLine.find(nested + " stays: another application is installed there (registered by "),
                  std::string::npos)
            << told.endLine;
      }
      EXPECT_FALSE(told.entryKept) << "a second run could remove no more";
      EXPECT_TRUE(exists(nested + "\\nb.exe"));
      EXPECT_TRUE(exists(neighbour.folder()));
      EXPECT_TRUE(core::RegistryKeyExists(test::uninstallEntry("VelmoraNestedNB")));
      for (const std::string& gone : {outer + "\\outer.exe", outer + "\\lib"}) EXPECT_FALSE(exists(gone)) << gone;
    }
  }
  DeleteFileA((nested + "\\nb.exe").c_str());
  RemoveDirectoryA(nested.c_str());
  RemoveDirectoryA(outer.c_str());
}

// The places Windows and other programs share stay, with the guard's message once; the
// application's own entries in them go.
TEST_F(HostileRecords, SharedRegistryPlacesStayAndTheApplicationsOwnEntriesGo) {
  const std::string app = "VelmoraRegistryApp";
  const std::string winlogon = "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
  const std::string userEnvironment = "HKCU\\Environment";
  const std::string machineEnvironment = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
  const std::string run = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const std::string run32 = "HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
  const std::string appPaths = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + app + ".exe";
  const std::string ownKey = "HKCU\\Software\\" + app;
  const std::string imageOptions =
      "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options";
  const std::string imageOptionsEntry = imageOptions + "\\velmoracanary.exe";
  const std::string userShellFolders =
      "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  // Every program's open command, however the record writes it.
  const std::vector<std::string> openCommands = {"HKCR\\exefile\\shell\\open\\command",
                                                 "HKCR\\txtfile\\shell\\open\\command",
                                                 "HKLM\\SOFTWARE\\Classes\\exefile\\shell\\open\\command"};
  // Values in places shared with Windows and other programs. Each must survive although the record
  // lists all of them for removal.
  const std::vector<std::pair<std::string, std::string>> shared = {
      {winlogon, "Shell"},
      {winlogon, "VelmoraCanary"},
      {userEnvironment, "Path"},
      {userEnvironment, "TEMP"},
      {machineEnvironment, "Path"},
      {imageOptionsEntry, "Debugger"},
      {"HKLM\\SOFTWARE\\Microsoft\\Cryptography", "MachineGuid"},
      {userShellFolders, "Personal"},
      {run32, "VelmoraOtherProgram"},
      {openCommands[0], ""},
      {openCommands[1], ""}};
  // Each shared key and value is made for the test when the prefix lacks it, and removed again after.
  std::vector<std::string> madeKeys;
  std::vector<std::pair<std::string, std::string>> made;
  // Only keys and values the test creates are remembered, so the cleanup after the run deletes
  // only those and leaves existing ones as they were.
  for (const auto& [key, value] : shared) {
    if (!core::RegistryKeyExists(key)) {
      ASSERT_TRUE(core::CreateRegistryKey(key)) << key;
      madeKeys.push_back(key);
    }
    if (core::RegistryValueExists(key, value)) continue;
    // An empty value name from the list is handed to SetRegistryString as "@".
    ASSERT_TRUE(core::SetRegistryString(key, value.empty() ? "@" : value, "canary")) << key << "!" << value;
    made.emplace_back(key, value);
  }
  // The application's own value, Run entry, App Paths key and key. These must go, showing that the
  // guard still lets the application's own entries through.
  ASSERT_TRUE(core::SetRegistryString(userEnvironment, "VELMORA_REGISTRY_APP", "own"));
  ASSERT_TRUE(core::SetRegistryString(run, app, "own"));
  ASSERT_TRUE(core::CreateRegistryKey(appPaths));
  ASSERT_TRUE(core::CreateRegistryKey(ownKey));
  std::string values;
  // registryvalues.cfg gets one "key!value" line per shared value, followed by the two own values.
  for (const auto& [key, value] : shared) values += key + "!" + value + "\r\n";
  values += userEnvironment + "!VELMORA_REGISTRY_APP\r\n" + run + "!" + app + "\r\n";
  const std::string installFolder = velmora::test::scratchFolder("uninstaller-registry") + "\\" + app;
  CreateDirectoryA(installFolder.c_str(), nullptr);
  auto files = test::completeRecord(app, "REGDEL");
  files["setupsettings.cfg"] = setupSettings(app, "REGDEL", " 1 ");
  // The keys list names the shared keys themselves, including both the Image File Execution
  // Options key and one entry below it. All of them must stay.
  std::string keys = winlogon + "\r\n" + userEnvironment + "\r\n" + machineEnvironment + "\r\n" + run + "\r\n" +
                     appPaths + "\r\n" + ownKey + "\r\n" + imageOptionsEntry + "\r\n" + imageOptions + "\r\n";
  for (const std::string& command : openCommands) keys += command + "\r\n";
  files["registrylocations.cfg"] = keys;
  files["registryvalues.cfg"] = values;

  const Told told = uninstall(app, files, installFolder, 1);

  EXPECT_NE(told.endLine.find(" was successfuly uninstalled from: "), std::string::npos) << told.endLine;
  // Every shared value must still exist after the run, including those the test created for it.
  for (const auto& [key, value] : shared) EXPECT_TRUE(core::RegistryValueExists(key, value)) << key << "!" << value;
  for (const std::string& key : {winlogon, userEnvironment, machineEnvironment, run, imageOptions, imageOptionsEntry}) {
    EXPECT_TRUE(core::RegistryKeyExists(key)) << key;
  }
  for (const std::string& key : openCommands) EXPECT_TRUE(core::RegistryKeyExists(key)) << key;
  EXPECT_FALSE(core::RegistryValueExists(userEnvironment, "VELMORA_REGISTRY_APP"));
  EXPECT_FALSE(core::RegistryValueExists(run, app));
  EXPECT_FALSE(core::RegistryKeyExists(appPaths));
  EXPECT_FALSE(core::RegistryKeyExists(ownKey));
  // Removes only what the test made, then the application's own entries, in case the run left any.
  for (const auto& [key, value] : made) (void)DeleteRegistryValue(key, value);
  for (const std::string& key : madeKeys) (void)DeleteRegistryKey(key);
  (void)DeleteRegistryValue(userEnvironment, "VELMORA_REGISTRY_APP");
  (void)DeleteRegistryValue(run, app);
  (void)DeleteRegistryKey(appPaths);
  (void)DeleteRegistryKey(ownKey);
}

}  // namespace
}  // namespace uninstaller
