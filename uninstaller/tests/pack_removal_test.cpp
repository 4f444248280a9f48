/*
 * Tests pack and running-process rules without touching the machine. Special folders come from a
 * fixed table, and guards and process lists are built in place. Pack locations are resolved to a
 * folder and its root, then judged by a guard. The pack record file is read into records and
 * counts, and the next pack to remove is found by index. The MSI product file is reduced to
 * msiexec arguments, and process snapshots are matched by name and install folder to decide what
 * to warn about, end, or let block a quiet removal.
 */
#include "uninstaller/pack_removal.h"

#include <gtest/gtest.h>

#include "uninstaller/running_process.h"

namespace uninstaller {
namespace {

// Fixed answers for the special-folder lookup, each with a closing backslash; any other number
// gets an empty string, which the last check of the first test shows makes a prefix unresolved.
std::string specialFolder(int csidl) {
  switch (csidl) {
    case 28:
      return "C:\\Users\\ann\\Local\\";
    case 26:
      return "C:\\Users\\ann\\Roaming\\";
    case 35:
      return "C:\\ProgramData\\";
    case 5:
      return "C:\\Users\\ann\\Documents\\";
    case 42:  // the 32-bit program files folder, where the installer puts "Program Files\\" packs
      return "C:\\Program Files (x86)\\";
    case 56:
      return "C:\\Windows\\Resources\\";
    case 41:
      return "D:\\Windows\\SysWOW64\\";
    default:
      return {};
  }
}

// 22 characters long, which the length check below relies on.
const std::string kInstall = "C:\\Program Files\\Notes";
const core::Path kInstallPath = *core::Path::from(kInstall);

// Empty for no path, so an expected "" in a table means no folder.
std::string textOf(const std::optional<core::Path>& path) { return path ? path->text() : ""; }

TEST(PackRemoval, PackFoldersResolveBelowTheirRoots) {
  struct Case {
    std::string location;
    std::string folder;
    std::string root;
    bool unresolved = false;
  };
  // "<>\" and "Program Files\" give a root and no folder below it. The lowercase "program files\x"
  // is unresolved, so prefixes match only in their exact case.
  const Case cases[] = {
      {"<>\\maps", kInstall + "\\maps", kInstall},
      {"<>\\", "", kInstall},
      {"User Local ApplicationData\\Notes\\maps", "C:\\Users\\ann\\Local\\Notes\\maps", "C:\\Users\\ann\\Local"},
      {"Themes\\dark", "C:\\Windows\\Resources\\dark", "C:\\Windows\\Resources"},
      {"Program Files\\", "", "C:\\Program Files (x86)"},
      {"Program Files\\Notes\\maps", "C:\\Program Files (x86)\\Notes\\maps", "C:\\Program Files (x86)"},
      {"C:\\Packs\\maps", "D:\\Packs\\maps", "D:\\"},
      // Unknown prefixes name no folder at all, never the drive root.
      {"program files\\x", "", "", true},
      {"XX\\users\\ann\\Pictures", "", "", true},
      {"\\\\server\\share\\maps", "", "", true},
      {"C:", "", "", true},
      {"", "", "", true},
  };
  for (const Case& c : cases) {
    const PackFolder resolved = ResolvePackFolder(c.location, kInstallPath, specialFolder);
    EXPECT_EQ(textOf(resolved.folder), c.folder) << c.location;
    EXPECT_EQ(textOf(resolved.root), c.root) << c.location;
    EXPECT_EQ(resolved.unresolved, c.unresolved) << c.location;
  }
  // Read as the installer reads it: uncut below the install folder, a trailing separator dropped.
  EXPECT_EQ(textOf(ResolvePackFolder("<>\\" + std::string(300, 'a'), kInstallPath, specialFolder).folder).size(),
            kInstall.size() + 1 + 300);
  EXPECT_EQ(textOf(ResolvePackFolder("<>\\maps\\", kInstallPath, specialFolder).folder), kInstall + "\\maps");
  EXPECT_EQ(textOf(ResolvePackFolder("User MyDocuments\\X\\", kInstallPath, specialFolder).folder),
            "C:\\Users\\ann\\Documents\\X");
  // A prefix whose folder the machine does not name resolves to no path: refused, never the text as written.
  EXPECT_TRUE(ResolvePackFolder("User MyDocuments\\maps", kInstallPath, [](int) { return std::string(); }).unresolved);
}

TEST(PackRemoval, OnlyAFolderStrictlyBelowItsRootThatPassesTheGuardGoes) {
  // Going by the expectations, a folder goes only when it resolves, still lies strictly below its
  // root once ".." steps are applied, and the guard lets it go. "<>\maps\..\.." ends above the
  // install folder; "User MyDocuments\Notes\maps" falls inside a user tree.
  const core::FolderGuard guard({.systemTrees = {"C:\\Windows", "D:\\Windows"},
                                 .userTrees = {"C:\\Users\\ann\\Documents"},
                                 .folders = {"C:\\Program Files", "C:\\Users\\ann\\Local"}});
  struct Case {
    std::string location;
    bool removed;
  };
  const Case cases[] = {
      {"<>\\maps", true},
      {"<>\\", false},                           // the install folder itself
      {"<>\\..\\..\\Windows", false},            // outside its root
      {"<>\\maps\\..\\..", false},               // outside its root
      {"User MyDocuments\\", false},             // the root alone
      {"User MyDocuments\\Notes\\maps", false},  // inside a user's known folder
      {"User Local ApplicationData\\Notes\\maps", true},
      {"Themes\\dark", false},               // inside the Windows folder
      {"XX\\users\\ann\\Documents", false},  // an unknown prefix
      {"C:\\Windows\\Fonts", false},
      {"User MyDocuments\\Notes\\..\\..\\x", false},  // climbs out
      {"C:\\Windows", false},                         // the drive's protected folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mayRemovePackFolder(ResolvePackFolder(c.location, kInstallPath, specialFolder), guard), c.removed)
        << c.location;
  }
}

std::string record(const std::string& name, const std::string& location, const std::string& removeFlag,
                   const std::string& size = "1024") {
  return name + "\r\n" + location + "\r\nAbout " + name + "\r\n1\r\n0\r\n" + size + "\r\n" + removeFlag + "\r\n";
}

TEST(PackRemoval, OnlyPacksToRemoveWhoseFolderExistsAreOfferedAndFoundInRecordOrder) {
  // Kept is not marked for removal and Gone's folder is missing, leaving Maps, Music and Voices
  // offered and marked. Music's " 1 " counts, so blanks around the flag are ignored.
  const std::string file = record("Maps", "<>\\maps", "1") + record("Kept", "<>\\kept", "0") +
                           record("Gone", "<>\\gone", "1") + record("Music", "<>\\music", " 1 ") +
                           record("Voices", "<>\\voices", "1");
  const auto exists = [](const core::PackRecord& pack) { return pack.packageName != "Gone"; };
  RemovablePacks packs = ReadRemovablePacks(file, exists);
  ASSERT_EQ(packs.records.size(), 5u);
  EXPECT_EQ(packs.packsOfferedCount, 3);
  EXPECT_EQ(packs.packsToRemoveCount, 3);
  // Gone, whose folder is missing, has its flag reset to "0".
  EXPECT_EQ(packs.records[2].packageRemoveByDefault, "0");
  EXPECT_EQ(packsCountLine(packs.packsToRemoveCount, packs.packsOfferedCount), "3/3 packages to remove");

  packs.records[3].packageRemoveByDefault = "0";  // unticked in the packs window
  std::vector<std::size_t> order;
  // Each search starts one past the last hit; with Music at index 3 unticked and Kept and Gone
  // skipped, the hits are 0 and 4.
  for (auto next = nextPackToRemove(packs.records, 0, exists); next;
       next = nextPackToRemove(packs.records, *next + 1, exists)) {
    order.push_back(*next);
  }
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 4}));
  EXPECT_EQ(ReadRemovablePacks("", exists).records.size(), 0u);
}

