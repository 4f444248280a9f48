/*
 * Tests the rules the uninstaller applies before it deletes anything: how a line of the
 * registry-values list splits into key and value name, which registry keys and values may go for
 * one owner, where an install folder's publisher folder lies, which names may complete a system
 * key, and which files count as shortcuts. Most tests run a table of cases through one rule and
 * stream the failing input after the assertion, so a broken case names itself. The key and value
 * rules also read a registry, and the file-class test fills it with verbs whose commands decide
 * what the application registered.
 */
#include "uninstaller/removal_rules.h"

#include <gtest/gtest.h>

#include "uninstaller/tests/fake_ports.h"

namespace uninstaller {
namespace {

// The owner every key and value is judged for: the application's name, and the install folder that
// a class verb's command must start a program in for that class to count as the application's. The
// dereference takes for granted that the literal parses.
const RegistryOwner kOwner{"Notes", *core::Path::from("C:\\Program Files\\Acme\\Notes")};

TEST(RemovalRules, RegistryValueEntriesSplitAtTheFirstBang) {
  // Lines are split on CRLF and at the first bang only, so a later bang stays in the value name
  // ("a!b"); the line without any bang is dropped and the other two entries keep their order.
  const auto entries = registryValueEntries("HKCU\\Software\\Acme!Size\r\nno bang\r\nHKLM\\Software\\Acme!a!b\r\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "HKCU\\Software\\Acme");
  EXPECT_EQ(entries[0].valueName, "Size");
  EXPECT_EQ(entries[1].key, "HKLM\\Software\\Acme");
  EXPECT_EQ(entries[1].valueName, "a!b");
  // A line holding "<>" empties the whole result even though a well-formed line follows it, unlike
  // a line that merely lacks a bang, which is dropped alone.
  EXPECT_TRUE(registryValueEntries(" <> \r\nHKCU\\Software\\Acme!Size\r\n").empty());
  EXPECT_TRUE(registryValueEntries("").empty());
  std::string many;
  // 150 well-formed lines, v0 to v149, yield only 101 entries, so the parse stops at a fixed count
  // however long the list is; this expectation moves with that bound.
  for (int i = 0; i < 150; ++i) many += "HKCU\\Software\\Acme!v" + std::to_string(i) + "\r\n";
  EXPECT_EQ(registryValueEntries(many).size(), 101u);
}

TEST(RemovalRules, EveryListedKeyMayGoButHiveRootsAndThePlacesWindowsAndOtherProgramsShare) {
  struct Case {
    const char* path;
    bool allowed;
  };
  // Hive names match in short and long form (HKLM and HKEY_LOCAL_MACHINE) and without regard to
  // case, and a trailing backslash changes nothing. The Wow6432Node mirror is protected like the
  // key it mirrors, an empty path component makes the path unusable, and a key under Explorer is
  // allowed while the shell-folder keys beside it are not.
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
      // Roots other than the machine's, the user's and the classes'.
      {"HKUS\\.DEFAULT\\Software\\Acme", false},
      {"HKCC\\Software\\Acme", false},
      {"HKEY_PERFORMANCE_DATA\\Acme", false},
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
      // Image File Execution Options, Cryptography and the shell folders, with everything below them.
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options", false},
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notepad.exe", false},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\x.exe",
       false},
      {"HKLM\\SOFTWARE\\Microsoft\\Cryptography", false},
      {"HKLM\\SOFTWARE\\Microsoft\\Cryptography\\Providers", false},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", false},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", false},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Notes", true},
      // Not a registry path the removal can trust.
      {"HKCU\\Software\\\\Acme", false},
      {"<>", false},
      {"", false},
      {"Software\\Acme", false},
  };
  // The registry holds nothing here, so no case is decided by class verbs: the file-class keys in
  // the table are allowed because nothing is there to keep.
  test::FakeRegistry registry;
  for (const Case& c : cases) EXPECT_EQ(isRemovableRegistryKey(c.path, kOwner, registry), c.allowed) << c.path;
}

