/*
 * Drives each removal step against the test file system, registry, taskbar and progress classes,
 * and checks what is deleted, what is refused and what is told as staying. The fixture holds one
 * setup record, an install folder text and a folder guard; context() builds a removal context from
 * them on each call and ports() hands the steps the test objects, whose deleted lists and
 * existence checks the assertions read. List files such as files.cfg are written into the record
 * folder with recordFile, so the steps read them through the same file object they delete through.
 * Outcomes of several steps are combined with += before checking what is told.
 */
#include "uninstaller/removal_steps.h"

#include <gtest/gtest.h>

#include "tests/support/program_image.h"
#include "uninstaller/tests/fake_ports.h"

namespace uninstaller {
namespace {

using test::FakeFiles;
using test::FakeRegistry;

// The application's record folder: the .cfg lists that recordFile writes sit directly under it,
// and its parent is passed as the shared data folder.
const char* const kRecord = "C:\\ProgramData\\Velmora\\Notes.s";
// The shared, local and roaming data roots, each ending in a backslash; a line of
// appdatalocations.cfg starting ALL, LOCAL or ROAMING names a folder under the matching root, as
// LOCAL\Programs and ROAMING lines resolve below.
const core::AppDataRoots kRoots{"C:\\ProgramData\\", "C:\\Users\\ann\\Local\\", "C:\\Users\\ann\\Roaming\\"};
// The guard's three lists: trees where nothing goes (the system folder), the user's known folders
// whose content never goes whole, and single folders that stay themselves though what lies below
// them may go, as the publisher and roaming folders in these tests do.
const core::ProtectedFolders kProtected = {
    .systemTrees = {"C:\\Windows"},
    .userTrees = {"C:\\Users\\ann\\Desktop", "C:\\Users\\ann\\Documents", "C:\\Users\\ann\\Pictures",
                  "C:\\Users\\ann\\Roaming\\Microsoft\\Windows\\Start Menu"},
    .folders = {"C:\\Program Files", "C:\\ProgramData", "C:\\ProgramData\\Velmora", "C:\\Users\\ann",
                "C:\\Users\\ann\\Local", "C:\\Users\\ann\\Roaming"},
};

// The path a text written in the test names.
core::Path pathOf(const std::string& text) { return core::Path::from(text).value(); }

// The other applications' folders told to stay, as registered.
std::vector<std::string> otherFolders(const WhatStays& stays) {
  std::vector<std::string> folders;
  for (const OtherInstallStay& other : stays.otherInstalls) folders.push_back(other.folder);
  return folders;
}

// A pack is a folder together with the root it was installed under; each text goes through
// Path::from.
PackFolder packIn(const std::string& folder, const std::string& root) {
  return {core::Path::from(folder), core::Path::from(root)};
}

// Records each unpin as folder|item and always reports success, so a test compares the joined
// texts.
class FakeTaskbar final : public TaskbarPins {
 public:
  std::vector<std::string> unpinned;
  bool unpin(const core::Path& taskBarFolder, const std::string& itemName) override {
    unpinned.push_back(taskBarFolder.text() + "|" + itemName);
    return true;
  }
};

// Keeps every status text in order; runPendingMessages has nothing to pump here.
class FakeProgress final : public RemovalProgress {
 public:
  std::vector<std::string> statuses;
  void status(const std::string& text) override { statuses.push_back(text); }
  void runPendingMessages() override {}
};

class RemovalSteps : public ::testing::Test {
 protected:
  // The publisher folder name "<>" is no usable name, so no test finds a publisher folder unless
  // it sets one; runAtStartupRegistered "n" keeps the Run value out of the system entries.
  RemovalSteps() {
    record.appName = "Notes";
    record.publisherFolderName = "<>";
    record.mainExecutable = "notes.exe";
    record.runAtStartupRegistered = "n";
  }
  void recordFile(const std::string& name, const std::string& bytes) {
    // Writes the list as a file of the record folder, keyed by its full path in the test file
    // system.
    files.files[std::string(kRecord) + "\\" + name] = bytes;
  }
  // Built anew from the fixture's fields on every call, so a test that changes installFolder,
  // record or guard calls it again before the next step. The Windows version decides the shortcut
  // handling: on Windows 7 the taskbar pin is unpinned and the quick-launch shortcut stays, on
  // Windows XP that shortcut is deleted. The last field, the placed list, starts empty.
  RemovalContext context(const std::string& windowsVersion = "Windows 7") {
    return {core::Path::from(kRecord).value(),
            record,
            core::Path::from(installFolder).value(),
            kRoots,
            core::Path::from("C:\\ProgramData\\Velmora").value(),
            windowsVersion,
            guard,
            {}};
  }
  // The same files object fills both file ports, so what one port deletes the other no longer
  // finds.
  RemovalPorts ports() { return {files, files, registry, taskbar, progress}; }

