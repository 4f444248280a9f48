/*
 * Checks the integrity list rules without a disk. MemoryFolder serves FolderFiles from a map, and
 * freshProject fills it as a saved project. saveList formats the slots, takes the checksum of the
 * bytes under a temporary name, and renames them to the name built from it. check then runs
 * checkPackageIntegrity over a listing built as a folder listing would be. The cases cover
 * checksum text, names that carry digits as symbols, Randome's letter, the 37-line format, the
 * slot contents and each verdict of the checker.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/formats/integrity_list.h"
#include "core/services/crc.h"
#include "core/formats/tests/file_bytes.h"
#include "core/formats/text_lines.h"

namespace core {
namespace {

// A folder held in memory. Its checksum is a stand-in for the file CRC: the
// rules under test only compare checksum texts with each other.
class MemoryFolder : public FolderFiles {
 public:
  // Maps relative paths with backslashes to file contents. The map is ordered, so namesOf lists
  // entries sorted by name.
  std::map<std::string, std::string> files;

  bool exists(const std::string& path) const override { return files.count(path) != 0; }
  std::string checksum(const std::string& path) const override {
    auto file = files.find(path);
    // An absent file has an empty checksum, which is what an empty slot compares against.
    if (file == files.end()) return {};
    // An empty file gives "0", as checksumText(0) does. Any other content is hashed and cut to 32
    // bits before formatting.
    return file->second.empty() ? "0"
                                : checksumText(static_cast<std::uint32_t>(std::hash<std::string>{}(file->second)));
  }
  std::optional<std::string> bytes(const std::string& path) const override {
    auto file = files.find(path);
    return file == files.end() ? std::nullopt : std::optional(file->second);
  }
};

// The thirteen files a saved project always has. freshProject creates all of them empty and then
// gives four of them text.
const char* const kAlwaysFiles[] = {
    "uninstallIntro.cfg", "fonts.cfg",        "uninstallEnd.cfg", "appdatalocations.cfg",  "executables.cfg",
    "mainsettings.cfg",   "folders.cfg",      "intro.cfg",        "registrylocations.cfg", "packages.cfg",
    "files.cfg",          "dependencies.cfg", "tips.cfg",
};

// A saved project without license, preview, logo or settings sets.
MemoryFolder freshProject() {
  MemoryFolder folder;
  // executables.cfg stays empty, so its slot records "0".
  for (const char* name : kAlwaysFiles) folder.files[name] = "";
  folder.files["intro.cfg"] = "Welcome\r\n";
  folder.files["tips.cfg"] = "Tip\r\n";
  folder.files["mainsettings.cfg"] = "App\r\n";
  folder.files["uninstallEnd.cfg"] = "Bye\r\n";
  folder.files["1.jpg"] = "background";
  folder.files["files\\app.exe"] = "MZ";
  folder.files["settingsset\\settings.cfg"] = "";
  return folder;
}

// Ticks a main executable named app.exe, so slot 23 records files\app.exe.
IntegrityListSources sources() {
  IntegrityListSources s;
  s.appVersion = "1.0";
  s.mainExecutable = "app.exe";
  s.mainExecutableGiven = true;
  return s;
}

// Writes the list into the folder as the front end does; returns its name.
std::string saveList(MemoryFolder& folder, char letter = 'A') {
  // Stores the bytes under a temporary name only so MemoryFolder can give their checksum. For
  // example, checksum CBF43926 with letter A becomes "CBF][`'{A.hsh".
  std::string bytes = formatIntegrityList(integritySlots(folder, sources()));
  folder.files["hash.hsh"] = bytes;
  std::string name = integrityListName(folder.checksum("hash.hsh"), letter);
  folder.files.erase("hash.hsh");
  folder.files[name] = bytes;
  return name;
}

std::vector<std::string> namesOf(const MemoryFolder& folder) {
  // A folder listing starts with "." and "..", then gives the map's entries in sorted order.
  std::vector<std::string> names{".", ".."};
  for (const auto& [name, bytes] : folder.files) names.push_back(name);
  return names;
}

InstallerSettings settingsFor(const IntegrityListSources& s) {
  InstallerSettings settings;
  settings.mainExecutable = s.mainExecutable;
  settings.appVersion = s.appVersion;
  return settings;
}

// Builds settings from the same sources the list was written with, so an untouched folder can
// pass.
IntegrityCheck check(const MemoryFolder& folder) {
  return checkPackageIntegrity(folder, namesOf(folder), settingsFor(sources()));
}

TEST(IntegrityList, ChecksumTextIsUpperHexWithoutLeadingZeros) {
  // Leading zeros are dropped, so 0xABC prints as "ABC" and zero as "0".
  EXPECT_EQ(checksumText(0), "0");
  EXPECT_EQ(checksumText(0xCBF43926u), "CBF43926");
  EXPECT_EQ(checksumText(0x00000ABCu), "ABC");
  EXPECT_EQ(checksumText(0x80000000u), "80000000");
}

TEST(IntegrityList, DigitSymbolsAreSafeInFileNamesAndBatchFiles) {
  ASSERT_EQ(kDigitSymbols.size(), 10u);
  // Characters that mean something in Windows paths or to cmd. No digit symbol may be one of them.
  const std::string_view unsafe = "\\/:*?\"<>|%^&!(),;= \t-@+.";
  for (std::size_t i = 0; i < kDigitSymbols.size(); ++i) {
    char c = kDigitSymbols[i];
    EXPECT_FALSE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(unsafe.find(c), std::string_view::npos) << c;
    // find returns the first match, so it equals i only if no earlier symbol is the same.
    EXPECT_EQ(kDigitSymbols.find(c), i) << c;  // all different
  }
}

TEST(IntegrityList, NameCarriesTheChecksumWithSymbolsForDigits) {
  // Each digit becomes its symbol: 4 to ], 3 to [, 9 to `, 2 to ' and 6 to {. The letters stay,
  // then come the letter E and ".hsh".
  std::string name = integrityListName("CBF43926", 'E');
  EXPECT_EQ(name, "CBF][`'{E.hsh");
  EXPECT_EQ(checksumOfListName(name), "CBF43926");
  EXPECT_EQ(checksumOfListName(integrityListName("10", 'A')), "10");

  // A checksum made only of letters gives a name with no symbol, and reading it back refuses it.
  EXPECT_EQ(integrityListName("ABCDEF", 'C'), "ABCDEFC.hsh");
  EXPECT_EQ(checksumOfListName("ABCDEFC.hsh"), std::nullopt);  // no symbol at all
  EXPECT_EQ(checksumOfListName(""), std::nullopt);
  EXPECT_EQ(checksumOfListName("#hsh"), std::nullopt);  // shorter than five
  // A name whose checksum part is one symbol reads back as "0".
  EXPECT_EQ(checksumOfListName("#A.hsh"), "0");
}

TEST(IntegrityList, RandomeGivesOneLetterPerRange) {
  struct Case {
    int lo, hi;
    double fraction;
    const char* result;
  };
  // For the range 1 to 14, fraction times 14 below 3 gives A, 3 up to 6 gives C, 6 up to 10 gives
  // E, and 10 or more gives F. For example, 3.0/14 gives 3 and so C. The range 1 to 20 gives the
  // number itself as text.
  const Case cases[] = {
      {1, 14, 0.0, "A"},       {1, 14, 2.99 / 14, "A"}, {1, 14, 3.0 / 14, "C"},
      {1, 14, 5.99 / 14, "C"}, {1, 14, 6.0 / 14, "E"},  {1, 14, 9.99 / 14, "E"},
      {1, 14, 10.0 / 14, "F"}, {1, 14, 0.9999, "F"},    {1, 20, 0.99, "20"},
  };
  for (const Case& c : cases) EXPECT_EQ(Randome(c.lo, c.hi, c.fraction), c.result) << c.fraction;
  // Without a fraction the choice is random, but it is still one of the four letters.
  std::string letter = Randome(1, 14);
  EXPECT_NE(std::string("ACEF").find(letter), std::string::npos) << letter;
}

TEST(IntegrityList, ListHas37LinesAndShortListsAreRejected) {
  IntegritySlots slots;
  // Only slots 0 and 36 are set. The other 35 are written as empty lines.
  slots[0] = "1A";
  slots[36] = "0";
  std::string bytes = formatIntegrityList(slots);
  EXPECT_EQ(readLines(bytes, 100).lines.size(), 37u);
  // The last line is slot 36, ending in CRLF like every other line.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "\r\n0\r\n");
  EXPECT_EQ(readIntegrityList(bytes), slots);
  // Lines after the 37th are ignored, and a list of 36 lines is refused.
  EXPECT_EQ(readIntegrityList(bytes + "extra\r\n"), slots);
  EXPECT_EQ(readIntegrityList(writeLines(readLines(bytes, 36).lines)), std::nullopt);
  // Adds this list to the fuzz corpus when the test command asks for seeds.
  test::writeSeed("integrity.hsh", bytes);
}

// A checksum written in the letters A to F only would name the list without
// any symbol, and the installer would refuse its package.
TEST(IntegrityList, ListWhoseChecksumHasNoDigitGetsBlankLinesUntilItHasOne) {
  auto checksumOf = [](const std::string& bytes) {
    clsCRC crc;
    crc.Algorithm(1);
    return checksumText(static_cast<std::uint32_t>(crc.CalculateString(bytes)));
  };
  IntegritySlots slots;
  std::string plain;
  // Changes slot 14 until the plain list's CRC text has no digit at all.
  for (int n = 0; n < 1000000; ++n) {  // about 1 list in 2,600
    slots[14] = std::to_string(n);
    plain = writeLines(std::vector<std::string>(slots.begin(), slots.end()));
    if (checksumOf(plain).find_first_of("0123456789") == std::string::npos) break;
  }
  ASSERT_EQ(checksumOf(plain).find_first_of("0123456789"), std::string::npos);

  const std::string written = formatIntegrityList(slots);
  // formatIntegrityList keeps the plain bytes as a prefix and appends blank lines. Reading ignores
  // lines beyond the 37th, so the slots survive, and the name now carries a symbol that reads
  // back.
  EXPECT_EQ(written.substr(0, plain.size()), plain);
  EXPECT_GT(written.size(), plain.size());
  EXPECT_EQ(readIntegrityList(written), slots);
  EXPECT_EQ(checksumOfListName(integrityListName(checksumOf(written), 'A')), checksumOf(written));
}

TEST(IntegrityList, FrontEndSlotsOfAFreshProject) {
  MemoryFolder folder = freshProject();
  IntegritySlots slots = integritySlots(folder, sources());
  // In a fresh project, slots 0 to 13 are all filled and slot 13 repeats slot 2.
  for (std::size_t i = 0; i <= 13; ++i) EXPECT_FALSE(slots[i].empty()) << i;
  EXPECT_EQ(slots[13], slots[2]);
  EXPECT_EQ(slots[4], "0");
  EXPECT_EQ(slots[36], "0");
  EXPECT_EQ(slots[23], folder.checksum("files\\app.exe"));
  EXPECT_EQ(slots[24], folder.checksum("1.jpg"));
  for (std::size_t i : {14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 25u, 26u, 27u, 28u, 29u, 30u, 31u, 35u})
    EXPECT_EQ(slots[i], "") << i;

  // With the main executable unticked, slot 23 stays empty even though files\app.exe exists.
  IntegrityListSources unticked = sources();
  unticked.mainExecutableGiven = false;
  EXPECT_EQ(integritySlots(folder, unticked)[23], "");

  // Without files\app.exe, slot 23 takes app.exe from the folder named v plus the app version,
  // here v1.0.
  folder.files.erase("files\\app.exe");
  folder.files["v1.0\\app.exe"] = "MZ v";
  EXPECT_EQ(integritySlots(folder, sources())[23], folder.checksum("v1.0\\app.exe"));

  folder.files["logo.png"] = "logo";
  folder.files["settingsset\\0.cfg"] = "set.reg\r\n";
  folder.files["settingsset\\set.reg"] = "REGEDIT4";
  IntegrityListSources withSet = sources();
  // A REGFILE kind in set 0 makes 0.cfg go to slot 31 and the file it names, set.reg, go to slot
  // 18. The any-file readme.txt is absent here, so slot 14 stays empty.
  withSet.settingsSetKinds[0] = "REGFILE";
  withSet.anyFileName = "readme.txt";
  IntegritySlots more = integritySlots(folder, withSet);
  EXPECT_EQ(more[26], folder.checksum("logo.png"));
  EXPECT_EQ(more[31], folder.checksum("settingsset\\0.cfg"));
  EXPECT_EQ(more[18], folder.checksum("settingsset\\set.reg"));
  EXPECT_EQ(more[14], "");  // the any-file cannot be read
}

TEST(IntegrityList, CheckerAcceptsTheUntouchedPackageAndRefusesChanges) {
  struct Case {
    const char* what;
    std::function<void(MemoryFolder&, std::string& listName)> change;
    IntegrityCheck expected;
  };
  // Each case starts from a fresh project with a saved list. listName is passed by reference so a
  // case can rename or remove the list.
  const Case cases[] = {
      {"untouched", [](MemoryFolder&, std::string&) {}, IntegrityCheck::accepted},
      {"one byte of tips.cfg", [](MemoryFolder& f, std::string&) { f.files["tips.cfg"][0] ^= 1; },
       IntegrityCheck::fileDiffers},
      {"one byte of the empty executables.cfg", [](MemoryFolder& f, std::string&) { f.files["executables.cfg"] = " "; },
       IntegrityCheck::fileDiffers},
      {"tips.cfg deleted", [](MemoryFolder& f, std::string&) { f.files.erase("tips.cfg"); },
       IntegrityCheck::fileDiffers},
      {"no list", [](MemoryFolder& f, std::string& n) { f.files.erase(n); }, IntegrityCheck::nameWithoutSymbol},
      {"only the letter changed",
       [](MemoryFolder& f, std::string& n) {
         // Replaces the letter just before ".hsh". The checksum part is unchanged, so the package
         // is still accepted.
         std::string renamed = n;
         renamed[renamed.size() - 5] = 'F';
         f.files[renamed] = f.files[n];
         f.files.erase(n);
       },
       IntegrityCheck::accepted},
      {"a symbol changed",
       [](MemoryFolder& f, std::string& n) {
         // A leading symbol changes the checksum read from the name, so it no longer matches the
         // list.
         std::string renamed = "#" + n;
         f.files[renamed] = f.files[n];
         f.files.erase(n);
       },
       IntegrityCheck::nameDoesNotMatch},
      {"a later hsh entry", [](MemoryFolder& f, std::string&) { f.files["zz.HSH"] = "x"; },
       IntegrityCheck::nameWithoutSymbol},
      {"the list cut to 36 lines",
       [](MemoryFolder& f, std::string& n) {
         // Keeps 36 lines and gives them a correctly derived name, so only the line count can
         // cause the refusal.
         std::string cut = writeLines(readLines(f.files[n], 36).lines);
         f.files.erase(n);
         f.files["short.hsh"] = cut;
         f.files[integrityListName(f.checksum("short.hsh"), 'A')] = cut;
         f.files.erase("short.hsh");
       },
       IntegrityCheck::listTooShort},
      {"1.jpg deleted although recorded", [](MemoryFolder& f, std::string&) { f.files.erase("1.jpg"); },
       IntegrityCheck::fileDiffers},
      {"the main executable changed", [](MemoryFolder& f, std::string&) { f.files["files\\app.exe"] = "MZ!"; },
       IntegrityCheck::fileDiffers},
      {"the main executable removed", [](MemoryFolder& f, std::string&) { f.files.erase("files\\app.exe"); },
       IntegrityCheck::accepted},
      {"settings.cfg changed", [](MemoryFolder& f, std::string&) { f.files["settingsset\\settings.cfg"] = "x"; },
       IntegrityCheck::fileDiffers},
      {"settings.cfg deleted", [](MemoryFolder& f, std::string&) { f.files.erase("settingsset\\settings.cfg"); },
       IntegrityCheck::accepted},
  };
  // The expected verdicts show which files must stay: tips.cfg, the recorded 1.jpg and the empty
  // executables.cfg may not go. The main executable and settingsset\settings.cfg may be removed,
  // but not changed.
  for (const Case& c : cases) {
    MemoryFolder folder = freshProject();
    std::string listName = saveList(folder);
    c.change(folder, listName);
    EXPECT_EQ(check(folder), c.expected) << c.what;
  }
}

TEST(IntegrityList, CheckerComparesOptionalFilesOnlyWhilePresent) {
  MemoryFolder folder = freshProject();
  folder.files["logo.png"] = "logo";
  folder.files["slicense.txt"] = "license\r\n";
  folder.files.erase("1.jpg");
  saveList(folder);
  // Nothing is recorded in slot 24 while there is no background, so the untouched package passes.
  EXPECT_EQ(check(folder), IntegrityCheck::accepted);  // no background, empty slot 24

  MemoryFolder changed = folder;
  changed.files["logo.png"] = "other logo";
  // A changed logo refuses the package. Removing the logo and the license passes, but a background
  // added where slot 24 is empty refuses.
  EXPECT_EQ(check(changed), IntegrityCheck::fileDiffers);
  changed.files.erase("logo.png");
  changed.files.erase("slicense.txt");
  EXPECT_EQ(check(changed), IntegrityCheck::accepted);
  changed.files["1.jpg"] = "new background";
  EXPECT_EQ(check(changed), IntegrityCheck::fileDiffers);

  // The full-license file: never recorded, so a present file refuses unless
  // the target is a web address.
  InstallerSettings settings = settingsFor(sources());
  folder.files["full.txt"] = "full";
  settings.fullLicenseTarget = "full.txt";
  // A full-license file that is present refuses the package, while a web address or a missing file
  // passes.
  EXPECT_EQ(checkPackageIntegrity(folder, namesOf(folder), settings), IntegrityCheck::fileDiffers);
  settings.fullLicenseTarget = "http://example.invalid/full.txt";
  EXPECT_EQ(checkPackageIntegrity(folder, namesOf(folder), settings), IntegrityCheck::accepted);
  settings.fullLicenseTarget = "missing.txt";
  EXPECT_EQ(checkPackageIntegrity(folder, namesOf(folder), settings), IntegrityCheck::accepted);
}

TEST(IntegrityList, CheckerFollowsTheAnyFileAndTheExecutablesList) {
  MemoryFolder folder = freshProject();
  folder.files["readme.txt"] = "read me";
  // executables.cfg names tool.exe, which lives under executables\. The list here is saved with
  // the letter C.
  folder.files["executables.cfg"] = "tool.exe\r\n";
  folder.files["executables\\tool.exe"] = "MZ tool";
  IntegrityListSources s = sources();
  s.anyFileName = "readme.txt";
  s.executables = {"tool.exe"};
  std::string bytes = formatIntegrityList(integritySlots(folder, s));
  folder.files["hash.hsh"] = bytes;
  std::string name = integrityListName(folder.checksum("hash.hsh"), 'C');
  folder.files.erase("hash.hsh");
  folder.files[name] = bytes;

  InstallerSettings settings = settingsFor(s);
  settings.anyFileName = "readme.txt";
  EXPECT_EQ(checkPackageIntegrity(folder, namesOf(folder), settings), IntegrityCheck::accepted);

  MemoryFolder toolChanged = folder;
  toolChanged.files["executables\\tool.exe"] = "MZ other";
  // A changed tool refuses the package. Unlike the main executable, removing the any-file also
  // refuses it.
  EXPECT_EQ(checkPackageIntegrity(toolChanged, namesOf(toolChanged), settings), IntegrityCheck::fileDiffers);

  MemoryFolder anyFileRemoved = folder;
  anyFileRemoved.files.erase("readme.txt");
  EXPECT_EQ(checkPackageIntegrity(anyFileRemoved, namesOf(anyFileRemoved), settings), IntegrityCheck::fileDiffers);
}

}  // namespace
}  // namespace core