TEST(PackRemoval, SizeTextSwitchesToMegabytesAt1000096Bytes) {
  // 1000095 / 1024 is 976.66, shown as 977 KB. 1572864 / 1048576 is 1.5, written with the given
  // "," separator. 1536 and 2560 are 1.5 and 2.5 KB, and both become 2.
  const std::pair<std::string, std::string> cases[] = {
      {"1000096", "1 MB"}, {"1000095", "977 KB"},      {"1572864", "1,5 MB"},
      {"0", "0 KB"},       {"1536", "2 KB"},           {"2560", "2 KB"},  // halves go to the even neighbour
      {"", "0 KB"},        {"10485760000", "10000 MB"}};
  for (const auto& [size, text] : cases) EXPECT_EQ(packSizeText(size, ","), text) << size;
}

TEST(PackRemoval, OnlyProductCodesReachMsiexec) {
  // Only a line that is a braced product code alone passes. The blank line, the code followed by
  // "/i evil.msi", and the .msi path give no argument; letter case inside a code is kept.
  const std::string file =
      "{12345678-ABCD-ef01-2345-6789ABCDEF01}\r\n\r\n{11111111-2222-3333-4444-555555555555}\r\n"
      "{12345678-ABCD-ef01-2345-6789ABCDEF01} /i evil.msi\r\nC:\\x.msi\r\n";
  EXPECT_EQ(msiRemovalArguments(file), (std::vector<std::string>{"/q /x {12345678-ABCD-ef01-2345-6789ABCDEF01}",
                                                                 "/q /x {11111111-2222-3333-4444-555555555555}"}));
  std::string many;
  for (int i = 0; i < 60; ++i) many += "{11111111-2222-3333-4444-555555555555}\r\n";
  // 60 valid lines yield 51 arguments, so the list is capped.
  EXPECT_EQ(msiRemovalArguments(many).size(), 51u);
}