  core::SetupRecord record;
  // Kept as text and parsed only in context(), so tests can set it to spellings a step must
  // refuse.
  std::string installFolder = "C:\\Program Files\\Acme\\Notes";
  core::FolderGuard guard{kProtected};
  FakeFiles files;
  FakeRegistry registry;
  FakeTaskbar taskbar;
  FakeProgress progress;
};

TEST_F(RemovalSteps, SettingsGoByTheChoice) {
  recordFile("registrylocations.cfg", "HKCU\\Software\\Acme\\Notes\r\n<>\r\n");
  recordFile("registryvalues.cfg", "HKCU\\Software\\Acme!Notes\r\n");
  recordFile("appdatalocations.cfg", "ROAMING\\Acme\\Notes\r\nALL\\\r\nlocal\\Acme\r\nLOCAL\\Missing\r\n");
  files.folders = {"C:\\Users\\ann\\Roaming\\Acme\\Notes", "C:\\Users\\ann\\Local\\Acme"};
  files.files["C:\\Users\\ann\\Roaming\\Acme\\Notes\\notes.ini"] = "";
  // Runs the registry step before the app-data step and returns only the app-data outcome.
  const auto remove = [&](SettingsRemovalChoice choice) {
    (void)removeRegistrySettings(choice, context(), ports());
    return removeAppDataSettings(choice, context(), ports());
  };

  (void)remove(SettingsRemovalChoice::None);
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_TRUE(files.deleted.empty());

  (void)remove(SettingsRemovalChoice::GeneralSettingsOnly);
  // General settings take the listed key and the listed value, the value written as key!value, and
  // leave app data alone.
  EXPECT_EQ(registry.deleted, (std::vector<std::string>{"HKCU\\Software\\Acme\\Notes", "HKCU\\Software\\Acme!Notes"}));
  EXPECT_TRUE(files.deleted.empty());

  registry.deleted.clear();
  // With every setting the registry list runs again and only the key appears this time. The
  // roaming folder goes as one delete of its contents, while the folder named with a lowercase
  // "local" prefix, the bare ALL line and the missing folder delete nothing and count no refusal.
  const RemovalOutcome all = remove(SettingsRemovalChoice::AllSettings);
  EXPECT_EQ(registry.deleted, std::vector<std::string>{"HKCU\\Software\\Acme\\Notes"});
  EXPECT_EQ(files.deleted, std::vector<std::string>{"C:\\Users\\ann\\Roaming\\Acme\\Notes\\*"});
  EXPECT_TRUE(files.folderExists(pathOf("C:\\Users\\ann\\Local\\Acme")));
  EXPECT_EQ(all.refused, 0);
  EXPECT_FALSE(all.leftOver);
}

TEST_F(RemovalSteps, RegistryKeysAndValuesGoUnlessTheSystemNeedsThemAndARefusalIsReportedOnce) {
  // Only the user's class extension may go; the other four lines name the system's shared keys, a
  // hive root or a protected tree.
  recordFile("registrylocations.cfg",
             "HKCU\\Software\\Classes\\.notes\r\nHKCU\\Software\\Microsoft\r\nHKLM\\Software\r\nHKCU\r\n"
             "HKLM\\SYSTEM\\CurrentControlSet\\Services\r\n");
  // The Run value carries the application's name and goes; the program-files value and a value
  // straight under a hive root are refused.
  recordFile("registryvalues.cfg",
             "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run!Notes\r\n"
             "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion!ProgramFilesDir\r\nHKLM!x\r\n");
  // Four refused keys and two refused values together count one refusal, so a list with several
  // bad entries is told once.
  EXPECT_EQ(removeRegistrySettings(SettingsRemovalChoice::GeneralSettingsOnly, context(), ports()).refused, 1);
  EXPECT_EQ(registry.deleted,
            (std::vector<std::string>{"HKCU\\Software\\Classes\\.notes",
                                      "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run!Notes"}));
}

TEST_F(RemovalSteps, AHostileRecordDeletesNothingOutside) {
  // Each of these eight lines tries a different way out: climbing with .., the root itself, a
  // protected folder, another record folder, a drive path, a wildcard, a user's known folder. Here
  // every line counts as its own refusal, eight in all.
  recordFile("appdatalocations.cfg",
             "ROAMING\\..\r\nROAMING\\..\\..\\ann\r\nLOCAL\\.\r\nALL\\Velmora\r\nALL\\Velmora\\Other.s\r\n"
             "ALL\\C:\\Windows\r\nROAMING\\*\r\nROAMING\\Microsoft\\Windows\\Start Menu\\Programs\r\n");
  // A shortcut path that is no shortcut, a shortcut inside the system tree and a share path to the
  // desktop; each file exists, so only the checks keep them, though the same desktop shortcut
  // spelled plainly goes in the shortcut test.
  record.desktopShortcutPath = pathOf("C:\\Windows\\notepad.exe");
  record.startMenuShortcutPath = pathOf("C:\\Windows\\Start.lnk");
  record.quickLaunchShortcutPath = pathOf("\\\\localhost\\C$\\Users\\ann\\Desktop\\Notes.lnk");
  // An application name with a backslash and an empty main executable cannot complete the Run, App
  // Paths or Uninstall keys, so those steps delete nothing.
  record.appName = "..\\Run";
  record.mainExecutable = "";
  record.cleanItAll = "1";
  files.files["C:\\Windows\\notepad.exe"] = "";
  files.files["C:\\Windows\\Start.lnk"] = "";
  files.files["\\\\localhost\\C$\\Users\\ann\\Desktop\\Notes.lnk"] = "";
  files.folders = {"C:\\Windows", "C:\\ProgramData\\Velmora", "C:\\ProgramData\\Velmora\\Other.s", "C:\\Users\\ann",
                   "C:\\Users\\ann\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"};

  const RemovalOutcome settings = removeAppDataSettings(SettingsRemovalChoice::AllSettings, context(), ports());
  EXPECT_EQ(settings.refused, 8);
  (void)removeShortcuts(context("Windows XP"), ports());
  (void)removeSystemEntries(context(), ports());
  (void)removeUninstallEntry(context(), ports());
  EXPECT_TRUE(registry.deleted.empty());
  EXPECT_TRUE(files.deleted.empty());

  for (const char* folder :
       {"C:\\Windows", "C:\\Windows\\Fonts", "C:\\", "C:\\Program Files", "c:\\program files\\", "C:\\Users\\ann\\..",
        "C:\\Users\\ann", "C:\\Users\\ann\\Pictures", "\\\\localhost\\C$\\Program Files\\Notes", "\\\\?\\C:\\Windows",
        "\\\\?\\C:\\Users\\ann\\..\\."}) {
    installFolder = folder;
    for (const char* whole : {"1", "0"}) {
      record.cleanItAll = whole;
      EXPECT_TRUE(removeApplicationFiles(context(), ports()).refused) << folder << " whole " << whole;
    }
  }
  installFolder = "C:\\Users\\ann\\Documents\\Notes";
  record.cleanItAll = "1";
  EXPECT_TRUE(removeApplicationFiles(context(), ports()).refused) << "a known folder's content never goes whole";
  record.cleanItAll = "0";
  installFolder = "C:\\Program Files\\Acme\\Notes";
  // Listed entries that climb out of the install folder or name a drive path.
  recordFile("files.cfg", "..\\..\\..\\Windows\\notepad.exe\r\nC:\\Windows\\notepad.exe\r\n");
  recordFile("folders.cfg", "..\r\n..\\..\\Windows\r\n");
  // The files exist under the joined texts, so a step that joined without checking would find and
  // delete them.
  files.files[installFolder + "\\..\\..\\..\\Windows\\notepad.exe"] = "";
  files.files[installFolder + "\\C:\\Windows\\notepad.exe"] = "";
  const auto listed = removeApplicationFiles(context(), ports());
  EXPECT_FALSE(listed.refused);
  EXPECT_EQ(listed.outcome.refused, 1) << "a damaged list is reported once";
  EXPECT_TRUE(files.deleted.empty());
  EXPECT_TRUE(taskbar.unpinned.empty());
}

TEST_F(RemovalSteps, ShortcutsAndTheTaskbarPinOfWindows7) {
  const std::string pinned =
      "C:\\Users\\ann\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar";
  // The quick-launch and desktop shortcuts exist, the start-menu one does not; the pinned copy
  // sits in the roaming root's TaskBar folder under the quick-launch shortcut's file name.
  record.quickLaunchShortcutPath = pathOf("C:\\Users\\ann\\Roaming\\Quick Launch\\Notes.lnk");
  record.desktopShortcutPath = pathOf("C:\\Users\\ann\\Desktop\\Notes.lnk");
  record.startMenuShortcutPath = pathOf("C:\\Users\\ann\\Start\\Notes.lnk");
  files.files[record.quickLaunchShortcutPath->text()] = "";
  files.files[record.desktopShortcutPath->text()] = "";
  files.files[pinned + "\\Notes.lnk"] = "";

  (void)removeShortcuts(context("Windows 7"), ports());
  // On Windows 7 the pin goes through the taskbar port instead of a delete, and the quick-launch
  // shortcut stays.
  EXPECT_EQ(taskbar.unpinned, std::vector<std::string>{pinned + "|Notes.lnk"});
  EXPECT_EQ(files.deleted, std::vector<std::string>{record.desktopShortcutPath->text()});

  taskbar.unpinned.clear();
  files.deleted.clear();
  (void)removeShortcuts(context("Windows XP"), ports());
  EXPECT_TRUE(taskbar.unpinned.empty());
  // On Windows XP nothing is unpinned and the quick-launch shortcut goes; the desktop shortcut
  // went in the first run, so it is not deleted again.
  EXPECT_EQ(files.deleted, std::vector<std::string>{record.quickLaunchShortcutPath->text()});
}

TEST_F(RemovalSteps, SystemEntriesAndTheRunValueByTheRecordTheUninstallEntryOnItsOwn) {
  struct Case {
    const char* registered;
    const char* allUsers;
    const char* runValue;  // nullptr: no Run value goes
  };
  // All-users "1" takes the machine's Run value and "0", blanks trimmed, the user's; any other
  // text, or a record that never registered the value, leaves Run alone. Keys come out upper-cased
  // with the value after a bang.
  const Case cases[] = {
      {"y", "1", "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\!Notes"},
      {"y", " 0 ", "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\!Notes"},
      {"y", "2", nullptr},
      {"y", "", nullptr},
      {"n", "1", nullptr},
  };
  for (const Case& c : cases) {
    registry.deleted.clear();
    record.runAtStartupRegistered = c.registered;
    record.runAtStartupAllUsers = c.allUsers;
    // Nothing is refused here, so nothing is told as staying.
    EXPECT_TRUE(removeSystemEntries(context(), ports()).stays.empty());
    std::vector<std::string> expected = {"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\notes.exe"};
    if (c.runValue) expected.push_back(c.runValue);
    EXPECT_EQ(registry.deleted, expected) << c.registered << c.allUsers;
  }
  registry.deleted.clear();
  // The App Paths key named after the main executable went in every round above; the uninstall
  // entry goes on its own, and success returns no kept entry.
  EXPECT_FALSE(removeUninstallEntry(context(), ports()));
  EXPECT_EQ(registry.deleted,
            std::vector<std::string>{"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Notes"});
}

// Each entry the system refuses to delete is told with the system's reason; the others still go.
TEST_F(RemovalSteps, ARegistryEntryThatCannotBeRemovedIsToldWithItsReason) {
  record.runAtStartupRegistered = "y";
  record.runAtStartupAllUsers = "0";
  recordFile("registrylocations.cfg", "HKCU\\Software\\Acme\\Notes\r\n");
  recordFile("registryvalues.cfg", "HKCU\\Software\\Acme!Notes\r\n");
  const std::string uninstallEntry = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL\\Notes";
  const std::string appPaths = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\notes.exe";
  const std::string userRun = "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN\\";
  struct Case {
    std::string refused;  // the key, or "key!value", whose deletion fails
    std::string told;
  };
  const Case cases[] = {
      {uninstallEntry, uninstallEntry},
      {appPaths, appPaths},
      {userRun + "!Notes", "the value Notes of " + userRun},
      {"HKCU\\Software\\Acme\\Notes", "HKCU\\Software\\Acme\\Notes"},
      {"HKCU\\Software\\Acme!Notes", "the value Notes of HKCU\\Software\\Acme"},
  };
  for (const Case& c : cases) {
    registry.deleted.clear();
    // The test registry fails only the named deletion, with the given error code.
    registry.refused = {{c.refused, 5}};
    WhatStays stays = removeRegistrySettings(SettingsRemovalChoice::GeneralSettingsOnly, context(), ports()).stays;
    stays += removeSystemEntries(context(), ports()).stays;
    const auto entryKept = removeUninstallEntry(context(), ports());

    // Kept entries from the settings, system and uninstall steps are gathered; exactly one is
    // expected, a value told as the value's name of its key.
    std::vector<KeptRegistryEntry> told = stays.registryEntries;
    if (entryKept) told.push_back(*entryKept);
    EXPECT_EQ(told, (std::vector<KeptRegistryEntry>{{c.told, "refused"}})) << c.refused;
    // Five entries are tried each round: the uninstall entry, App Paths, the Run value, the listed
    // key and the listed value; the refused one is missing from deleted, leaving 4.
    EXPECT_EQ(registry.deleted.size(), 4u) << "the others go: " << c.refused;
  }
}

TEST_F(RemovalSteps, WholeFolderTakesThePublisherFolderOnlyWhenTheApplicationIsAllItHolds) {
  // Blanks around the whole-folder flag are ignored.
  record.cleanItAll = " 1 ";
  record.publisherFolderName = "Acme";
  files.folders = {"C:\\Program Files\\Acme", installFolder};
  files.files[installFolder + "\\notes.exe"] = "";
  core::PlacedList placed;
  // The placed list says the installer created the publisher folder as well as the install folder.
  placed.addFolder(pathOf("C:\\Program Files\\Acme"));
  placed.addFolder(pathOf(installFolder));
  placed.addFile(pathOf(installFolder + "\\notes.exe"));
  RemovalContext withList = context();
  withList.placed = std::make_shared<const core::PlacedList>(placed);

  const auto alone = removeApplicationFiles(withList, ports());
  EXPECT_FALSE(alone.refused);
  // While the publisher folder holds only this application, the whole removal is reported at that
  // folder and takes it.
  EXPECT_EQ(alone.installFolder.text(), "C:\\Program Files\\Acme");
  EXPECT_FALSE(files.folderExists(pathOf("C:\\Program Files\\Acme")));

  // A neighbour's folder under the publisher folder narrows the whole removal back to the install
  // folder.
  files.folders = {"C:\\Program Files\\Acme", installFolder, "C:\\Program Files\\Acme\\Paint"};
  const auto shared = removeApplicationFiles(withList, ports());
  EXPECT_EQ(shared.installFolder.text(), installFolder);
  EXPECT_TRUE(files.folderExists(pathOf("C:\\Program Files\\Acme\\Paint")));
  EXPECT_FALSE(files.folderExists(pathOf(installFolder)));
}

// Two applications of one publisher: the first installer made the publisher's folder, the second
// found it. The first goes while the second is there; the second, last out, takes the folder it
// leaves empty in either way of removal, and none that still holds anything.
TEST_F(RemovalSteps, ThePublisherFolderGoesWithTheLastApplicationThatSharedIt) {
  record.publisherFolderName = "Acme";
  core::PlacedList placed;
  // The publisher folder is absent from the placed list: this installer found it.
  placed.addFolder(pathOf(installFolder));
  placed.addFile(pathOf(installFolder + "\\notes.exe"));
  for (const char* cleanItAll : {" 1 ", " 0 "}) {
    for (const bool neighbourStays : {false, true}) {
      SCOPED_TRACE(std::string(cleanItAll) + (neighbourStays ? " beside a neighbour" : " last out"));
      record.cleanItAll = cleanItAll;
      RemovalContext secondOfTwo = context();
      secondOfTwo.placed = std::make_shared<const core::PlacedList>(placed);
      files.folders = {"C:\\Program Files", "C:\\Program Files\\Acme", installFolder};
      // Reassigning files wholesale also replaces the record's files.cfg, which is why it is
      // listed here.
      files.files = {{std::string(kRecord) + "\\files.cfg", "notes.exe\r\n"}, {installFolder + "\\notes.exe", ""}};
      if (neighbourStays) files.files["C:\\Program Files\\Acme\\readme.txt"] = "";
      const auto removed = removeApplicationFiles(secondOfTwo, ports());
      EXPECT_FALSE(removed.refused);
      EXPECT_FALSE(files.folderExists(pathOf(installFolder)));
      // The publisher folder goes exactly when no neighbour's file remains in it, in both ways of
      // removal; Program Files, a guarded folder, stays every time.
      EXPECT_EQ(files.folderExists(pathOf("C:\\Program Files\\Acme")), neighbourStays);
      EXPECT_TRUE(files.folderExists(pathOf("C:\\Program Files")));
    }
  }
}

// A record without the list of what the installer placed is old or hand-made: nothing counts as
// created, so what it lists goes, then the folders left empty, and what stays is told.
TEST_F(RemovalSteps, WithoutThePlacedListNoFolderGoesWhole) {
  record.cleanItAll = "1";
  installFolder = "C:\\apps";
  // C:\apps holds a neighbour folder, and OtherApp a file the record never listed.
  files.folders = {"C:\\apps", "C:\\apps\\Neighbour", "C:\\Program Files\\OtherApp", "C:\\Program Files\\Empty"};
  files.files = {
      {"C:\\apps\\app.exe", ""}, {"C:\\apps\\Neighbour\\n.txt", ""}, {"C:\\Program Files\\OtherApp\\other.exe", ""}};
  recordFile("files.cfg", "app.exe\r\n");

  const ApplicationFilesResult app = removeApplicationFiles(context(), ports());
  const RemovalOutcome other =
      removePack(packIn("C:\\Program Files\\OtherApp", "C:\\Program Files"), context(), files, files);
  const RemovalOutcome empty =
      removePack(packIn("C:\\Program Files\\Empty", "C:\\Program Files"), context(), files, files);

  EXPECT_FALSE(app.refused);
  EXPECT_FALSE(app.outcome.leftOver) << "no second run removes more";
  // The install folder and the pack folder each stay for files the record never listed, and are
  // told as to be emptied by hand without counting a refusal.
  EXPECT_EQ(app.outcome.stays.byHand, std::vector<core::Path>{pathOf("C:\\apps")})
      << "the install folder asked for stays";
  EXPECT_EQ(app.outcome.refused, 0);
  EXPECT_FALSE(files.fileExists(pathOf("C:\\apps\\app.exe")));
  EXPECT_TRUE(files.fileExists(pathOf("C:\\apps\\Neighbour\\n.txt")));
  EXPECT_EQ(other.refused, 0) << "an old record is no damaged one";
  EXPECT_EQ(other.stays.byHand, std::vector<core::Path>{pathOf("C:\\Program Files\\OtherApp")});
  EXPECT_TRUE(files.fileExists(pathOf("C:\\Program Files\\OtherApp\\other.exe")));
  // A pack folder already empty goes even without the list.
  EXPECT_FALSE(empty.leftOver || files.folderExists(pathOf("C:\\Program Files\\Empty")));
}

// Another application's registered install folder never goes with a folder removed whole: it and
// the folders that hold it stay, and are told as what stays; no second run could do more.
TEST_F(RemovalSteps, AnotherApplicationsInstallFolderStaysInAFolderRemovedWhole) {
  record.cleanItAll = "1";
  installFolder = "C:\\apps";
  files.folders = {"C:\\apps",
                   "C:\\apps\\NB",
                   "C:\\apps\\lib",
                   "C:\\Program Files\\OtherApp",
                   "C:\\Users\\ann\\Local\\Programs",
                   "C:\\Users\\ann\\Local\\Programs\\Tool"};
  files.files = {{"C:\\apps\\app.exe", ""},
                 {"C:\\apps\\lib\\x.dll", ""},
                 {"C:\\apps\\NB\\nb.exe", ""},
                 {"C:\\Program Files\\OtherApp\\other.exe", ""},
                 {"C:\\Users\\ann\\Local\\Programs\\own.dat", ""},
                 {"C:\\Users\\ann\\Local\\Programs\\Tool\\tool.exe", ""}};
  recordFile("appdatalocations.cfg", "LOCAL\\Programs\r\n");
  core::PlacedList placed;
  for (const char* folder : {"C:\\apps", "C:\\apps\\lib", "C:\\Program Files\\OtherApp"})
    placed.addFolder(pathOf(folder));
  for (const char* file : {"C:\\apps\\app.exe", "C:\\apps\\lib\\x.dll"}) placed.addFile(pathOf(file));
  core::ProtectedFolders withOthers = kProtected;
  // NB is registered in other case with a trailing backslash; Program Files is registered too, but
  // it holds the pack instead of lying inside it.
  withOthers.otherInstallFolders = {"C:\\Apps\\NB\\", "C:\\Program Files\\OtherApp",
                                    "C:\\Users\\ann\\Local\\Programs\\Tool", "C:\\Program Files"};
  guard = core::FolderGuard(withOthers);
  RemovalContext withList = context();
  withList.placed = std::make_shared<const core::PlacedList>(placed);

  const ApplicationFilesResult app = removeApplicationFiles(withList, ports());
  const RemovalOutcome pack =
      removePack(packIn("C:\\Program Files\\OtherApp", "C:\\Program Files"), withList, files, files);
  const RemovalOutcome settings = removeAppDataSettings(SettingsRemovalChoice::AllSettings, withList, ports());

  EXPECT_FALSE(app.outcome.leftOver || settings.leftOver);
  // Each step tells only the registered folder met inside what it removed, spelled as registered
  // less the trailing backslash; Program Files is never told.
  EXPECT_EQ(otherFolders(app.outcome.stays), std::vector<std::string>{"C:\\Apps\\NB"});
  EXPECT_EQ(otherFolders(settings.stays), std::vector<std::string>{"C:\\Users\\ann\\Local\\Programs\\Tool"});
  EXPECT_EQ(otherFolders(pack.stays), std::vector<std::string>{"C:\\Program Files\\OtherApp"})
      << "a pack in another's install folder stays, told once";
  EXPECT_EQ(app.outcome.refused + pack.refused + settings.refused, 0);
  // own.dat goes with the settings folder while the registered Tool folder beside it stays.
  for (const char* gone : {"C:\\apps\\app.exe", "C:\\apps\\lib\\x.dll", "C:\\Users\\ann\\Local\\Programs\\own.dat"}) {
    EXPECT_FALSE(files.fileExists(pathOf(gone))) << gone;
  }
  for (const char* kept : {"C:\\apps\\NB\\nb.exe", "C:\\Program Files\\OtherApp\\other.exe",
                           "C:\\Users\\ann\\Local\\Programs\\Tool\\tool.exe"}) {
    EXPECT_TRUE(files.fileExists(pathOf(kept))) << kept;
  }
}

// Whatever the record names inside another application's registered install folder stays, file by
// file, in what the installer placed, among the empty folders and the shortcuts; it is told once.
TEST_F(RemovalSteps, NothingInsideAnotherApplicationsInstallFolderGoesWhateverTheRecordNames) {
  core::ProtectedFolders withOthers = kProtected;
  withOthers.otherInstallFolders = {"C:\\apps\\NB"};
  guard = core::FolderGuard(withOthers);
  installFolder = "C:\\apps";
  // The desktop shortcut lies inside NB.
  record.desktopShortcutPath = pathOf("C:\\apps\\NB\\nb.lnk");
  core::PlacedList placed;
  // The placed list claims a file and a folder inside NB, which must stay regardless.
  for (const char* file : {"C:\\apps\\app.exe", "C:\\apps\\NB\\nb.exe"}) placed.addFile(pathOf(file));
  placed.addFolder(pathOf("C:\\apps\\NB\\cache\\"));
  const std::vector<std::string> theirs = {"C:\\apps\\NB\\nb.exe", "C:\\apps\\NB\\nb.lnk"};
  for (const char* cleanItAll : {"0", "1"}) {
    for (const bool withList : {false, true}) {
      SCOPED_TRACE(std::string(cleanItAll) + (withList ? " with the placed list" : ""));
      // Reset per round: clearing files also drops the record's lists, so recordFile runs again
      // below.
      files = {};
      files.folders = {"C:\\apps", "C:\\apps\\NB", "C:\\apps\\NB\\cache", "C:\\apps\\NB\\empty"};
      for (const std::string& file : theirs) files.files[file] = "";
      files.files["C:\\apps\\app.exe"] = "";
      recordFile("files.cfg", "app.exe\r\nNB\\nb.exe\r\n");
      // folders.cfg lists NB itself after its subfolders.
      recordFile("folders.cfg", "NB\\cache\r\nNB\\empty\r\nNB\r\n");
      record.cleanItAll = cleanItAll;
      RemovalContext removal = context("Windows XP");
      if (withList) removal.placed = std::make_shared<const core::PlacedList>(placed);

      RemovalOutcome outcome = removeShortcuts(removal, ports());
      outcome += removeApplicationFiles(removal, ports()).outcome;
      // Without the list a pack's folder goes when it is empty.
      if (!withList) outcome += removePack(packIn("C:\\apps\\NB\\empty", "C:\\apps"), removal, files, files);

      EXPECT_FALSE(files.fileExists(pathOf("C:\\apps\\app.exe")));
      for (const std::string& file : theirs) EXPECT_TRUE(files.fileExists(pathOf(file))) << file;
      for (const char* folder : {"C:\\apps\\NB\\cache", "C:\\apps\\NB\\empty"}) {
        EXPECT_TRUE(files.folderExists(pathOf(folder))) << folder;
      }
      EXPECT_EQ(outcome.refused, 0);
      // One entry after combining the shortcut, file and pack outcomes, though more than one of
      // them meets NB.
      EXPECT_EQ(otherFolders(outcome.stays), std::vector<std::string>{"C:\\apps\\NB"});
    }
  }
}

// However another application registered its folder inside this one's, its files stay in both
// ways of removal, and the whole-folder way ends telling what stays instead of asking for a rerun.
TEST_F(RemovalSteps, AnotherApplicationsFolderInAnySpellingStaysInBothWays) {
  installFolder = "C:\\apps\\Hq";
  recordFile("files.cfg", "a.exe\r\n");
  core::PlacedList placed;
  placed.addFolder(pathOf(installFolder));
  placed.addFile(pathOf(installFolder + "\\a.exe"));
  // Six spellings of one folder: long-path prefix, administrative share, plain, other case,
  // trailing backslash and quoted; each must be taken as the Plug folder below the install folder.
  for (const char* spelling : {"\\\\?\\C:\\apps\\Hq\\Plug", "\\\\localhost\\C$\\apps\\Hq\\Plug", "C:\\apps\\Hq\\Plug",
                               "c:\\APPS\\hq\\PLUG", "C:\\apps\\Hq\\Plug\\", "\"C:\\apps\\Hq\\Plug\""}) {
    for (const char* cleanItAll : {"0", "1"}) {
      SCOPED_TRACE(std::string(spelling) + " cleanItAll " + cleanItAll);
      core::ProtectedFolders withPlug = kProtected;
      withPlug.otherInstallFolders = {spelling};
      guard = core::FolderGuard(withPlug);
      files = {};
      files.folders = {installFolder, installFolder + "\\Plug"};
      files.files = {{installFolder + "\\a.exe", ""}, {installFolder + "\\Plug\\plug.exe", ""}};
      record.cleanItAll = cleanItAll;
      RemovalContext removal = context();
      removal.placed = std::make_shared<const core::PlacedList>(placed);

      const RemovalOutcome outcome = removeApplicationFiles(removal, ports()).outcome;
      EXPECT_FALSE(files.fileExists(pathOf(installFolder + "\\a.exe")));
      EXPECT_TRUE(files.fileExists(pathOf(installFolder + "\\Plug\\plug.exe")));
      EXPECT_FALSE(outcome.leftOver);
      EXPECT_EQ(outcome.refused, 0);
      // Only in the whole-folder way is the registration expected among what stays.
      if (std::string(cleanItAll) == "1") {
        EXPECT_EQ(outcome.stays.otherInstalls.size(), 1u);
      }
    }
  }
}

// A registered folder the guard cannot place may lie anywhere: the whole-folder way removes only
// what the installer placed, and tells that the folder stays to be emptied by hand.
TEST_F(RemovalSteps, ARegisteredFolderThatCannotBeJudgedKeepsEveryFolderFromGoingWhole) {
  installFolder = "C:\\apps\\Hq";
  record.cleanItAll = "1";
  core::ProtectedFolders withShare = kProtected;
  // A share path on another machine, which the guard cannot place relative to the local install
  // folder.
  withShare.otherInstallFolders = {"\\\\fileserver\\apps\\Plug"};
  guard = core::FolderGuard(withShare);
  core::PlacedList placed;
  placed.addFolder(pathOf(installFolder));
  placed.addFolder(pathOf(installFolder + "\\data\\"));
  placed.addFile(pathOf(installFolder + "\\a.exe"));
  files.folders = {installFolder, installFolder + "\\data", installFolder + "\\Plug"};
  files.files = {{installFolder + "\\a.exe", ""}, {installFolder + "\\Plug\\plug.exe", ""}};
  RemovalContext removal = context();
  removal.placed = std::make_shared<const core::PlacedList>(placed);

  const RemovalOutcome outcome = removeApplicationFiles(removal, ports()).outcome;
  EXPECT_FALSE(files.fileExists(pathOf(installFolder + "\\a.exe")));
  EXPECT_FALSE(files.folderExists(pathOf(installFolder + "\\data")));
  EXPECT_TRUE(files.fileExists(pathOf(installFolder + "\\Plug\\plug.exe")));
  EXPECT_FALSE(outcome.leftOver);
  ASSERT_EQ(outcome.stays.notPlaced.size(), 1u) << "the folder stays, told with the registration it cannot judge";
  EXPECT_EQ(outcome.stays.notPlaced.front().path, pathOf(installFolder));
  EXPECT_NE(outcome.stays.notPlaced.front().reason.find("\\\\fileserver\\apps\\Plug"), std::string::npos);

  // Once what held it is gone, the folder the installer created goes too.
  files.files.erase(installFolder + "\\Plug\\plug.exe");
  files.folders.erase(installFolder + "\\Plug");
  // With Plug gone, the same registration no longer keeps anything, and the install folder the
  // installer created goes.
  EXPECT_TRUE(removeApplicationFiles(removal, ports()).outcome.stays.empty());
  EXPECT_FALSE(files.folderExists(pathOf(installFolder)));
}

TEST_F(RemovalSteps, FileByFileLeavesFoldersThatStillHoldUnlistedFiles) {
  record.cleanItAll = "0";
  record.publisherFolderName = "Acme";
  // missing.txt is listed but not on disk; it still gets a status line.
  recordFile("files.cfg", "notes.exe\r\ndata\\a.txt\r\nmissing.txt\r\n");
  recordFile("folders.cfg", "data\r\ndata\\cache\r\n");
  files.folders = {"C:\\Program Files\\Acme", installFolder, installFolder + "\\data", installFolder + "\\data\\cache"};
  files.files[installFolder + "\\notes.exe"] = "";
  files.files[installFolder + "\\data\\a.txt"] = "";
  // user.txt is unlisted, so data keeps it, and with it the install and publisher folders stay.
  files.files[installFolder + "\\data\\user.txt"] = "";

  const auto result = removeApplicationFiles(context(), ports());
  EXPECT_EQ(result.installFolder.text(), installFolder);
  // Of the listed folders only the empty cache goes.
  EXPECT_EQ(files.deleted, (std::vector<std::string>{installFolder + "\\notes.exe", installFolder + "\\data\\a.txt",
                                                     installFolder + "\\data\\cache"}));
  // One status per listed file, missing or not; folders get none.
  EXPECT_EQ(progress.statuses,
            (std::vector<std::string>{"Removing notes.exe...", "Removing data\\a.txt...", "Removing missing.txt..."}));

  files.files.erase(installFolder + "\\data\\user.txt");
  files.deleted.clear();
  (void)removeApplicationFiles(context(), ports());
  // Once user.txt is gone, the second run takes the folders innermost first, ending with the
  // publisher folder, which was never listed.
  EXPECT_EQ(files.deleted,
            (std::vector<std::string>{installFolder + "\\data", installFolder, "C:\\Program Files\\Acme"}));
}

// A listed file the install made hidden or system (a folder's desktop.ini) is the application's as
// any other: it goes, and the folder with it.
TEST_F(RemovalSteps, FileByFileRemovesTheListedHiddenFiles) {
  record.cleanItAll = "0";
  recordFile("files.cfg", "notes.exe\r\ndesktop.ini\r\n");
  files.folders = {installFolder};
  files.files[installFolder + "\\notes.exe"] = "";
  // desktop.ini is listed after notes.exe and marked hidden; it is deleted in list order like any
  // other.
  files.hidden.insert(installFolder + "\\desktop.ini");

  const auto result = removeApplicationFiles(context(), ports());

  EXPECT_EQ(files.deleted, (std::vector<std::string>{installFolder + "\\notes.exe", installFolder + "\\desktop.ini"}));
  EXPECT_FALSE(result.outcome.leftOver);
}

TEST_F(RemovalSteps, FileByFileNeverGoesThroughALinkAndTellsWhatStays) {
  record.cleanItAll = "0";
  recordFile("files.cfg", "link\\canary.txt\r\nnotes.exe\r\nheld.dll\r\n");
  recordFile("folders.cfg", "link\\deeper\r\n");
  files.folders = {installFolder, installFolder + "\\link", installFolder + "\\link\\deeper"};
  // link is a link: the listed file and folder reached through it stay untouched.
  files.links = {installFolder + "\\link"};
  for (const char* name : {"\\link\\canary.txt", "\\notes.exe", "\\held.dll"}) files.files[installFolder + name] = "";
  // held.dll is locked, so its delete fails and the outcome is left over for a second run.
  files.locked = {installFolder + "\\held.dll"};

  const auto result = removeApplicationFiles(context(), ports());
  EXPECT_EQ(files.deleted, std::vector<std::string>{installFolder + "\\notes.exe"});
  EXPECT_TRUE(result.outcome.leftOver) << "a listed file that stays";
  EXPECT_EQ(result.outcome.refused, 0) << "a link is not a damaged record";

  files.locked.clear();
  files.deleted.clear();
  EXPECT_FALSE(removeApplicationFiles(context(), ports()).outcome.leftOver)
      << "an unlisted file keeps the install folder, but nothing the removal was asked for stays";
  recordFile("files.cfg", "x.txt\r\n");
  // Now the install folder is itself the link.
  installFolder += "\\link";
  files.files[installFolder + "\\x.txt"] = "";
  files.deleted.clear();
  const auto linked = removeApplicationFiles(context(), ports());
  EXPECT_TRUE(files.deleted.empty()) << "an install folder that is a link";
  EXPECT_EQ(linked.outcome.stays.byHand, std::vector<core::Path>{pathOf(installFolder)})
      << "its files stay, and are told";
}

TEST_F(RemovalSteps, EmptyFoldersAboveTheInstallFolderGoUpToAProtectedOne) {
  struct Case {
    std::string installFolder;
    std::string cleanItAll;
    std::vector<std::string> others;  // what else is on the disk
    std::vector<std::string> gone;
    std::vector<std::string> kept;
  };
  const std::string apps = "C:\\Program Files\\Apps Uni";
  const std::string games = "C:\\Users\\ann\\Documents\\Games";
  // Empty parents go up to a protected folder, or to one that still holds something such as Paint;
  // under the user's known folders only the install folder goes, so Games stays though empty.
  const Case cases[] = {
      {apps + "\\TinyNotes", "1", {}, {apps, apps + "\\TinyNotes"}, {"C:\\Program Files"}},
      {apps + "\\TinyNotes", "0", {}, {apps, apps + "\\TinyNotes"}, {"C:\\Program Files"}},
      {apps + "\\TinyNotes", "1", {apps + "\\Paint"}, {apps + "\\TinyNotes"}, {apps}},
      {"C:\\Users\\ann\\Apps\\Notes", "1", {}, {"C:\\Users\\ann\\Apps"}, {"C:\\Users\\ann"}},
      {"C:\\Users\\ann\\Roaming\\Acme\\Notes", "0", {}, {"C:\\Users\\ann\\Roaming\\Acme"}, {"C:\\Users\\ann\\Roaming"}},
      {games + "\\Notes", "0", {}, {games + "\\Notes"}, {games}},
  };
  for (const Case& c : cases) {
    files = {};
    record.cleanItAll = c.cleanItAll;
    installFolder = c.installFolder;
    recordFile("files.cfg", "notes.exe\r\n");
    files.files[installFolder + "\\notes.exe"] = "";
    // Registers every folder from the install folder upward while the text is longer than three
    // characters: for C:\Program Files\Apps Uni\TinyNotes it inserts TinyNotes, Apps Uni and
    // Program Files, then stops at C:, so no root is added.
    for (std::string folder = installFolder; folder.size() > 3; folder = folder.substr(0, folder.find_last_of('\\'))) {
      files.folders.insert(folder);
    }
    for (const std::string& other : c.others) files.folders.insert(other);
    const auto result = removeApplicationFiles(context(), ports());
    EXPECT_FALSE(result.refused) << c.installFolder;
    for (const std::string& folder : c.gone) EXPECT_FALSE(files.folderExists(pathOf(folder))) << folder;
    for (const std::string& folder : c.kept) EXPECT_TRUE(files.folderExists(pathOf(folder))) << folder;
  }
}

// With "placed.cfg" a folder goes whole, or empty, only when the installer created it; from one
// that existed before only what it placed there goes.
TEST_F(RemovalSteps, WithThePlacedListOnlyWhatTheInstallerPlacedGoes) {
  struct Case {
    const char* name;
    std::string installFolder;
    const char* cleanItAll;
    std::vector<std::string> createdFolders;
    std::vector<std::string> placedFiles;
    std::vector<std::string> otherFiles;  // the neighbours: they stay
    std::vector<std::string> gone;        // files and folders that go
    std::vector<std::string> kept;        // folders that stay
  };
  const std::string docs = "C:\\Users\\ann\\Documents";
  // In the third case desktop.ini is placed but not listed in files.cfg, and still goes; in the
  // fourth the folder existed before, so only placed files go and C:\apps stays.
  const Case cases[] = {
      {"a folder that held a neighbour before",
       "C:\\apps",
       "1",
       {"C:\\apps\\lib"},
       {"C:\\apps\\app.exe", "C:\\apps\\desktop.ini", "C:\\apps\\lib\\x.dll"},
       {"C:\\apps\\Neighbour\\n.txt"},
       {"C:\\apps\\app.exe", "C:\\apps\\desktop.ini", "C:\\apps\\lib"},
       {"C:\\apps", "C:\\apps\\Neighbour"}},
      {"made inside the documents",
       docs + "\\Vendor\\DocApp",
       "1",
       {docs + "\\Vendor", docs + "\\Vendor\\DocApp"},
       {docs + "\\Vendor\\DocApp\\app.exe"},
       {docs + "\\letter.txt"},
       {docs + "\\Vendor\\DocApp", docs + "\\Vendor"},
       {docs}},
      {"file by file with the folder's desktop.ini",
       "C:\\Program Files\\Acme\\Notes",
       "0",
       {"C:\\Program Files\\Acme", "C:\\Program Files\\Acme\\Notes"},
       {"C:\\Program Files\\Acme\\Notes\\notes.exe", "C:\\Program Files\\Acme\\Notes\\desktop.ini"},
       {"C:\\Program Files\\Other\\other.exe"},
       {"C:\\Program Files\\Acme\\Notes\\desktop.ini", "C:\\Program Files\\Acme\\Notes", "C:\\Program Files\\Acme"},
       {"C:\\Program Files"}},
      {"file by file in a folder that existed before",
       "C:\\apps",
       "0",
       {},
       {"C:\\apps\\notes.exe", "C:\\apps\\desktop.ini"},
       {},
       {"C:\\apps\\desktop.ini"},
       {"C:\\apps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.files.clear();
    files.folders.clear();
    installFolder = c.installFolder;
    record.cleanItAll = c.cleanItAll;
    record.publisherFolderName = "Acme";
    recordFile("files.cfg", "notes.exe\r\n");
    // Every case starts with the two guard folders and the install folder present; created folders
    // are added both to the placed list and to the disk.
    files.folders = {"C:\\Program Files", "C:\\Users\\ann\\Documents", installFolder};
    core::PlacedList placed;
    for (const std::string& folder : c.createdFolders) {
      // A trailing backslash in the placed list must still name the folder.
      placed.addFolder(pathOf(folder + "\\"));
      files.folders.insert(folder);
    }
    for (const std::string& file : c.placedFiles) placed.addFile(pathOf(file));
    for (const std::string& file : c.placedFiles) files.files[file] = "";
    for (const std::string& file : c.otherFiles) files.files[file] = "";
    for (const std::string& file : c.otherFiles) files.folders.insert(file.substr(0, file.rfind('\\')));
    RemovalContext withList = context();
    // Reading back the placed list's text checks that what PlacedList writes decides the same once
    // read again.
    withList.placed = std::make_shared<const core::PlacedList>(core::PlacedList::read(placed.text()));

    const ApplicationFilesResult result = removeApplicationFiles(withList, ports());

    EXPECT_FALSE(result.refused);
    EXPECT_FALSE(result.outcome.leftOver);
    EXPECT_EQ(result.outcome.refused, 0);
    for (const std::string& path : c.gone)
      EXPECT_FALSE(files.fileExists(pathOf(path)) || files.folderExists(pathOf(path))) << path;
    for (const std::string& path : c.kept) EXPECT_TRUE(files.folderExists(pathOf(path))) << path;
    for (const std::string& file : c.otherFiles) EXPECT_TRUE(files.fileExists(pathOf(file))) << file;
  }
}

TEST_F(RemovalSteps, APackGoesWholeOnlyFromAFolderTheInstallerCreatedAndARefusedOneStays) {
  // The other record folder is made a system tree here, so a pack there must be refused.
  const core::FolderGuard withRecords{{.systemTrees = {"C:\\Windows", "C:\\ProgramData\\Velmora\\Other.s"},
                                       .userTrees = kProtected.userTrees,
                                       .folders = kProtected.folders}};
  const std::string docs = "C:\\Users\\ann\\Documents";
  files.folders = {docs, docs + "\\Road Samples", "C:\\Program Files\\OtherApp", "C:\\ProgramData\\Velmora\\Other.s"};
  files.files = {{docs + "\\Road Samples\\a.txt", ""},
                 {"C:\\Program Files\\OtherApp\\other.exe", ""},
                 {"C:\\Program Files\\OtherApp\\pack.dat", ""},
                 {"C:\\ProgramData\\Velmora\\Other.s\\setupsettings.cfg", ""}};
  core::PlacedList placed;
  placed.addFolder(pathOf(docs + "\\Road Samples"));
  placed.addFile(pathOf(docs + "\\Road Samples\\a.txt"));
  placed.addFile(pathOf("C:\\Program Files\\OtherApp\\pack.dat"));
  placed.addFile(pathOf("C:\\ProgramData\\Velmora\\Other.s\\setupsettings.cfg"));
  const RemovalContext base = context();
  // Built by hand so one context carries this guard and the placed list.
  const RemovalContext withList{
      base.appRecordFolder,  record,      base.installFolder, kRoots,
      base.sharedDataFolder, "Windows 7", withRecords,        std::make_shared<const core::PlacedList>(placed)};
  const auto pack = [&](const std::string& folder, const std::string& root) {
    return removePack(packIn(folder, root), withList, files, files);
  };

  const RemovalOutcome documents = pack(docs + "\\Road Samples", docs);
  const RemovalOutcome other = pack("C:\\Program Files\\OtherApp", "C:\\Program Files");
  const RemovalOutcome otherRecord = pack("C:\\ProgramData\\Velmora\\Other.s", "C:\\ProgramData\\");
  // Unlisted is neither on disk nor created by the installer.
  const RemovalOutcome unlisted = pack("C:\\Program Files\\Unlisted", "C:\\Program Files");

  EXPECT_EQ(documents.refused + other.refused, 0);
  EXPECT_FALSE(documents.leftOver || other.leftOver);
  EXPECT_FALSE(files.folderExists(pathOf(docs + "\\Road Samples")));
  EXPECT_TRUE(files.folderExists(pathOf(docs)));
  EXPECT_FALSE(files.fileExists(pathOf("C:\\Program Files\\OtherApp\\pack.dat")));
  EXPECT_TRUE(files.fileExists(pathOf("C:\\Program Files\\OtherApp\\other.exe")));
  for (const RemovalOutcome& refused : {otherRecord, unlisted}) {
    EXPECT_EQ(refused.refused, 1);
    EXPECT_TRUE(refused.leftOver) << "a refused pack counts as something that remains";
  }
  // setupsettings.cfg stays though the placed list names it, because its pack was refused.
  EXPECT_TRUE(files.fileExists(pathOf("C:\\ProgramData\\Velmora\\Other.s\\setupsettings.cfg")));
}

// A folder goes whole only with what the install placed and what the application made there at
// run time: a program the install did not place stays, alone in a folder the install made, or with
// the highest folder around it that holds nothing the install placed; every one is told with why,
// and none keeps the record. A program is judged by what it is: a helper script or a cache of
// scripts goes, an installer package kept under another name stays. A file held open is told by
// name, and keeps it.
TEST_F(RemovalSteps, TheWholeFolderKeepsProgramsTheInstallDidNotPlaceAndNamesWhatStays) {
  record.cleanItAll = "1";
  installFolder = "C:\\apps\\Host";
  const std::string host = installFolder;
  core::PlacedList placed;
  placed.addFolder(pathOf(host));
  placed.addFolder(pathOf(host + "\\bin\\"));
  // Only host and bin were created, and three files placed; everything else below is not the
  // install's.
  for (const char* file : {"\\host.exe", "\\bin\\host.dll", "\\bin\\held.dll"}) placed.addFile(pathOf(host + file));
  files.folders = {host,
                   host + "\\bin",
                   host + "\\Plug",
                   host + "\\Plug\\lib",
                   host + "\\cache",
                   host + "\\Scripts",
                   host + "\\Update"};
  // Besides the placed files: addon.ocx is a program alone in bin, a folder the install made, so
  // it stays and is told by itself; Plug is not in the placed list and holds a program two levels
  // down, so Plug, the highest folder around it holding nothing placed, is told; the cache's data
  // and script, settings.ini and the batch script go, a script being no kept program even when it
  // starts one; next.tmp holds installer-package content under a .tmp name and keeps Update.
  files.files = {{host + "\\host.exe", ""},
                 {host + "\\bin\\host.dll", ""},
                 {host + "\\bin\\held.dll", ""},
                 {host + "\\bin\\addon.ocx", velmora::test::programImage()},
                 {host + "\\Plug\\readme.txt", "plug"},
                 {host + "\\Plug\\lib\\plug.dll", velmora::test::programImage(0xF8, 0x20B)},
                 {host + "\\cache\\page.dat", ""},
                 {host + "\\cache\\page.js", "function f() { return 1; }"},
                 {host + "\\settings.ini", ""},
                 {host + "\\Scripts\\RUN.CMD", "@echo off\r\nstart host.exe\r\n"},
                 {host + "\\Update\\next.tmp", velmora::test::installerPackage()}};
  // held.dll is placed but locked, so the first run cannot delete it.
  files.locked = {host + "\\bin\\held.dll"};
  RemovalContext removal = context();
  removal.placed = std::make_shared<const core::PlacedList>(placed);

  const ApplicationFilesResult result = removeApplicationFiles(removal, ports());

  for (const char* gone : {"\\host.exe", "\\bin\\host.dll", "\\cache\\page.dat", "\\cache\\page.js", "\\settings.ini",
                           "\\Scripts\\RUN.CMD"})
    EXPECT_FALSE(files.fileExists(pathOf(host + gone))) << gone;
  EXPECT_FALSE(files.folderExists(pathOf(host + "\\cache"))) << "what the application made at run time goes";
  for (const char* kept : {"\\bin\\addon.ocx", "\\Plug\\readme.txt", "\\Plug\\lib\\plug.dll", "\\Update\\next.tmp"})
    EXPECT_TRUE(files.fileExists(pathOf(host + kept))) << kept;
  const std::vector<StayingItem> notPlaced = {
      {pathOf(host + "\\Plug"), "it holds programs the install did not place (plug.dll)"},
      {pathOf(host + "\\Update"), "it holds programs the install did not place (next.tmp)"},
      {pathOf(host + "\\bin\\addon.ocx"), "a program the install did not place"}};
  std::vector<StayingItem> told = result.outcome.stays.notPlaced;
  // Sorted by path so the comparison does not rest on the order the step tells them.
  std::sort(told.begin(), told.end(), [](const auto& a, const auto& b) { return a.path.text() < b.path.text(); });
  EXPECT_EQ(told, notPlaced);
  ASSERT_EQ(result.outcome.stays.failed.size(), 1u);
  EXPECT_EQ(result.outcome.stays.failed.front().path, pathOf(host + "\\bin\\held.dll"));
  EXPECT_TRUE(result.outcome.leftOver) << "the held file keeps the record for a second run";

  // Once the file is let go, a second run removes it and keeps only what is not the application's.
  files.locked.clear();
  const ApplicationFilesResult second = removeApplicationFiles(removal, ports());
  EXPECT_FALSE(files.fileExists(pathOf(host + "\\bin\\held.dll")));
  // On the second run the three unplaced items are still told, yet none of them keeps the record.
  EXPECT_FALSE(second.outcome.leftOver || second.outcome.stays.keepsRecord());
  EXPECT_EQ(second.outcome.stays.notPlaced.size(), 3u);
}

}  // namespace
}  // namespace uninstaller