TEST(RemovalRules, TheApplicationsOwnValuesMayGoButNotTheSharedOnes) {
  struct Case {
    const char* key;
    const char* value;
    bool allowed;
  };
  // The application's own variable goes from both the machine's and the user's Environment key,
  // while the system's variable names stay, matched without regard to case as the lowercase "temp"
  // shows.
  constexpr char kMachineEnvironment[] = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
  // In a Run or RunOnce key the value must carry the application's name, matched without regard to
  // case and under Wow6432Node too; the empty name, the key's default value, is refused there.
  // Values under keys protected as a whole, such as Cryptography or the shell folders, stay
  // whatever their name.
  const Case cases[] = {
      {"HKCU\\Software\\Acme", "Size", true},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Notes", true},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "notes", true},
      // In a Run key only the value the installer writes, named after the application.
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Paint", false},
      {"HKLM\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run", "OtherUpdater", false},
      {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", "", false},
      {"HKLM\\SOFTWARE\\Microsoft\\Cryptography", "MachineGuid", false},
      {"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", "Personal", false},
      {"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\notes.exe", "Debugger",
       false},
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
  // Again an empty registry: every value is judged by its key and name alone.
  test::FakeRegistry registry;
  for (const Case& c : cases) {
    EXPECT_EQ(isRemovableRegistryValue(c.key, c.value, kOwner, registry), c.allowed) << c.key << "!" << c.value;
  }
}

// A file class, an extension or a verb goes only when the application registered it: its verbs
// start a program in the install folder. HKCR is Software\Classes of both hives.
TEST(RemovalRules, FileClassesAndVerbsGoOnlyWhenTheApplicationRegisteredThem) {
  test::FakeRegistry registry;
  // Lays out one verb the way a class registers it: the class key, its shell key, the verb key,
  // and a command key whose default value (empty name) holds the command line. Each operator[]
  // creates a missing key, so two verbs share one class and shell key.
  const auto verb = [&](const std::string& classKey, const std::string& name, const std::string& command) {
    registry.keys[classKey];
    registry.keys[classKey + "\\shell"];
    registry.keys[classKey + "\\shell\\" + name];
    registry.keys[classKey + "\\shell\\" + name + "\\command"][""] = command;
  };
  // The program-file class is written both through HKCR and under the machine's Software\Classes;
  // its command starts the opened file itself and points into no install folder, so the cases
  // expect it to stay under every spelling, including WOW64 ones this registry does not hold.
  verb("HKCR\\exefile", "open", "\"%1\" %*");
  verb("HKLM\\Software\\Classes\\exefile", "open", "\"%1\" %*");
  // The text-file class keeps the system editor as its open verb and gains one verb whose quoted
  // command starts the application's program from the install folder; only that verb goes, while
  // the class, its shell key and the extension pointing to it stay.
  verb("HKCR\\txtfile", "open", "%SystemRoot%\\system32\\NOTEPAD.EXE %1");
  verb("HKCR\\txtfile", "Edit with Notes", "\"C:\\Program Files\\Acme\\Notes\\notes.exe\" \"%1\"");
  registry.keys["HKCR\\.txt"][""] = "txtfile";
  // The application's own class, with an unquoted open command and a quoted print command; both
  // start the program inside the install folder, so the class, its icon key and its extension go.
  verb("HKCR\\NotesFile", "open", "C:\\Program Files\\Acme\\Notes\\notes.exe %1");
  verb("HKCR\\NotesFile", "print", "\"C:\\Program Files\\Acme\\Notes\\notes.exe\" /p \"%1\"");
  registry.keys["HKCR\\NotesFile\\DefaultIcon"];
  registry.keys["HKCR\\.notes"][""] = "NotesFile";
  // The user hive's copy of the extension and class, which the cases expect removable as well.
  registry.keys["HKCU\\Software\\Classes\\.notes"][""] = "NotesFile";
  verb("HKCU\\Software\\Classes\\NotesFile", "open", "C:\\Program Files\\Acme\\Notes\\notes.exe %1");
  // A folder beside the install folder whose name begins with it is another's.
  verb("HKCR\\NotesToo", "open", "\"C:\\Program Files\\Acme\\NotesToo\\too.exe\" %1");
  // This extension points at the neighbour's class, so it stays with that class.
  registry.keys["HKCR\\.too"][""] = "NotesToo";
  // The all-files class carries one of the application's verbs: the verb goes, the class itself
  // stays.
  verb("HKCR\\*", "Open with Notes", "\"C:\\Program Files\\Acme\\Notes\\notes.exe\" \"%1\"");
  // The application key named after the program goes; its parent, Applications, exists on its own
  // and stays.
  verb("HKCR\\Applications\\notes.exe", "open", "\"C:\\Program Files\\Acme\\Notes\\notes.exe\" \"%1\"");
  registry.keys["HKCR\\Applications"];
  // A CLSID key with no verbs below it; the cases allow it.
  registry.keys["HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}"];
  struct Case {
    const char* path;
    bool allowed;
  };
  const Case cases[] = {
      // Every program's open command, wherever it is written.
      {"HKCR\\exefile\\shell\\open\\command", false},
      {"HKCR\\exefile\\shell\\open", false},
      {"HKCR\\exefile", false},
      {"HKEY_CLASSES_ROOT\\exefile\\shell\\open\\command", false},
      {"HKLM\\SOFTWARE\\Classes\\exefile\\shell\\open\\command", false},
      {"HKLM\\SOFTWARE\\Wow6432Node\\Classes\\exefile\\shell\\open\\command", false},
      {"HKCR\\Wow6432Node\\exefile\\shell\\open\\command", false},
      {"HKCR\\txtfile\\shell\\open\\command", false},
      {"HKCR\\.txt", false},
      // The application's verb on another's class goes, and that class stays.
      {"HKCR\\txtfile\\shell\\Edit with Notes\\command", true},
      {"HKCR\\txtfile\\shell\\Edit with Notes", true},
      {"HKCR\\txtfile\\shell", false},
      {"HKCR\\txtfile", false},
      // Its own class, extension and application key, with an unquoted command too.
      {"HKCR\\NotesFile\\shell\\open\\command", true},
      {"HKCR\\NotesFile\\DefaultIcon", true},
      {"HKCR\\NotesFile", true},
      {"HKCR\\.notes", true},
      {"HKCU\\Software\\Classes\\.notes", true},
      {"HKCR\\Applications\\notes.exe", true},
      {"HKCR\\Applications", false},
      {"HKCR\\*\\shell\\Open with Notes", true},
      {"HKCR\\*", false},
      {"HKCR\\NotesToo", false},
      {"HKCR\\.too", false},
      // Nothing of that name is there to keep; a class without verbs is no file class.
      {"HKCR\\.gone", true},
      {"HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}", true},
      {"HKCR", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isRemovableRegistryKey(c.path, kOwner, registry), c.allowed) << c.path;
  // The default value of a command key is judged like the key: the program-file class's command
  // stays, the application's own command goes.
  EXPECT_FALSE(isRemovableRegistryValue("HKCR\\exefile\\shell\\open\\command", "", kOwner, registry));
  EXPECT_TRUE(isRemovableRegistryValue("HKCR\\NotesFile\\shell\\open\\command", "", kOwner, registry));
}

TEST(RemovalRules, ThePublisherFolderIsTheParentNamedAfterThePublisher) {
  struct Case {
    const char* installFolder;
    const char* publisher;
    const char* expected;  // nullptr: no publisher folder
  };
  // Parent and publisher names match without regard to case, a trailing backslash on the install
  // folder is ignored, and trailing dots and blanks are trimmed from the publisher name; the
  // folder returned is spelled without them even where the disk path keeps the dot. A name trimmed
  // to nothing, "<>" or an empty name gives no folder, as does a parent whose name only contains
  // the publisher's, a drive, or a path with no parent.
  const Case cases[] = {
      {"C:\\Program Files\\Acme\\Notes", "Acme", "C:\\Program Files\\Acme"},
      {"C:\\Program Files\\acme\\Notes\\", "Acme", "C:\\Program Files\\acme"},
      // Windows drops the trailing dots and blanks of the name it makes the folder of.
      {"C:\\Program Files\\Acme, Inc\\Notes", "Acme, Inc.", "C:\\Program Files\\Acme, Inc"},
      {"C:\\Program Files\\Ltd\\Notes", "Ltd. .", "C:\\Program Files\\Ltd"},
      {"C:\\Program Files\\Acme, Inc.\\Notes", "Acme, Inc.", "C:\\Program Files\\Acme, Inc"},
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
    // A text Path::from cannot parse counts as having no publisher folder instead of stopping the
    // test.
    const auto installFolder = core::Path::from(c.installFolder);
    const auto folder = installFolder ? publisherFolderOf(*installFolder, c.publisher) : std::nullopt;
    if (c.expected == nullptr) {
      EXPECT_FALSE(folder) << c.installFolder;
    } else {
      // Substituting "none" for a missing result makes a mismatch print a readable value.
      EXPECT_EQ(folder ? folder->text() : "none", c.expected) << c.installFolder;
    }
  }
}

TEST(RemovalRules, NamesThatCompleteTheSystemsKeys) {
  // A single name is non-empty and holds no backslash, so a record's name can neither climb out of
  // nor reach below the system key it completes.
  EXPECT_TRUE(isSingleRegistryName("Notes"));
  EXPECT_TRUE(isSingleRegistryName("notes.exe"));
  EXPECT_FALSE(isSingleRegistryName(""));
  EXPECT_FALSE(isSingleRegistryName("..\\Run"));
  EXPECT_FALSE(isSingleRegistryName("Notes\\"));
}

// The file's own name decides, as Windows opens it: a trailing dot goes, a folder's name counts for nothing.
TEST(RemovalRules, OnlyAFileNamedAsAShortcutIsOne) {
  // The extension matches without regard to case, as ".LNK" shows.
  const struct {
    const char* path;
    bool shortcut;
  } cases[] = {
      {"C:\\Users\\ann\\Desktop\\Notes.LNK", true},
      {"C:\\Users\\ann\\Desktop\\Notes.lnk.", true},
      {"C:\\Windows\\notepad.exe", false},
      {"C:\\Links.lnk\\notes.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isShortcutFile(core::Path::from(c.path).value()), c.shortcut) << c.path;
}

}  // namespace
}  // namespace uninstaller
