/*
 * Tests the checks that judge a package's texts before install. firstRefusedName judges each
 * entry's form alone. firstRefusedEntry also judges where each entry lands under a given
 * PackPlaces. firstRefusedPackageText adds the default install folder and offered shortcuts, on a
 * whole PackageMachine. judgeInstallFolder and packLocationFault return an InstallFolderFault that
 * names why a folder is refused, while listedBelow and measurePackContents supply the lengths of
 * what will sit below a folder so the length limits can be applied; most tests are tables of cases
 * run against one Machine fixture that lays out a Windows machine, each printing its input on
 * failure.
 */
#include "core/formats/package_entries.h"

#include <gtest/gtest.h>

#include "tests/support/folder_table.h"
#include "tests/support/recording_file_system.h"

namespace core {
namespace {

// Builds one packages.cfg record of seven CRLF lines: the pack name, its location, then the same
// description and number lines for every pack. Records simply concatenate, so pack("A", "<>") +
// pack("B", "x") is a two-pack file.
std::string pack(const std::string& name, const std::string& location) {
  return name + "\r\n" + location + "\r\nA pack\r\n1\r\n0\r\n10\r\n0\r\n";
}

// A location `length` characters long: `head`, then names of 100 characters at the most.
std::string padded(const std::string& head, std::size_t length) {
  // The index counted from the end of head picks each added character. Index 100 is a backslash
  // and the others are 'p'. So padded("<>\\", 106) is "<>\\", then 100 p, a backslash and 2 p. The
  // length counts head too, and a head already at or past length comes back unchanged.
  std::string location = head;
  while (location.size() < length) location += (location.size() - head.size()) % 101 == 100 ? '\\' : 'p';
  return location;
}

// A machine laid out as Windows lays out its folders.
struct Machine {
  // Fills the folder table that resolves token prefixes and roles. commonPrograms and desktop are
  // not set here; the shortcut test adds them.
  Machine() {
    folders.folders = {{FolderRole::systemX86, "C:\\Windows\\SysWOW64\\"},
                       {FolderRole::programFilesX86, "C:\\Program Files (x86)\\"},
                       {FolderRole::commonAppData, "C:\\ProgramData\\"},
                       {FolderRole::localAppData, "C:\\Users\\ann\\AppData\\Local\\"},
                       {FolderRole::roamingAppData, "C:\\Users\\ann\\AppData\\Roaming\\"},
                       {FolderRole::documents, "C:\\Users\\ann\\Documents\\"},
                       {FolderRole::resources, "C:\\Windows\\Resources\\"}};
  }
  velmora::test::FolderTable folders;
  // As the cases use it, anything inside a system tree is refused (C:\\Windows\\Notes). A listed
  // folder is refused itself while a folder below it may pass: the user's Local folder is refused,
  // Local\\Notes is accepted. A user tree is refused itself, though a deeper folder such as
  // Documents\\Vendor\\DocApp passes.
  FolderGuard guard{{.systemTrees = {"C:\\Windows"},
                     .userTrees = {"C:\\Users\\ann\\Documents", "C:\\Users\\ann\\Desktop",
                                   "C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
                     .folders = {"C:\\Program Files (x86)", "C:\\Program Files (x86)\\Common Files", "C:\\Users",
                                 "C:\\Users\\ann", "C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann\\AppData\\Roaming",
                                 "C:\\ProgramData", "C:\\ProgramData\\Velmora"}}};
  // The folder that "<>" stands for in a pack location. It is 28 characters, so "<>\\" grows into
  // 29 characters of path, which the length edges below rely on.
  std::string installFolder = "C:\\Program Files (x86)\\Notes";
  // Paths inside this folder that reach the record folder are judged recordFolder in any spelling.
  // A sibling whose name only begins the same passes.
  std::optional<Path> sharedDataFolder = Path::from("C:\\ProgramData\\Velmora");
  // places() serves the entry checks, which are handed the install folder directly. machine()
  // serves firstRefusedPackageText, which gets no install folder and must build one from the
  // settings.
  PackPlaces places() const { return {installFolder, folders, guard, sharedDataFolder}; }
  PackageMachine machine() const { return {folders, disk, guard, sharedDataFolder}; }
  // Left empty in every test here; the pack-measuring test builds a disk of its own instead.
  velmora::test::RecordingFileSystem disk;
};

// Every case differs from the sound baseline by one change, and the first case expects the
// baseline accepted, so each refusal is pinned on that change. Each refusal must come out of both
// the whole check and the names-only check with the same entry.
TEST(PackageEntries, TheFirstRefusedEntryOfEverySettingAndListIsNamed) {
  struct Case {
    PackageTexts texts;
    std::optional<RefusedEntry> expected;
  };
  // Each list, dependency, pack and settings set holds at least one accepted entry. The third
  // settings set's line holds ".." and still passes in the first case.
  PackageTexts sound{
      .lists = {{"files.cfg", "app.exe\r\ndata\\a.txt\r\n"},
                {"folders.cfg", "data\r\n"},
                {"fonts.cfg", "f.ttf\r\n"},
                {"executables.cfg", "setup.exe\r\n"},
                {"msi.cfg", "runtime.msi\r\n"},
                {"appdatalocations.cfg", "LOCAL\\Acme\\Notes\r\nALL\\Acme Notes\r\n"}},
      .dependencies = "x.dll\r\n1\r\n",
      .packages = pack("Maps", "<>\\maps") + pack("Docs", "User MyDocuments\\Docs") + pack("Data", "D:\\Data\\Maps") +
                  pack("Whole", "<>") + pack("Skin", "Themes\\Notes"),
      .settingsSets = "Import\r\nREGFILE\r\n0\r\n1\r\nTool\r\nEXE\r\n0\r\n0\r\nKeys\r\nREG\r\n0\r\n0\r\n",
      .settingsSetFiles = {"prefs.reg\r\n", "tool.exe\r\n", "HKCU\\Software\\..\\X\r\n"},
      .packContents = {}};
  sound.settings.appName = "Notes";
  sound.settings.publisherName = "Acme";
  // Blanks around the flag still leave the publisher folder in use. That is why "A/B Software" is
  // refused as publisherName here but passes once the flag is "0".
  sound.settings.createPublisherFolder = " 1 ";
  sound.settings.mainExecutable = "bin\\notes.exe";
  sound.settings.anyFileName = "readme.txt";
  sound.settings.fullLicenseTarget = "https://example.com/license";
  // Takes a pointer to any string member of PackageTexts, so the same helper reaches dependencies
  // and packages. Like every helper below, it changes a copy of the baseline.
  auto with = [&sound](auto member, const std::string& text) {
    PackageTexts texts = sound;
    texts.*member = text;
    return texts;
  };
  // Replaces one list file's whole text by its key. The key is also the field name a refusal from
  // that list reports.
  auto withList = [&sound](const char* list, const std::string& text) {
    PackageTexts texts = sound;
    texts.lists[list] = text;
    return texts;
  };
  auto setting = [&sound](std::string InstallerSettings::*member, const std::string& text) {
    PackageTexts texts = sound;
    texts.settings.*member = text;
    return texts;
  };
  // Changes two fields at once: a publisher name that is refused as a folder passes when no
  // publisher folder is made.
  auto withoutPublisherFolder = [&sound](const std::string& publisher) {
    PackageTexts texts = sound;
    texts.settings.publisherName = publisher;
    texts.settings.createPublisherFolder = "0";
    return texts;
  };
  // settingsSetFiles is indexed from 0, and a refusal in set N reports the field
  // settingsset\\N.cfg.
  auto setFile = [&sound](std::size_t index, const std::string& text) {
    PackageTexts texts = sound;
    texts.settingsSetFiles[index] = text;
    return texts;
  };
  using S = InstallerSettings;
  using T = PackageTexts;
  // The entry reported is the offending line without its CRLF, or the setting's value as written.
  // Pairs show the edges. "Notes." passes where "Notes " fails. A lowercase "local\\" prefix, or
  // an application-data prefix with nothing after it, is refused. A web-address license target
  // passes, but "http..\\prog.exe" is refused. A quote inside a dependency or pack location is
  // refused.
  const Case cases[] = {
      {sound, std::nullopt},
      {setting(&S::appName, "..\\..\\X"), RefusedEntry{"appName", "..\\..\\X"}},
      {setting(&S::appName, "C:\\X"), RefusedEntry{"appName", "C:\\X"}},
      {setting(&S::appName, ""), RefusedEntry{"appName", ""}},
      {setting(&S::appName, "com\xB9"), RefusedEntry{"appName", "com\xB9"}},
      {setting(&S::appName, std::string(256, 'n')), RefusedEntry{"appName", std::string(256, 'n')}},
      {setting(&S::appName, "Notes."), std::nullopt},
      // Blanks around the name would make a second application of it beside the first.
      {setting(&S::appName, "Notes "), RefusedEntry{"appName", "Notes "}},
      {setting(&S::appName, " Notes"), RefusedEntry{"appName", " Notes"}},
      {setting(&S::appName, "Road Notes"), std::nullopt},
      {setting(&S::publisherName, "..\\..\\X"), RefusedEntry{"publisherName", "..\\..\\X"}},
      {setting(&S::publisherName, "A/B Software"), RefusedEntry{"publisherName", "A/B Software"}},
      {setting(&S::publisherName, "Acme, Inc."), std::nullopt},
      {withoutPublisherFolder("A/B Software"), std::nullopt},
      {setting(&S::mainExecutable, "..\\..\\X.exe"), RefusedEntry{"mainExecutable", "..\\..\\X.exe"}},
      {setting(&S::mainExecutable, "COM1"), RefusedEntry{"mainExecutable", "COM1"}},
      {setting(&S::mainExecutable, ""), std::nullopt},
      {setting(&S::appVersion, "1\\.."), RefusedEntry{"appVersion", "1\\.."}},
      {setting(&S::appVersion, "1\\..\\..\\..\\users\\u\\Documents"),
       RefusedEntry{"appVersion", "1\\..\\..\\..\\users\\u\\Documents"}},
      {setting(&S::appVersion, ".."), RefusedEntry{"appVersion", ".."}},
      {setting(&S::appVersion, "1.2 beta"), std::nullopt},
      {setting(&S::anyFileName, "..\\..\\X"), RefusedEntry{"anyFileName", "..\\..\\X"}},
      {setting(&S::anyFileName, "nul.txt"), RefusedEntry{"anyFileName", "nul.txt"}},
      {setting(&S::fullLicenseTarget, "..\\prog.exe"), RefusedEntry{"fullLicenseTarget", "..\\prog.exe"}},
      {setting(&S::fullLicenseTarget, "http..\\prog.exe"), RefusedEntry{"fullLicenseTarget", "http..\\prog.exe"}},
      {setting(&S::fullLicenseTarget, "license.rtf"), std::nullopt},
      {setFile(0, "..\\..\\X.reg\r\n"), RefusedEntry{"settingsset\\0.cfg", "..\\..\\X.reg"}},
      {setFile(1, "..\\..\\X.exe\r\n"), RefusedEntry{"settingsset\\1.cfg", "..\\..\\X.exe"}},
      {withList("appdatalocations.cfg", "LOCAL\\..\\..\\X\r\n"),
       RefusedEntry{"appdatalocations.cfg", "LOCAL\\..\\..\\X"}},
      {withList("appdatalocations.cfg", "C:\\X\r\n"), RefusedEntry{"appdatalocations.cfg", "C:\\X"}},
      {withList("appdatalocations.cfg", "local\\X\r\n"), RefusedEntry{"appdatalocations.cfg", "local\\X"}},
      {withList("appdatalocations.cfg", "ALL\\\r\n"), RefusedEntry{"appdatalocations.cfg", "ALL\\"}},
      {withList("appdatalocations.cfg", "ROAMING\\\r\n"), RefusedEntry{"appdatalocations.cfg", "ROAMING\\"}},
      {withList("appdatalocations.cfg", "ROAMING\\\\\r\n"), RefusedEntry{"appdatalocations.cfg", "ROAMING\\\\"}},
      // A folder line written with its trailing backslash is a folder line.
      {withList("appdatalocations.cfg", "ROAMING\\Road Data\\\r\nLOCAL\\Acme\\\\Notes\\\r\n"), std::nullopt},
      {withList("appdatalocations.cfg", "<>\r\n"), std::nullopt},
      {withList("files.cfg", "app.exe\r\n..\\X.txt\r\n"), RefusedEntry{"files.cfg", "..\\X.txt"}},
      {withList("files.cfg", "app.exe\r\nCON\r\n"), RefusedEntry{"files.cfg", "CON"}},
      {withList("folders.cfg", "..\\..\\X\r\n"), RefusedEntry{"folders.cfg", "..\\..\\X"}},
      {with(&T::dependencies, "a\\..\\..\\X.dll\r\n1\r\n"), RefusedEntry{"dependencies.cfg", "a\\..\\..\\X.dll"}},
      {with(&T::dependencies, "lib.dll\" \"C:\\t\\other.dll\r\n0\r\n"),
       RefusedEntry{"dependencies.cfg", "lib.dll\" \"C:\\t\\other.dll"}},
      {withList("fonts.cfg", "..\\X.ttf\r\n"), RefusedEntry{"fonts.cfg", "..\\X.ttf"}},
      {withList("executables.cfg", "..\\..\\logcmd.exe\r\n"), RefusedEntry{"executables.cfg", "..\\..\\logcmd.exe"}},
      {withList("msi.cfg", "\\\\server\\share\\x.msi\r\n"), RefusedEntry{"msi.cfg", "\\\\server\\share\\x.msi"}},
      {with(&T::packages, pack("..\\..\\X", "<>\\x")), RefusedEntry{"packages.cfg", "..\\..\\X"}},
      {with(&T::packages, pack("%COMSPEC%", "<>\\x")), RefusedEntry{"packages.cfg", "%COMSPEC%"}},
      {with(&T::packages, pack("X", "<>\\..\\..\\X")), RefusedEntry{"packages.cfg", "<>\\..\\..\\X"}},
      {with(&T::packages, pack("X", "<>\\x\" & C:\\t\\prog.exe & \"")),
       RefusedEntry{"packages.cfg", "<>\\x\" & C:\\t\\prog.exe & \""}},
      // Markers and the lines a list never reads are not entries.
      {withList("fonts.cfg", "<>\r\n..\\X.ttf\r\n"), std::nullopt},
      {withList("executables.cfg", "<>\r\n..\\X.exe\r\n"), std::nullopt},
      {withList("folders.cfg", "data\r\n\r\n..\\X\r\n"), std::nullopt},
      {withList("msi.cfg", "\r\n..\\X.msi\r\n"), std::nullopt},
  };
  const Machine machine;
  for (const Case& c : cases) {
    const std::optional<RefusedEntry> found = firstRefusedEntry(c.texts, machine.places());
    // ASSERT ends the whole test at the first mismatch, before found is dereferenced. The streamed
    // text is whichever entry exists, so it shows what was wrongly refused or wrongly passed.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << (found ? found->entry : c.expected->entry);
    if (found) {
      EXPECT_EQ(found->field, c.expected->field);
      EXPECT_EQ(found->entry, c.expected->entry);
    }
    // Each of these is refused for its name alone, before any place is known.
    const std::optional<RefusedEntry> named = firstRefusedName(c.texts);
    // On mismatch this prints found's entry, or the names check's entry when only that check
    // refused.
    ASSERT_EQ(named.has_value(), found.has_value()) << (found ? found->entry : named->entry);
    if (named) {
      EXPECT_EQ(named->entry, found->entry);
    }
  }
}

TEST(PackageEntries, NamesAreJudgedBeforeThePlacesTheyLandIn) {
  PackageTexts texts;
  texts.settings.appName = "Notes";
  texts.settings.mainExecutable = "notes.exe";
  // Only the second pack is misplaced: C:\\Windows is a system tree in the Machine guard, and the
  // names check never looks at places.
  texts.packages = pack("Maps", "<>\\maps") + pack("System", "C:\\Windows\\Notes");
  const Machine machine;
  EXPECT_FALSE(firstRefusedName(texts));
  const std::optional<RefusedEntry> placed = firstRefusedEntry(texts, machine.places());
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->entry, "C:\\Windows\\Notes");

