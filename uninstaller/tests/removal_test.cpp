/*
 * Exercises the uninstaller's removal steps against the real file system and registry. Each test
 * builds a scratch folder holding a record folder, three application-data roots, shortcut files
 * and an install folder, then writes the record's .cfg lists and creates registry entries. It then
 * calls the removal functions with a freshly built context and the Win32-backed ports, and checks
 * what remains. The fixture's destructor deletes the test keys deepest first, plus the uninstall,
 * App Paths and Run entries, so a failing test leaves little registry residue. The cases cover
 * full removal, general-settings-only and file-by-file removal, system keys that must stay, and
 * records aimed outside the install area.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "core/services/file_checks.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/system_folder_guard.h"
#include "core/services/windows_file_system.h"
#include "tests/support/test_paths.h"
#include "uninstaller/removal_ports_win32.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/services.h"
#include "tests/support/whole_files.h"

namespace uninstaller {
namespace {

// Every key the tests create sits under this root, so the destructor can remove them by fixed
// relative names.
const std::string kTestKey = "HKCU\\Software\\VelmoraTests\\Removal";
const std::string kAppName = "VelmoraRemovalTest";
// Built during static initialisation from kAppName, which is defined above it in this file, so
// their order must stay.
const std::string kUninstallEntry = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kAppName;
// Its last part matches the record's mainExecutable; the first test expects removeSystemEntries to
// delete it.
const std::string kAppPaths = "HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS\\velmoraremovaltest.exe";
// Holds a value named kAppName that the tests expect the removal steps to delete.
const std::string kUserRun = "HKCU\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

// Drops every status text and pumps no messages, since these tests have no window to update.
class WindowProgress final : public RemovalProgress {
 public:
  void status(const std::string&) override {}
  void runPendingMessages() override {}
};

// Any successful attribute query counts, so this is true for files and folders alike.
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// ASSERT_TRUE in a void helper returns only from the helper, so a failed write is recorded but the
// calling test carries on.
void write(const std::string& path, const std::string& bytes = "x") {
  ASSERT_TRUE(velmora::test::writeWholeFile(path, bytes));
}

// CreateDirectoryA makes one level at a time, so parents must precede children in the list;
// failures such as an existing folder are ignored.
void makeFolders(const std::string& root, std::initializer_list<const char*> folders) {
  for (const char* folder : folders) CreateDirectoryA((root + "\\" + folder).c_str(), nullptr);
}

// A record folder, application-data roots and an install folder in a scratch folder, and
// registry entries under names unique to these tests; the registry is cleaned when it goes.
class RemovalUnderWine : public ::testing::Test {
 protected:
  // The install folder is Programs\Acme\<appName>, matching publisherFolderName and appName, so
  // the whole-folder test can see Acme and Programs emptied above it.
  RemovalUnderWine() : root_(velmora::test::scratchFolder("uninstaller-removal")) {
    makeFolders(root_, {"record", "all", "local", "roaming", "links", "Programs", "Programs\\Acme",
                        "Programs\\Acme\\"
                        "VelmoraRemovalTest"});
    record.appName = kAppName;
    record.runAtStartupRegistered = "y";
    record.runAtStartupAllUsers = "0";
    // The shortcut paths point into the scratch links folder; the first test writes plain files
    // there and expects removeShortcuts to delete each.
    record.quickLaunchShortcutPath = core::Path::from(root_ + "\\links\\quick.lnk");
    record.desktopShortcutPath = core::Path::from(root_ + "\\links\\desktop.lnk");
    record.startMenuShortcutPath = core::Path::from(root_ + "\\links\\start.lnk");
    record.publisherFolderName = "Acme";
    record.mainExecutable = "velmoraremovaltest.exe";
    installFolder = root_ + "\\Programs\\Acme\\" + kAppName;
  }
  ~RemovalUnderWine() override {
    // Deepest first, because RegDeleteKeyA will not delete a key that still has subkeys; the empty
    // suffix removes kTestKey itself last.
    for (const char* key : {"\\Keys\\Parent\\Child", "\\Keys\\Parent", "\\Keys\\Leaf", "\\Keys", ""}) {
      RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\VelmoraTests\\Removal" + std::string(key)).c_str());
    }
    (void)DeleteRegistryKey(kUninstallEntry);
    (void)DeleteRegistryKey(kAppPaths);
    (void)DeleteRegistryValue(kUserRun, kAppName);
  }

  // Reads record and installFolder at each call, so a test's changes to them before calling are
  // seen; the data roots end in a backslash.
  RemovalContext context(const core::FolderGuard& guard, const std::string& windowsVersion = "Windows XP") {
    return {core::Path::from(root_ + "\\record").value(),
            record,
            core::Path::from(installFolder).value(),
            {root_ + "\\all\\", root_ + "\\local\\", root_ + "\\roaming\\"},
            core::Path::from(core::GetSpecialFolder(35) + "Velmora").value(),
            windowsVersion,
            guard,
            {}};
  }
  RemovalPorts ports() { return {disk_, files_, registry_, taskbar_, progress_}; }

  std::string root_;
  core::SetupRecord record;
  std::string installFolder;
  // Built from the same shared Velmora path that context() passes, so the guard and the context
  // name one folder.
  core::FolderGuard guard_ = core::systemFolderGuard(core::Path::from(core::GetSpecialFolder(35) + "Velmora"));
  core::WindowsFileSystem disk_;
  DiskFiles files_;
  SystemRegistry registry_;
  ShellTaskbarPins taskbar_;
  WindowProgress progress_;
};

// Full removal: a listed key with subkeys stays and is reported, the roaming data entry goes, and
// with cleanItAll set plus a placed list the install folder and its emptied parents go.
TEST_F(RemovalUnderWine, RemovesTheListedSettingsShortcutsEntriesAndTheWholeFolder) {
  // Leaf has no subkeys and is expected to go; Parent will hold Child and is expected to stay.
  write(root_ + "\\record\\registrylocations.cfg", kTestKey + "\\Keys\\Leaf\r\n" + kTestKey + "\\Keys\\Parent\r\n");
  // The test expects the ROAMING entry removed, along with a read-only file deep inside it, while
  // local\Kept stays in place.
  write(root_ + "\\record\\appdatalocations.cfg", "ROAMING\\Acme\\Notes\r\nlocal\\Kept\r\n");
  ASSERT_TRUE(core::CreateRegistryKey(kTestKey + "\\Keys\\Leaf"));
  ASSERT_TRUE(core::CreateRegistryKey(kTestKey + "\\Keys\\Parent\\Child"));
  makeFolders(root_, {"roaming\\Acme", "roaming\\Acme\\Notes", "roaming\\Acme\\Notes\\cache", "local\\Kept"});
  write(root_ + "\\roaming\\Acme\\Notes\\cache\\locked.dat");
  // DeleteFile refuses read-only files, yet the test still expects the Notes folder gone.
  SetFileAttributesA((root_ + "\\roaming\\Acme\\Notes\\cache\\locked.dat").c_str(), FILE_ATTRIBUTE_READONLY);
  for (const std::string& link : {record.quickLaunchShortcutPath->text(), record.desktopShortcutPath->text(),
                                  record.startMenuShortcutPath->text()}) {
    write(link);
  }
  ASSERT_TRUE(core::CreateRegistryKey(kUninstallEntry));
  ASSERT_TRUE(core::CreateRegistryKey(kAppPaths));
  ASSERT_TRUE(core::SetRegistryString(kUserRun, kAppName, "notes.exe"));
  // Set after construction; context() copies the record, so every later step sees it.
  record.cleanItAll = "1";
  write(installFolder + "\\notes.exe");
  makeFolders(installFolder, {"data"});
  write(installFolder + "\\data\\user.txt");

  // Each step gets its own context; results not under test are discarded.
  const RemovalOutcome settings = removeRegistrySettings(SettingsRemovalChoice::AllSettings, context(guard_), ports());
  EXPECT_FALSE(removeAppDataSettings(SettingsRemovalChoice::AllSettings, context(guard_), ports()).leftOver);
  (void)removeShortcuts(context(guard_), ports());
  EXPECT_TRUE(removeSystemEntries(context(guard_), ports()).stays.empty());
  EXPECT_FALSE(removeUninstallEntry(context(guard_), ports()));
  core::PlacedList placed;
  for (const std::string& folder : {root_ + "\\Programs", root_ + "\\Programs\\Acme", installFolder}) {
    placed.addFolder(core::Path::from(folder).value());
  }
  placed.addFile(core::Path::from(installFolder + "\\notes.exe").value());
  RemovalContext whole = context(guard_);
  whole.placed = std::make_shared<const core::PlacedList>(placed);
  const auto result = removeApplicationFiles(whole, ports());

  EXPECT_FALSE(core::RegistryKeyExists(kTestKey + "\\Keys\\Leaf"));
  EXPECT_TRUE(core::RegistryKeyExists(kTestKey + "\\Keys\\Parent\\Child")) << "a key with subkeys stays";
  ASSERT_EQ(settings.stays.registryEntries.size(), 1u) << "and is told";
  EXPECT_EQ(settings.stays.registryEntries.front().entry, kTestKey + "\\Keys\\Parent");
  EXPECT_FALSE(exists(root_ + "\\roaming\\Acme\\Notes"));
  EXPECT_TRUE(exists(root_ + "\\roaming\\Acme"));
  EXPECT_TRUE(exists(root_ + "\\local\\Kept"));
  for (const std::string& link : {record.quickLaunchShortcutPath->text(), record.desktopShortcutPath->text(),
                                  record.startMenuShortcutPath->text()}) {
    EXPECT_FALSE(exists(link)) << link;
  }
  EXPECT_FALSE(core::RegistryKeyExists(kUninstallEntry));
  EXPECT_FALSE(core::RegistryKeyExists(kAppPaths));
  EXPECT_FALSE(core::RegistryValueExists(kUserRun, kAppName));
  EXPECT_FALSE(result.refused);
  // The reported folder is the publisher folder Acme, not the application folder.
  EXPECT_EQ(result.installFolder.text(), root_ + "\\Programs\\Acme");
  EXPECT_FALSE(exists(root_ + "\\Programs\\Acme"));
  EXPECT_FALSE(result.outcome.leftOver);
  // Emptied folders above go too, up to one that holds something else.
  EXPECT_FALSE(exists(root_ + "\\Programs"));
  // The record folder sits beside Programs under the scratch root, so it must survive the upward
  // walk.
  EXPECT_TRUE(exists(root_ + "\\record"));
}

// General settings only, removed file by file: listed values go and an unlisted one stays,
// application data is left, and only listed files and emptied listed folders go.
TEST_F(RemovalUnderWine, GeneralSettingsAndFileByFile) {
  // A key line that names no usable key; the value expectations below must hold regardless.
  write(root_ + "\\record\\registrylocations.cfg", "<>\r\n");
  // Each line is key!value; the second value name itself contains '!', and the test expects it
  // removed, so only the first '!' splits.
  write(root_ + "\\record\\registryvalues.cfg", kTestKey + "!Gone\r\n" + kTestKey + "!odd!name\r\n");
  write(root_ + "\\record\\appdatalocations.cfg", "ROAMING\\Acme\r\n");
  ASSERT_TRUE(core::CreateRegistryKey(kTestKey));
  ASSERT_TRUE(core::SetRegistryString(kTestKey, "Gone", "1"));
  ASSERT_TRUE(core::SetRegistryString(kTestKey, "odd!name", "1"));
  ASSERT_TRUE(core::SetRegistryString(kTestKey, "Kept", "1"));
  makeFolders(root_, {"roaming\\Acme"});
  record.cleanItAll = "0";
  write(root_ + "\\record\\files.cfg", "notes.exe\r\ndata\\a.txt\r\nmissing.txt\r\n");
  // data is listed but still holds user.txt, so it stays; empty is listed and empty, so it goes.
  write(root_ + "\\record\\folders.cfg", "data\r\nempty\r\n");
  makeFolders(installFolder, {"data", "empty"});
  write(installFolder + "\\notes.exe");
  write(installFolder + "\\data\\a.txt");
  write(installFolder + "\\data\\user.txt");

  (void)removeRegistrySettings(SettingsRemovalChoice::GeneralSettingsOnly, context(guard_), ports());
  const auto result = removeApplicationFiles(context(guard_), ports());

  EXPECT_FALSE(core::RegistryValueExists(kTestKey, "Gone"));
  EXPECT_FALSE(core::RegistryValueExists(kTestKey, "odd!name"));
  EXPECT_TRUE(core::RegistryValueExists(kTestKey, "Kept"));
  EXPECT_TRUE(exists(root_ + "\\roaming\\Acme")) << "application data stays with the general settings";
  // Without cleanItAll the reported folder is the install folder itself.
  EXPECT_EQ(result.installFolder.text(), installFolder);
  EXPECT_FALSE(exists(installFolder + "\\notes.exe"));
  EXPECT_FALSE(exists(installFolder + "\\data\\a.txt"));
  EXPECT_FALSE(exists(installFolder + "\\empty"));
  EXPECT_TRUE(exists(installFolder + "\\data\\user.txt"));
  EXPECT_TRUE(exists(root_ + "\\Programs\\Acme")) << "folders above an unlisted file stay";
}

TEST_F(RemovalUnderWine, ListedKeysAndValuesOutsideAVendorsKeyGoAndTheSystemsOwnStay) {
  // The application's extension and file class, listed deepest first: each is judged before any goes.
  const std::string association = "HKCU\\Software\\Classes\\.velmoraremovaltest";
  const std::string fileClass = "HKCU\\Software\\Classes\\VelmoraRemovalTest.File";
  const std::vector<std::string> classKeys = {fileClass + "\\shell\\open\\command", fileClass + "\\shell\\open",
                                              fileClass + "\\shell", fileClass, association};
  std::string keys;
  for (const std::string& key : classKeys) keys += key + "\r\n";
  // HKCU\Software\Microsoft, HKCU\Software and the bare hive are listed too; the test expects
  // Microsoft to survive.
  write(root_ + "\\record\\registrylocations.cfg", keys + "HKCU\\Software\\Microsoft\r\nHKCU\\Software\r\nHKCU\r\n");
  write(root_ + "\\record\\registryvalues.cfg",
        kUserRun + "!" + kAppName + "\r\nHKCU\\Software\\Microsoft\\Windows\\CurrentVersion!VelmoraRemovalTest\r\n");
  ASSERT_TRUE(core::CreateRegistryKey(classKeys[0]));
  // "@" names the key's default value; the command points into the install folder.
  ASSERT_TRUE(core::SetRegistryString(classKeys[0], "@", "\"" + installFolder + "\\notes.exe\" \"%1\""));
  ASSERT_TRUE(core::CreateRegistryKey(association));
  ASSERT_TRUE(core::SetRegistryString(association, "@", "VelmoraRemovalTest.File"));
  ASSERT_TRUE(core::SetRegistryString(kUserRun, kAppName, "notes.exe"));
  const std::string currentVersion = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion";
  // Same name as the Run value but directly under CurrentVersion; the test expects this one kept.
  ASSERT_TRUE(core::SetRegistryString(currentVersion, "VelmoraRemovalTest", "kept"));

  (void)removeRegistrySettings(SettingsRemovalChoice::GeneralSettingsOnly, context(guard_), ports());

  for (const std::string& key : classKeys) EXPECT_FALSE(core::RegistryKeyExists(key)) << key;
  EXPECT_FALSE(core::RegistryValueExists(kUserRun, kAppName));
  EXPECT_TRUE(core::RegistryValueExists(currentVersion, "VelmoraRemovalTest"));
  (void)DeleteRegistryValue(currentVersion, "VelmoraRemovalTest");
  for (const std::string& key : classKeys) (void)DeleteRegistryKey(key);
  EXPECT_TRUE(core::RegistryKeyExists("HKCU\\Software\\Microsoft"));
}

// A record aimed at parent folders, the Windows folder and guarded roots must delete nothing
// outside the install area; system or drive-root install folders must be refused.
TEST_F(RemovalUnderWine, AHostileRecordDeletesNothingOutside) {
  const std::string windows = core::GetSpecialFolder(36);
  const std::string roaming = core::GetSpecialFolder(26);
  // Confirms the target file exists up front, so its survival at the end means something.
  ASSERT_TRUE(core::FileExists(*core::Path::from(windows + "win.ini")));
  // The test expects all four lines refused, so removeAppDataSettings must report a refused count
  // of 4.
  write(root_ + "\\record\\appdatalocations.cfg", "ROAMING\\..\r\nROAMING\\..\\..\r\nLOCAL\\.\r\nALL\\Velmora\r\n");
  const std::string shared = core::GetSpecialFolder(35) + "Velmora";
  // Created so that a wrongful removal through ALL\Velmora would show as a missing folder.
  CreateDirectoryA(shared.c_str(), nullptr);
  // The desktop shortcut points at a system file that must survive removeShortcuts.
  record.desktopShortcutPath = core::Path::from(windows + "win.ini");
  record.cleanItAll = "0";
  // One relative path climbs out of the install folder and one is an absolute path to a system
  // file; neither may be deleted.
  write(root_ + "\\record\\files.cfg", "..\\..\\..\\..\\x.txt\r\n" + windows + "win.ini\r\n");
  write(root_ + "\\record\\folders.cfg", "..\r\n");
  write(root_ + "\\x.txt");
  write(installFolder + "\\user.txt");
  RemovalContext hostile = context(guard_);
  // Swaps in real special folders as roots, so any escape would land in real system locations.
  hostile.appDataRoots = {core::GetSpecialFolder(35), core::GetSpecialFolder(28), roaming};

  EXPECT_EQ(removeAppDataSettings(SettingsRemovalChoice::AllSettings, hostile, ports()).refused, 4);
  (void)removeShortcuts(hostile, ports());
  // With an ordinary install folder the call itself is not refused; only the escaping entries must
  // come to nothing.
  EXPECT_FALSE(removeApplicationFiles(hostile, ports()).refused);
  // Tries the Windows folder, its drive root (the first three characters, such as C:\) and special
  // folder 38 as the install folder, in both cleanItAll modes.
  for (const std::string& folder : {windows, windows.substr(0, 3), core::GetSpecialFolder(38)}) {
    hostile.installFolder = core::Path::from(folder).value();
    for (const char* whole : {"1", "0"}) {
      hostile.record.cleanItAll = whole;
      EXPECT_TRUE(removeApplicationFiles(hostile, ports()).refused) << folder;
    }
  }

  // Everything the hostile record aimed at, plus the unlisted user file, must still exist.
  EXPECT_TRUE(core::FileExists(*core::Path::from(windows + "win.ini")));
  EXPECT_TRUE(exists(root_ + "\\x.txt"));
  EXPECT_TRUE(exists(roaming));
  EXPECT_TRUE(exists(shared));
  EXPECT_TRUE(exists(installFolder + "\\user.txt"));
}

}  // namespace
}  // namespace uninstaller
