#include "uninstaller/removal_rules.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

const AppDataRoots kRoots{"C:\\ProgramData\\", "C:\\Users\\ann\\Local\\", "C:\\Users\\ann\\Roaming\\"};

TEST(RemovalRules, AppDataLinesNameAFolderBelowTheirRoot) {
  struct Case {
    const char* line;
    const char* folder;  // nullptr: the line names no folder
  };
  const Case cases[] = {
      {"ALL\\Acme\\Notes", "C:\\ProgramData\\Acme\\Notes"},
      {"LOCAL\\Notes", "C:\\Users\\ann\\Local\\Notes"},
      {"ROAMING\\Notes\\cache", "C:\\Users\\ann\\Roaming\\Notes\\cache"},
      {"ALL\\", nullptr},
      {"all\\Notes", nullptr},
      {"Roaming\\Notes", nullptr},
      {"<>", nullptr},
      {"", nullptr},
      {"C:\\Notes", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = appDataFolderFor(c.line, kRoots);
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder) << c.line;
    } else {
      ASSERT_TRUE(folder) << c.line;
      EXPECT_EQ(folder->folder, c.folder);
    }
  }
  EXPECT_EQ(appDataFolderFor("LOCAL\\" + std::string(1200, 'n'), kRoots)->folder.size(), kRoots.local.size() + 999);
}