  // A misplaced pack before a bad name: the whole check names the first, the names alone the second.
  texts.lists["executables.cfg"] = "..\\..\\X.exe\r\n";
  EXPECT_EQ(firstRefusedEntry(texts, machine.places())->entry, "C:\\Windows\\Notes");
  ASSERT_TRUE(firstRefusedName(texts));
  EXPECT_EQ(firstRefusedName(texts)->entry, "..\\..\\X.exe");
}

// Accepted forms are "<>" alone or followed by a backslash, a known token followed by a folder, or
// a full drive path, with one trailing backslash allowed. Refused are a bare token with nothing
// after it, a drive root on any letter, a doubled backslash, a ".." step, a relative path with no
// token, "<>" run into a name, and protected or record folders whatever the token's case.
TEST(PackageEntries, APackLandsStrictlyBelowItsRootOrInAFolderNobodyElseNeeds) {
  struct Case {
    const char* location;
    bool accepted;
  };
  const Case cases[] = {
      {"<>", true},
      {"<>\\plugins", true},
      {"User MyDocuments\\Road Samples", true},
      {"Allusers ApplicationData\\Acme\\Notes", true},
      {"Themes\\Notes", true},
      {"D:\\apps\\Notes", true},
      {"C:\\apps\\X\\", true},
      {"User MyDocuments\\X\\", true},
      {"<>\\sub\\", true},
      {"User MyDocuments\\\\", false},
      {"C:\\\\", false},
      {"<>\\..\\X", false},
      {"<>x", false},
      {"User MyDocuments\\", false},
      {"Program Files\\", false},
      {"Program Files\\Common Files", false},
      {"Allusers ApplicationData\\Velmora", false},
      {"Allusers ApplicationData\\Velmora\\Other.s", false},
      {"allusers applicationdata\\velmora", false},
      {"C:\\ProgramData\\velmora\\Other.s\\x", false},
      {"Themes\\..\\X", false},
      {"C:\\", false},
      {"D:\\", false},
      {"Z:\\", false},
      {"C:\\ ", false},
      {"C:\\apps\\.. ", false},
      {"C:\\..\\X", false},
      {"C:\\windows\\X", false},
      {"C:\\Users", false},
      {"C:\\Users\\ann\\Documents", false},
      {"C:\\Program Files (x86)", false},
      {"C:\\ProgramData\\Velmora", false},
      {"", false},
      {"Plugins", false},
      {"foo\\bar", false},
  };
  const Machine machine;
  for (const Case& c : cases) EXPECT_EQ(packLocationAccepted(c.location, machine.places()), c.accepted) << c.location;
}

TEST(PackageEntries, AnInstallLocationIsNoRootAndNoProtectedPlaceAsWindowsOpensIt) {
  struct Case {
    const char* path;
    bool accepted;
  };
  const Case cases[] = {
      {"C:\\Program Files (x86)\\Acme\\Notes", true},
      {"C:\\apps", true},
      {"C:\\Users\\ann\\Documents\\Vendor\\DocApp", true},
      {"C:\\Users\\ann\\AppData\\Local\\Notes", true},
      {"D:\\Games\\Notes", true},
      {"C:\\", false},
      {"C:\\ ", false},
      {"C:\\apps\\.. ", false},
      {"C:\\apps\\..", false},
      {"C:\\..\\..\\windows", false},
      {"C:\\Windows. ", false},
      {"C:\\Windows\\Notes", false},
      {"c:/windows/system32", false},
      {"C:\\Users", false},
      {"C:\\Users\\ann", false},
      {"C:\\Users\\ann\\Documents", false},
      {"C:\\Users\\ann\\Desktop\\", false},
      {"C:\\Program Files (x86)", false},
      {"C:\\Program Files (x86)\\Common Files", false},
      {"C:\\ProgramData", false},
      {"C:\\ProgramData\\Velmora", false},
      {"C:\\Users\\ann\\AppData\\Roaming", false},
      {"\\\\server\\share\\Notes", false},
      {"\\\\?\\C:\\Windows", false},
      {"C:Notes", false},
      {"C:\\a|b", false},
      {"", false},
  };
  const Machine machine;
  for (const Case& c : cases) {
    // Any fault other than none counts as refused in this table.
    const InstallFolderFault fault =
        judgeInstallFolder(c.path, {.guard = machine.guard, .sharedDataFolder = machine.sharedDataFolder}).fault;
    EXPECT_EQ(fault == InstallFolderFault::none, c.accepted) << c.path;
  }
}

// What the uninstaller could not later remove, or what is not the installation's own, is refused in
// every spelling: the record folder, a device as any name, a folder too long for its listed files to
// be reached, and a folder that is a link on this machine.
TEST(PackageEntries, AnInstallFolderIsRefusedWhereTheUninstallerCouldNotClearItOrItIsNotItsOwn) {
  using enum InstallFolderFault;
  // Exactly kMaxFolderPath characters long: 8 for "C:\\apps\\" plus kMaxFolderPath - 8 letters. It
  // is the longest install folder accepted, as the next row with one more letter shows.
  const std::string longFolder = "C:\\apps\\" + std::string(kMaxFolderPath - 8, 'a');
  struct Case {
    std::string path;
    ListedBelow listed;
    InstallFolderFault fault;
  };
  // Folder, one backslash and the longest listed file may total kMaxReachablePath. For
  // C:\\apps\\App (11 characters), a file of kMaxReachablePath - 12 gives exactly
  // kMaxReachablePath and passes, and one character more is tooLong. Listed folders follow the
  // same sum against kMaxFolderPath. The record folder is found through case, trailing dots or
  // blanks, forward slashes, doubled separators and "." steps. Device names count with an
  // extension or a trailing blank.
  const Case cases[] = {
      {"C:\\ProgramData\\Velmora\\Victim App.s", {}, recordFolder},
      {"c:\\programdata\\VELMORA\\victim app.s\\", {}, recordFolder},
      {"C:\\ProgramData\\Velmora.\\Victim App.s", {}, recordFolder},
      {"C:\\ProgramData\\Velmora \\Victim App.s\\sub", {}, recordFolder},
      {"C:/ProgramData//Velmora/./Victim App.s", {}, recordFolder},
      {"C:\\ProgramData\\VelmoraX\\App", {}, none},
      {"C:\\apps\\CON", {}, deviceName},
      {"C:\\apps\\nul.txt\\App", {}, deviceName},
      {"C:\\apps\\COM1 \\App", {}, deviceName},
      {"C:\\apps\\Console", {}, none},
      {"\\\\server\\share\\App", {}, notADrivePath},
      {"C:\\apps\\a?b", {}, notADrivePath},
      {longFolder, {}, none},
      {longFolder + "a", {}, tooLong},
      {longFolder, {.longestFile = kMaxReachablePath - kMaxFolderPath - 1}, none},
      {longFolder, {.longestFile = kMaxReachablePath - kMaxFolderPath}, tooLong},
      {"C:\\apps\\App", {.longestFile = kMaxReachablePath - 12}, none},
      {"C:\\apps\\App", {.longestFile = kMaxReachablePath - 11}, tooLong},
      {"C:\\apps\\App", {.longestFolder = kMaxFolderPath - 12}, none},
      {"C:\\apps\\App", {.longestFolder = kMaxFolderPath - 11}, tooLong},
      {"C:\\apps\\Linked", {}, link},
      {"C:\\apps\\Linked\\App", {}, none},
  };
  const Machine machine;
  // Only the exact text C:\\apps\\Linked is a link, and the cases expect C:\\apps\\Linked\\App to
  // pass, so the link fault is for the folder itself.
  const auto isLink = [](const Path& folder) { return folder.text() == "C:\\apps\\Linked"; };
  for (const Case& c : cases)
    EXPECT_EQ(judgeInstallFolder(c.path, {.guard = machine.guard,
                                          .sharedDataFolder = machine.sharedDataFolder,
                                          .listed = c.listed,
                                          .probes = {.isLink = isLink}})
                  .fault,
              c.fault)
        << c.path;
}

// Inside the Windows folder only a folder of the application's own below the themes folder may be
// taken: a new one, or the one it registered; not the themes folder, not what Windows keeps there.
TEST(PackageEntries, BelowTheThemesFolderOnlyAFolderOfTheApplicationsOwnIsTaken) {
  using enum InstallFolderFault;
  struct Case {
    const char* path;
    InstallFolderFault fault;
  };
  // Below the themes folder, a new folder passes at any depth, and so does an existing one the
  // probe does not call someone else's. The themes folder itself, a ".." step out of it, and every
  // other place in C:\\Windows are protectedPlace.
  const Case cases[] = {
      {"C:\\Windows\\Resources\\Notes", none},    {"C:\\windows\\resources\\Acme\\Notes\\", none},
      {"C:\\Windows\\Resources\\Mine", none},     {"C:\\Windows\\Resources\\Themes", protectedPlace},
      {"C:\\Windows\\Resources", protectedPlace}, {"C:\\Windows\\Resources\\..\\Notes", protectedPlace},
      {"C:\\Windows\\Notes", protectedPlace},     {"C:\\Windows\\System32\\Notes", protectedPlace},
  };
  const Machine machine;
  // "Themes" is there already and is no application's; "Mine" is there and is this application's.
  const auto isSomeoneElses = [](const Path& folder) { return folder.text() == "C:\\Windows\\Resources\\Themes"; };
  for (const Case& c : cases)
    EXPECT_EQ(judgeInstallFolder(c.path, {.guard = machine.guard,
                                          .sharedDataFolder = machine.sharedDataFolder,
                                          .themesFolder = Path::from("C:\\Windows\\Resources\\"),
                                          .probes = {.isSomeoneElses = isSomeoneElses}})
                  .fault,
              c.fault)
        << c.path;
}

TEST(PackageEntries, TheListedFilesAndFoldersBelowTheInstallFolderAreMeasuredWithTheFolderSettingsFile) {
  // With both lists empty, the longest file is still desktop.ini (11 characters), the folder
  // settings file. listedBelow takes the files text first and the folders text second.
  EXPECT_EQ(listedBelow("", "").longestFile, std::string("desktop.ini").size());
  // Lengths are relative to the install folder: data\\deep\\file.txt is 18 characters and
  // data\\deep is 9, beating app.exe and desktop.ini.
  const ListedBelow listed = listedBelow("app.exe\r\ndata\\deep\\file.txt\r\n", "data\r\ndata\\deep\r\n");
  EXPECT_EQ(listed.longestFile, std::string("data\\deep\\file.txt").size());
  EXPECT_EQ(listed.longestFolder, std::string("data\\deep").size());
}

// The whole check names the first refused entry, and only then a default install folder that is
// a root or a protected place; the same folder typed as a pack location is the pack's entry.
TEST(PackageEntries, TheWholeCheckJudgesTheDefaultInstallFolderAfterTheEntries) {
  struct Case {
    const char* defaultLocation;
    std::string packages;
    std::optional<RefusedEntry> expected;
  };
  const Case cases[] = {
      {"<>", "", std::nullopt},
      {"C:\\apps\\Notes", "", std::nullopt},
      {"User MyDocuments\\", "", std::nullopt},
      {"Themes\\", "", std::nullopt},
      {"C:\\Windows\\MyApp", "", RefusedEntry{"install location", "C:\\Windows\\MyApp"}},
      {"D:\\", "", RefusedEntry{"install location", "C:\\"}},  // a full path lands on the system drive
      {"C:\\Users", "", RefusedEntry{"install location", "C:\\Users"}},
      {"C:\\ProgramData\\Velmora\\Victim App.s", "",
       RefusedEntry{"install location", "C:\\ProgramData\\Velmora\\Victim App.s"}},
      {"\\\\?\\C:\\apps\\Notes", "", RefusedEntry{"install location", "\\\\?\\C:\\apps\\Notes"}},
      {"\\\\server\\apps\\Notes", "", RefusedEntry{"install location", "\\\\server\\apps\\Notes"}},
      {"C:\\apps\\CON", "", RefusedEntry{"install location", "C:\\apps\\CON"}},
      {"<>", pack("Maps", "C:\\Windows\\MyPack"), RefusedEntry{"packages.cfg", "C:\\Windows\\MyPack"}},
      {"C:\\Windows\\MyApp", pack("Maps", "C:\\Windows\\MyPack"), RefusedEntry{"packages.cfg", "C:\\Windows\\MyPack"}},
  };
  const Machine machine;
  for (const Case& c : cases) {
    PackageTexts texts;
    texts.settings.appName = "Notes";
    texts.settings.app32bit = "1";
    texts.settings.defaultInstallLocation = c.defaultLocation;
    texts.packages = c.packages;
    // machine() supplies no install folder, so the check builds it from defaultInstallLocation and
    // the other settings.
    const std::optional<RefusedEntry> found = firstRefusedPackageText(texts, machine.machine());
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.defaultLocation << (found ? " " + found->entry : "");
    if (found) {
      EXPECT_EQ(found->field, c.expected->field) << c.defaultLocation;
      EXPECT_EQ(found->entry, c.expected->entry) << c.defaultLocation;
    }
  }
  // The token form lands in the record folder through the publisher's folder.
  PackageTexts texts;
  texts.settings.appName = "Victim App.s";
  texts.settings.publisherName = "Velmora";
  texts.settings.createPublisherFolder = "1";
  texts.settings.defaultInstallLocation = "Allusers ApplicationData\\Velmora\\Victim App.s";
  const std::optional<RefusedEntry> found = firstRefusedPackageText(texts, machine.machine());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->entry, "C:\\ProgramData\\Velmora\\Victim App.s");
  // The fault is recordFolder, so the token and publisher settings resolve into the shared data
  // folder's record area rather than failing for some other reason.
  EXPECT_EQ(found->fault, InstallFolderFault::recordFolder);
}

// Pack locations of 248 to 300 characters in each form land past what the uninstaller reaches: each
// is refused with that reason, at the length where its folder passes 247 characters.
TEST(PackageEntries, APackFolderPastTheReachIsRefusedAsTooLongInEveryForm) {
  using enum InstallFolderFault;
  const Machine machine;  // install folder "C:\Program Files (x86)\Notes", documents "C:\Users\ann\Documents\"
  // Every head reaches past the limit once resolved. "C:\\apps\\" stays as written, while "<>\\"
  // grows by 26 characters and "User MyDocuments\\" by 6. So even the shortest, 248, is past
  // kMaxFolderPath.
  for (std::size_t length = 248; length <= 300; ++length) {
    for (const std::string& location :
         {padded("C:\\apps\\", length), padded("<>\\", length), padded("User MyDocuments\\", length)}) {
      EXPECT_EQ(packLocationFault(location, {}, machine.places()), tooLong) << location.size() << " " << location;
      PackageTexts texts;
      texts.settings.appName = "Notes";
      texts.packages = pack("Maps", location);
      // The names check passes, so the tooLong refusal comes from the placed length alone.
      EXPECT_FALSE(firstRefusedName(texts)) << "its form is sound";
      const std::optional<RefusedEntry> refused = firstRefusedEntry(texts, machine.places());
      ASSERT_TRUE(refused) << location;
      EXPECT_EQ(refused->field, "packages.cfg");
      EXPECT_EQ(refused->entry, location);
      EXPECT_EQ(refused->fault, tooLong);
    }
  }
  // The edge, where each form's folder is 247 characters.
  const std::size_t installBelow = machine.installFolder.size() + 1;
  EXPECT_EQ(packLocationFault(padded("C:\\apps\\", kMaxFolderPath), {}, machine.places()), none);
  // padded("<>\\", kMaxFolderPath - 26) resolves to kMaxFolderPath - 26 - 3 + 29 = kMaxFolderPath
  // characters, the longest accepted. One character more is tooLong.
  EXPECT_EQ(packLocationFault(padded("<>\\", kMaxFolderPath - installBelow + 3), {}, machine.places()), none);
  EXPECT_EQ(packLocationFault(padded("<>\\", kMaxFolderPath - installBelow + 4), {}, machine.places()), tooLong);
  const std::string documents = "C:\\Users\\ann\\Documents\\";
  const std::size_t token = std::string("User MyDocuments\\").size();
  // Documents is 23 characters and its token 17, so a location of kMaxFolderPath - 6 characters
  // resolves to exactly kMaxFolderPath.
  EXPECT_EQ(
      packLocationFault(padded("User MyDocuments\\", kMaxFolderPath - documents.size() + token), {}, machine.places()),
      none);
  EXPECT_EQ(packLocationFault(padded("User MyDocuments\\", kMaxFolderPath - documents.size() + token + 1), {},
                              machine.places()),
            tooLong);
}

// A pack's folder is judged with what it holds, as the install folder is with its lists; a device,
// a protected place, the records' folder and a folder that is a link now each say so.
TEST(PackageEntries, APackFolderIsJudgedWithItsFilesAndSaysWhyItIsRefused) {
  using enum InstallFolderFault;
  const Machine machine;
  const auto isLink = [](const Path& folder) { return folder.text() == "C:\\apps\\Linked"; };
  PackPlaces places = machine.places();
  // probes belongs to PackPlaces, so the link probe is set on this local copy rather than on the
  // const machine.
  places.probes.isLink = isLink;
  const std::string folder = "C:\\apps\\Maps";  // 12 characters
  struct Case {
    std::string location;
    ListedBelow contents;
    InstallFolderFault fault;
  };
  // A pack's contents are summed as the install folder's lists are. For C:\\apps\\Maps, 12 + 1 +
  // (kMaxReachablePath - 13) meets the limit exactly and passes. For "<>\\maps", the resolved
  // folder with its backslash is 34 characters, so the edge moves to kMaxReachablePath - 34.
  // Tokens are resolved before the device, guard and record checks, as the User MyDocuments and
  // Allusers ApplicationData rows show.
  const Case cases[] = {
      {folder, {.longestFile = kMaxReachablePath - 13}, none},
      {folder, {.longestFile = kMaxReachablePath - 12}, tooLong},
      {folder, {.longestFolder = kMaxFolderPath - 13}, none},
      {folder, {.longestFolder = kMaxFolderPath - 12}, tooLong},
      {"<>\\maps", {.longestFile = kMaxReachablePath - 34}, none},  // "C:\Program Files (x86)\Notes\maps\"
      {"<>\\maps", {.longestFile = kMaxReachablePath - 33}, tooLong},
      {"C:\\apps\\Linked", {}, link},
      {"C:\\apps\\Linked\\Maps", {}, none},
      {"C:\\apps\\CON", {}, deviceName},
      {"User MyDocuments\\nul.txt\\Maps", {}, deviceName},
      {"C:\\Windows\\Maps", {}, protectedPlace},
      {"Program Files\\Common Files", {}, protectedPlace},
      {"Allusers ApplicationData\\Velmora\\Other.s", {}, recordFolder},
      {"C:\\ProgramData\\velmora\\Other.s\\x", {}, recordFolder},
  };
  for (const Case& c : cases) EXPECT_EQ(packLocationFault(c.location, c.contents, places), c.fault) << c.location;
}

TEST(PackageEntries, APacksFilesAreMeasuredInItsFolderAndCountBelowTheInstallFolderWhenPlacedThere) {
  velmora::test::RecordingFileSystem disk;
  // Each pack is measured in the folder named after the pack below the given root, here
  // C:\\pkg\\packages\\Maps. The key is the name "Maps", not the lowercase location.
  disk.folders = {"C:\\pkg\\packages", "C:\\pkg\\packages\\Maps", "C:\\pkg\\packages\\Maps\\deep",
                  "C:\\pkg\\packages\\Maps\\deep\\er"};
  disk.files = {{"C:\\pkg\\packages\\Maps\\a.txt", ""}, {"C:\\pkg\\packages\\Maps\\deep\\er\\long-name.dat", ""}};
  PackageTexts texts;
  texts.lists["files.cfg"] = "app.exe\r\n";
  texts.packages = pack("Maps", "<>\\maps\\") + pack("..", "<>\\x");
  measurePackContents(texts, disk, *Path::from("C:\\pkg\\packages"));
  ASSERT_EQ(texts.packContents.size(), 1u) << "a name that leaves the folder is not measured";
  const ListedBelow maps = texts.packContents.at("Maps");
  // Lengths are relative to the pack's own folder: deep\\er\\long-name.dat is 21 characters and
  // deep\\er is 7, so a.txt loses.
  EXPECT_EQ(maps.longestFile, std::string("deep\\er\\long-name.dat").size());
  EXPECT_EQ(maps.longestFolder, std::string("deep\\er").size());
  // Each measured pack's path below the install folder is added to its lengths. Here that is
  // "maps\\" from "<>\\maps\\", with the trailing backslash giving a single separator, so 5 + 21 =
  // 26 beats app.exe and desktop.ini.
  const ListedBelow listed = listedBelow(texts);
  EXPECT_EQ(listed.longestFile, std::string("maps\\deep\\er\\long-name.dat").size());
  EXPECT_EQ(listed.longestFolder, std::string("maps\\deep\\er").size());
}

// Application-data lines are judged where they land, as the uninstaller will judge them; their form
// alone lets them pass.
TEST(PackageEntries, AnApplicationDataLineIsRefusedWhereItLandsWithItsReason) {
  using enum InstallFolderFault;
  const Machine machine;
  struct Case {
    const char* line;
    InstallFolderFault fault;
  };
  // ALL resolves into the common application data folder, so ALL followed by the shared data
  // folder's name is the record folder, with ".." resolved first. ROAMING\\Microsoft lies above
  // the Start Menu user tree and Start Menu\\Programs inside it, and both are protectedPlace.
  const Case cases[] = {
      {"ALL\\Velmora", recordFolder},
      {"ALL\\x\\..\\Velmora", recordFolder},
      {"ROAMING\\Microsoft", protectedPlace},
      {"ROAMING\\Microsoft\\Windows\\Start Menu\\Programs", protectedPlace},
      {"ALL\\Acme\\Notes", none},
      {"<>", none},
  };
  for (const Case& c : cases) {
    PackageTexts texts;
    texts.settings.appName = "Notes";
    // A sound LOCAL\\Notes line comes first, so any refusal is the second line, which shows that
    // lines past the first are judged.
    texts.lists["appdatalocations.cfg"] = std::string("LOCAL\\Notes\r\n") + c.line + "\r\n";
    EXPECT_FALSE(firstRefusedName(texts)) << c.line;
    const std::optional<RefusedEntry> refused = firstRefusedEntry(texts, machine.places());
    ASSERT_EQ(refused.has_value(), c.fault != none) << c.line;
    if (!refused) continue;
    EXPECT_EQ(refused->field, "appdatalocations.cfg");
    EXPECT_EQ(refused->entry, c.line);
    EXPECT_EQ(refused->fault, c.fault) << c.line;
  }
}

// A long application name that the install folder still reaches can put an offered shortcut past
// the reach: the first such shortcut is refused; one that is not offered, or a package without a
// main executable (which offers none), is not judged.
TEST(PackageEntries, AnOfferedShortcutPastTheReachIsRefused) {
  Machine machine;
  // Machine is not const here, so the two roles the shortcut checks read can be added to its
  // folder table.
  machine.folders.folders[FolderRole::commonPrograms] = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  machine.folders.folders[FolderRole::desktop] = "C:\\Users\\ann\\Desktop\\";
  const std::string programs = machine.folders.folders[FolderRole::commonPrograms];
  const std::string pinned =
      "C:\\Users\\ann\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\User "
      "Pinned\\TaskBar\\";
  const auto named = [](std::size_t length) { return std::string(length, 'n'); };
  struct Case {
    std::string appName;
    const char* startMenu;
    const char* quickLaunch;
    std::string mainExecutable;
    std::optional<std::string> refused;
  };
  // Each edge leaves room for exactly the name and ".lnk" (4 characters). So folder + name +
  // ".lnk" = kMaxReachablePath passes, and one more character is refused with the full shortcut
  // path as its entry.
  const std::size_t startMenuEdge = kMaxReachablePath - programs.size() - 4;
  const std::size_t pinnedEdge = kMaxReachablePath - pinned.size() - 4;
  const Case cases[] = {
      {named(startMenuEdge), "1", "0", "app.exe", std::nullopt},
      {named(startMenuEdge + 1), "1", "0", "app.exe", programs + named(startMenuEdge + 1) + ".lnk"},
      {named(startMenuEdge + 1), "0", "0", "app.exe", std::nullopt},
      {named(startMenuEdge + 1), "1", "0", "", std::nullopt},
      {named(pinnedEdge), "0", "1", "app.exe", std::nullopt},
      {named(pinnedEdge + 1), "0", "1", "app.exe", pinned + named(pinnedEdge + 1) + ".lnk"},
  };
  for (const Case& c : cases) {
    PackageTexts texts;
    texts.settings.appName = c.appName;
    texts.settings.app32bit = "1";
    // A short default install location keeps the install folder within reach even for these long
    // names, so only a shortcut can be refused.
    texts.settings.defaultInstallLocation = "C:\\a";
    texts.settings.mainExecutable = c.mainExecutable;
    texts.settings.offerStartMenuShortcut = c.startMenu;
    texts.settings.offerQuickLaunchShortcut = c.quickLaunch;
    const std::optional<RefusedEntry> found = firstRefusedPackageText(texts, machine.machine());
    ASSERT_EQ(found.has_value(), c.refused.has_value()) << c.appName.size() << (found ? " " + found->entry : "");
    if (!found) continue;
    EXPECT_EQ(found->field, kShortcutField);
    EXPECT_EQ(found->entry, *c.refused);
    EXPECT_EQ(found->fault, InstallFolderFault::tooLong);
  }
}

}  // namespace
}  // namespace core