TEST(RunningProcess, FlaggedByNameAndEndedOnlyFromTheInstallFolder) {
  const std::vector<RunningProcess> processes = {
      {"explorer.exe", 12, core::Path::from("C:\\Windows\\explorer.exe")},
      {"NOTES.EXE", 70000, core::Path::from("C:\\Other\\notes.exe")},
      {"notes.exe", 70004, core::Path::from("C:\\Program Files\\Notes\\Notes.exe")},
      {"notes.exe", 70008, core::Path::from("C:\\Program Files\\Notes\\notes.exe")},
  };
  // Matching ignores case and returns the first process in list order, even one running elsewhere;
  // a name with a folder part matches none.
  EXPECT_EQ(runningApplication(processes, "Notes.exe")->id, 70000u);
  EXPECT_FALSE(runningApplication(processes, "bin\\notes.exe"));
  // Only a process whose path lies in the install folder is ended, and "Notes.exe" matches despite
  // its case; an empty name ends nothing.
  EXPECT_EQ(applicationToEnd(processes, "Notes.exe", kInstallPath)->id, 70004u);
  EXPECT_FALSE(applicationToEnd(processes, "notes.exe", *core::Path::from("C:\\Elsewhere")));
  EXPECT_FALSE(applicationToEnd(processes, "", kInstallPath));
  EXPECT_EQ(runningWarning("Notes"), "Close Notes before uninstalling.");
}

// The snapshot's entries are judged by what they are: under Wine the first ones may be the
// application itself.
TEST(RunningProcess, OnlyTheIdleAndKernelProcessesAndTheUninstallerItselfAreNoApplication) {
  constexpr unsigned long kOwnId = 0x1234;
  // Ids 0 and 4 under the idle and kernel names, and the uninstaller's own id, are never the
  // application; the name "System" at another id with a path may be.
  const struct {
    RunningProcess process;
    bool mayBe;
  } cases[] = {
      {{"[System Process]", 0, std::nullopt}, false},
      {{"System", 4, std::nullopt}, false},
      {{"uninstall.exe", kOwnId, core::Path::from("C:\\ProgramData\\Velmora\\uninstall.exe")}, false},
      {{"notes.exe", 8, core::Path::from("C:\\Program Files\\Notes\\notes.exe")}, true},
      {{"notes.exe", 32, std::nullopt}, true},
      {{"System", 60000, core::Path::from("C:\\Apps\\System")}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(mayBeApplication(c.process, kOwnId), c.mayBe) << c.process.id;
}

// Without a person, a program of the name blocks unless it is known to run from elsewhere: one
// whose path cannot be asked may be the application's own.
TEST(RunningProcess, AQuietRemovalIsBlockedByTheApplicationOrAProcessOfItsNameThatCannotBeAsked) {
  const std::vector<RunningProcess> elsewhere = {{"NOTES.EXE", 70000, core::Path::from("C:\\Other\\notes.exe")}};
  // A copy running from another folder does not block; one in the install folder does, and so does
  // one whose path is unknown.
  EXPECT_FALSE(blockingApplication(elsewhere, "Notes.exe", kInstallPath));
  std::vector<RunningProcess> processes = elsewhere;
  processes.push_back({"notes.exe", 70004, core::Path::from("C:\\Program Files\\Notes\\Notes.exe")});
  EXPECT_EQ(blockingApplication(processes, "Notes.exe", kInstallPath)->id, 70004u);
  const std::vector<RunningProcess> unasked = {{"notes.exe", 70008, std::nullopt}};
  EXPECT_EQ(blockingApplication(unasked, "Notes.exe", kInstallPath)->id, 70008u);
}

}  // namespace
}  // namespace uninstaller