TEST(RemovalRules, RegistryValueEntriesSplitAtTheFirstBang) {
  const auto entries = registryValueEntries("HKCU\\Software\\Acme!Size\r\nno bang\r\nHKLM\\Software\\Acme!a!b\r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "HKCU\\Software\\Acme");
  EXPECT_EQ(entries[0].valueName, "Size");
  EXPECT_EQ(entries[1].key, "HKLM\\Software\\Acme");
  EXPECT_EQ(entries[1].valueName, "a!b");
  EXPECT_TRUE(registryValueEntries(" <> \r\nHKCU\\Software\\Acme!Size\r\n").empty());
  EXPECT_TRUE(registryValueEntries("").empty());
  std::string many;
  for (int i = 0; i < 150; ++i) many += "HKCU\\Software\\Acme!v" + std::to_string(i) + "\r\n";
  EXPECT_EQ(registryValueEntries(many).size(), 101u);
}

TEST(RemovalRules, EveryListedKeyMayGoButHiveRootsAndThePlacesWindowsAndOtherProgramsShare) {
  struct Case {
    const char* path;
    bool allowed;
  };
  const Case cases[] = {
      {"HKCU\\Software\\Acme", true},
      {"HKCU\\Software\\Acme\\Notes\\Recent", true},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Notes", true},
      {"HKLM\\Software\\Wow6432Node\\Acme\\Notes", true},
      {"HKCU\\Software\\Acme\\Notes\\", true},
      // The application's own entries in shared places: its file class, App Paths and Run keys.
      {"HKCU\\Software\\Classes\\.notes", true},
      {"HKCR\\NotesFile", true},
      {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\notes.exe", true},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Notes", true},
      {"HKUS\\.DEFAULT\\Software\\Acme", true},
      // Hive roots, the shared keys themselves and every key above them.
      {"HKCU", false},
      {"HKLM\\", false},
      {"HKCR", false},
      {"HKUS\\.DEFAULT", false},
      {"HKCC", false},
      {"HKCU\\Software", false},
      {"HKCU\\Software\\", false},
      {"HKCU\\Software\\Classes", false},
      {"HKCU\\Software\\Microsoft", false},
      {"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS", false},
      {"HKLM\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\", false},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows", false},
      {"HKUS\\S-1-5-21-1\\Software\\Microsoft", false},
      {"HKCU\\software\\microsoft\\Windows\\CurrentVersion\\Run", false},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce", false},
      {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", false},
      {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false},
      {"HKCU\\Environment", false},
      {"HKLM\\Software\\Microsoft\\Windows NT", false},
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion", false},
      // The SYSTEM hive, Winlogon and the policies, with everything below them.
      {"HKLM\\SYSTEM", false},
      {"HKLM\\System\\CurrentControlSet", false},
      {"HKLM\\SYSTEM\\CurrentControlSet\\Services\\NotesService", false},
      {"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager", false},
      {"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", false},
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", false},
      {"HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Notify", false},
      {"HKLM\\Software\\Policies\\Acme", false},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", false},
      // Not a registry path the removal can trust.
      {"HKCU\\Software\\\\Acme", false},
      {"<>", false},
      {"", false},
      {"Software\\Acme", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRemovableRegistryKey(c.path), c.allowed) << c.path;
}

TEST(RemovalRules, TheApplicationsOwnValuesMayGoButNotTheSharedOnes) {
  struct Case {
    const char* key;
    const char* value;
    bool allowed;
  };
  constexpr char kMachineEnvironment[] = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
  const Case cases[] = {
      {"HKCU\\Software\\Acme", "Size", true},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Notes", true},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "Notes", true},
      {"HKCU\\Environment", "NOTES_HOME", true},
      {kMachineEnvironment, "NOTES_HOME", true},
      {"HKCU\\Environment", "Path", false},
      {"HKCU\\Environment", "temp", false},
      {"HKCU\\Environment", "TMP", false},
      {kMachineEnvironment, "Path", false},
      {kMachineEnvironment, "PATHEXT", false},
      {kMachineEnvironment, "ComSpec", false},
      {kMachineEnvironment, "windir", false},
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "Shell", false},
      {"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager", "BootExecute", false},
      {"HKLM\\Software\\Policies\\Microsoft\\Windows", "Acme", false},
      {"HKLM", "Acme", false},
      {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", false},
      {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths", "", false},
      {"HKCU\\Software\\\\Acme", "Size", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRemovableRegistryValue(c.key, c.value), c.allowed) << c.key << "!" << c.value;
}

TEST(RemovalRules, ThePublisherFolderIsTheParentNamedAfterThePublisher) {
  struct Case {
    const char* installFolder;
    const char* publisher;
    const char* expected;  // nullptr: no publisher folder
  };
  const Case cases[] = {
      {"C:\\Program Files\\Acme\\Notes", "Acme", "C:\\Program Files\\Acme"},
      {"C:\\Program Files\\acme\\Notes\\", "Acme", "C:\\Program Files\\acme"},
      // Windows drops the trailing dots and blanks of the name it makes the folder of.
      {"C:\\Program Files\\Acme, Inc\\Notes", "Acme, Inc.", "C:\\Program Files\\Acme, Inc"},
      {"C:\\Program Files\\Ltd\\Notes", "Ltd. .", "C:\\Program Files\\Ltd"},
      {"C:\\Program Files\\Acme, Inc.\\Notes", "Acme, Inc.", nullptr},
      {"C:\\Program Files\\\\Notes", "...", nullptr},
      {"C:\\Program Files\\Acme\\Notes", "<>", nullptr},
      {"C:\\Program Files\\Acme\\Notes", "", nullptr},
      // Not the parent's name, though it occurs in the path.
      {"C:\\Program Files\\Acme Tools\\Notes", "Acme", nullptr},
      {"C:\\Acme\\Program Files\\Notes", "Acme", nullptr},
      {"C:\\Program Files\\Notes\\Acme", "Acme", nullptr},
      {"C:\\Notes", "C:", nullptr},
      {"Notes", "Acme", nullptr},
  };
  for (const Case& c : cases) {
    const auto folder = publisherFolderOf(c.installFolder, c.publisher);
    if (c.expected == nullptr) {
      EXPECT_FALSE(folder) << c.installFolder;
    } else {
      EXPECT_EQ(folder.value_or("none"), c.expected) << c.installFolder;
    }
  }
}

TEST(RemovalRules, NamesThatCompleteTheSystemsKeys) {
  EXPECT_TRUE(isSingleRegistryName("Notes"));
  EXPECT_TRUE(isSingleRegistryName("notes.exe"));
  EXPECT_FALSE(isSingleRegistryName(""));
  EXPECT_FALSE(isSingleRegistryName("..\\Run"));
  EXPECT_FALSE(isSingleRegistryName("Notes\\"));
  EXPECT_TRUE(isShortcutFile("C:\\Users\\ann\\Desktop\\Notes.LNK"));
  EXPECT_FALSE(isShortcutFile("C:\\Windows\\notepad.exe"));
  EXPECT_FALSE(isShortcutFile(".lnk"));
}

}  // namespace
}  // namespace uninstaller
