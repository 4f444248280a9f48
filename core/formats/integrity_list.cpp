/*
 * Fills and checks a package's integrity list of 37 checksum slots. The front end fills the slots
 * with integritySlots, writes them with formatIntegrityList, and names the file after its own
 * checksum through checksumText and integrityListName. The installer finds that file, recovers the
 * checksum from its name, confirms it, reads the slots back and compares each one against the
 * package in checkPackageIntegrity. Both sides tie slots to entries through alwaysRecorded, the
 * optional-slot tables and the entry builders, so a slot's meaning must change on both sides at
 * once.
 */
#include "core/formats/integrity_list.h"

#include <chrono>
#include <cmath>
#include <random>
#include <span>

#include "core/formats/numbers.h"
#include "core/formats/package_lists.h"
#include "core/formats/project_files.h"
#include "core/services/crc.h"
#include "core/formats/text_lines.h"

namespace core {

namespace {

constexpr std::string_view kListExtension = ".hsh";

// Only these two kinds name a file on the set's first line; any other kind, an empty one included,
// keeps its slot out of both the fill and the check.
bool isSettingsSetWithFile(const std::string& kind) { return kind == "REGFILE" || kind == "EXE"; }

// The file a settings set of kind REGFILE or EXE names on its first line.
std::string settingsSetFile(const FolderFiles& folder, std::size_t set) {
  std::optional<std::string> bytes = folder.bytes(settingsSetFileEntry(set));
  LinesRead first = readLines(bytes.value_or(""), 1);
  // not a path join: `"settingsset\\" + first.lines.front()` an entry's name in the list
  return first.lines.empty() ? std::string() : "settingsset\\" + first.lines.front();
}

std::string checksumWhenPresent(const FolderFiles& folder, const std::string& path) {
  return folder.exists(path) ? folder.checksum(path) : std::string();
}

// A program the package lists, as an entry of the package ("executables\tool.exe").
std::string executableEntry(const std::string& name) {
  // not a path join: `"executables\\" + name` an entry's name in the list
  return "executables\\" + name;
}

// The main program in the payload, as an entry of the package ("files\app.exe").
std::string payloadEntry(const std::string& program) {
  // not a path join: `"files\\" + program` an entry's name in the list
  return "files\\" + program;
}

// The main program in a versioned payload, as an entry of the package ("v1.2\app.exe").
std::string versionedEntry(const std::string& version, const std::string& program) {
  // not a path join: `version + "\\" + program` an entry relative to the package
  return "v" + version + "\\" + program;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Slots 0 to 13 in the order the files are written into them; a list's slot is its descriptor's.
constexpr std::size_t kAlwaysRecordedCount = 14;
// The empty entries are slots that a package list claims through its integritySlot; alwaysRecorded
// looks there before it looks in this table.
constexpr std::string_view kAlwaysRecordedTexts[kAlwaysRecordedCount] = {
    "uninstallIntro.cfg",
    {},
    "uninstallEnd.cfg",
    {},
    {},
    "mainsettings.cfg",
    {},
    "intro.cfg",
    {},
    "packages.cfg",
    {},
    kDependenciesFile,
    "tips.cfg",
    "uninstallEnd.cfg",
};

std::string alwaysRecorded(std::size_t slot) {
  for (const PackageList* list : kPackageLists)
    if (list->integritySlot == static_cast<int>(slot)) return std::string(list->file);
  return std::string(kAlwaysRecordedTexts[slot]);
}

// Slots recorded and compared only while their file exists.
struct OptionalSlot {
  std::size_t slot;
  std::string_view path;
};
constexpr OptionalSlot kPicturesAndLicense[] = {
    {25, "preview.png"},
    {26, "logo.png"},
    {29, "slicense.txt"},
};
constexpr OptionalSlot kSettingsSetFiles[] = {
    {31, "settingsset\\0.cfg"}, {32, "settingsset\\1.cfg"}, {33, "settingsset\\2.cfg"},
    {34, "settingsset\\3.cfg"}, {35, "settingsset\\4.cfg"}, {36, "settingsset\\settings.cfg"},
};

// Slots 15 to 17 hold up to three executables and slots 18 to 22 the five settings sets, each
// offset by its index from these first slots.
constexpr std::size_t kAnyFileSlot = 14;
constexpr std::size_t kFirstExecutableSlot = 15;
constexpr std::size_t kFirstSettingsSetSlot = 18;
constexpr std::size_t kMainExecutableSlot = 23;
constexpr std::size_t kBackgroundSlot = 24;
constexpr std::size_t kFullLicenseSlot = 30;

}  // namespace

// Builds the text from the lowest nibble upward, inserting each digit at the front; the do-while
// gives "0" for zero, and 0x0001A2F0 gives "1A2F0" with no leading zeros.
std::string checksumText(std::uint32_t crc) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kHex[crc & 0xF]);
    crc >>= 4;
  } while (crc != 0);
  return text;
}

std::string integrityListName(std::string_view listChecksumText, char letter) {
  std::string name;
  // Each decimal digit d becomes kDigitSymbols[d] while hexadecimal letters pass through, so "1A2"
  // with the letter 'E' becomes the symbol for 1, "A", the symbol for 2, then "E.hsh".
  for (char c : listChecksumText) name += (c >= '0' && c <= '9') ? kDigitSymbols[static_cast<std::size_t>(c - '0')] : c;
  name += letter;
  name += kListExtension;
  return name;
}

std::optional<std::string> checksumOfListName(std::string_view name) {
  // A name is refused when it holds no symbol, or when it is too short to hold the letter and
  // ".hsh".
  if (name.find_first_of(kDigitSymbols) == std::string_view::npos || name.size() < 5) return std::nullopt;
  // The last five characters are the letter and ".hsh"; a name of nine characters leaves four
  // characters of checksum text.
  std::string text(name.substr(0, name.size() - 5));
  for (char& c : text) {
    std::size_t digit = kDigitSymbols.find(c);
    if (digit != std::string_view::npos) c = static_cast<char>('0' + digit);
  }
  return text;
}

bool endsInHsh(std::string_view name) {
  if (name.size() < 3) return false;
  std::string_view tail = name.substr(name.size() - 3);
  for (std::size_t i = 0; i < 3; ++i)
    if ((tail[i] | 0x20) != "hsh"[i]) return false;
  return true;
}

std::string Randome(int lo, int hi, double fraction) {
  // With lo 1 and hi 14, a fraction below 1 gives an x from 1 to 14, which is always a letter: a
  // fraction of 0.5 gives floor(7) + 1 = 8, so "E".
  int x = static_cast<int>(std::floor(fraction * hi)) + lo;
  if (x <= 3) return "A";
  if (x >= 4 && x <= 6) return "C";
  if (x >= 7 && x <= 10) return "E";
  if (x >= 11 && x <= 14) return "F";
  return std::to_string(x);
}

std::string Randome(int lo, int hi) {
  std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  return Randome(lo, hi, std::uniform_real_distribution<double>(0.0, 1.0)(generator));
}

std::string formatIntegrityList(const IntegritySlots& slots) {
  std::vector<std::string> lines;
  // Each slot passes through singleLine before the lines are joined, so that reading the list back
  // takes slot i from line i.
  for (const std::string& slot : slots) lines.push_back(singleLine(slot));
  std::string list = writeLines(lines);
  // Each blank line gives a new checksum, all letters about once in 2,600.
  for (int blank = 0; blank < 16; ++blank) {
    clsCRC crc;
    crc.Algorithm(1);
    const std::string text = checksumText(static_cast<std::uint32_t>(crc.CalculateString(list)));
    if (text.find_first_of("0123456789") != std::string::npos) break;
    list += "\r\n";
  }
  return list;
}

std::optional<IntegritySlots> readIntegrityList(std::string_view bytes) {
  LinesRead read = readLines(bytes, kIntegritySlotCount);
  if (read.lines.size() < kIntegritySlotCount) return std::nullopt;
  IntegritySlots slots;
  for (std::size_t i = 0; i < kIntegritySlotCount; ++i) slots[i] = std::move(read.lines[i]);
  return slots;
}

IntegritySlots integritySlots(const FolderFiles& project, const IntegrityListSources& sources) {
  IntegritySlots slots;
  // Slots 0 to 13 are filled whether or not their file exists; the interface gives an empty
  // checksum for an absent file.
  for (std::size_t i = 0; i < kAlwaysRecordedCount; ++i) slots[i] = project.checksum(alwaysRecorded(i));
  if (!sources.anyFileName.empty()) slots[kAnyFileSlot] = project.checksum(sources.anyFileName);
  // Only the first three executables get slots; any further names are left out.
  for (std::size_t k = 0; k < 3 && k < sources.executables.size(); ++k)
    slots[kFirstExecutableSlot + k] = project.checksum(executableEntry(sources.executables[k]));
  for (std::size_t set = 0; set < 5; ++set)
    if (isSettingsSetWithFile(sources.settingsSetKinds[set])) {
      std::string file = settingsSetFile(project, set);
      if (!file.empty()) slots[kFirstSettingsSetSlot + set] = project.checksum(file);
    }
  if (sources.mainExecutableGiven) {
    std::string payload = payloadEntry(sources.mainExecutable);
    std::string versioned = versionedEntry(sources.appVersion, sources.mainExecutable);
    // The unversioned payload entry wins, and the versioned one is used only when no payload entry
    // exists; the installer follows the same order.
    if (project.exists(payload))
      slots[kMainExecutableSlot] = project.checksum(payload);
    else if (project.exists(versioned))
      slots[kMainExecutableSlot] = project.checksum(versioned);
  }
  slots[kBackgroundSlot] = checksumWhenPresent(project, "1.jpg");
  using Group = std::span<const OptionalSlot>;
  // A file in these groups gets a checksum only when it is present, so an absent file leaves its
  // slot empty.
  for (Group group : {Group(kPicturesAndLicense), Group(kSettingsSetFiles)})
    for (const OptionalSlot& optional : group)
      slots[optional.slot] = checksumWhenPresent(project, std::string(optional.path));
  return slots;
}

IntegrityCheck checkPackageIntegrity(const FolderFiles& package, const std::vector<std::string>& listNames,
                                     const InstallerSettings& settings, const std::array<std::string, 5>& setKinds) {
  std::string listName;
  // The last matching entry in listing order is taken; with none, listName stays empty and
  // checksumOfListName refuses it as shorter than five characters.
  for (const std::string& name : listNames)
    if (name != "." && name != ".." && endsInHsh(name)) listName = name;

  std::optional<std::string> named = checksumOfListName(listName);
  if (!named) return IntegrityCheck::nameWithoutSymbol;
  // The name's checksum must equal the checksum of the list file itself, so any edit to the list
  // after it was named changes the result.
  if (*named != package.checksum(listName)) return IntegrityCheck::nameDoesNotMatch;
  std::optional<IntegritySlots> slots = readIntegrityList(package.bytes(listName).value_or(""));
  if (!slots) return IntegrityCheck::listTooShort;
  const IntegritySlots& slot = *slots;
  // Compares the package file's checksum with the slot; a path that names no file gives an empty
  // checksum, which matches an empty slot.
  auto differs = [&](std::size_t index, const std::string& path) { return package.checksum(path) != slot[index]; };

  // The settings file first: it is the one most worth refusing early.
  static constexpr std::size_t kGroupOrder[] = {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
  for (std::size_t index : kGroupOrder)
    if (differs(index, alwaysRecorded(index))) return IntegrityCheck::fileDiffers;

  if (!slot[kAnyFileSlot].empty() && differs(kAnyFileSlot, settings.anyFileName)) return IntegrityCheck::fileDiffers;

  // The executables list gives up to three names in slot order; the first empty line or
  // emptyMarker ends it, so later names go unchecked.
  LinesRead executables = readLines(package.bytes(std::string(kExecutablesList.file)).value_or(""), 3);
  for (std::size_t k = 0; k < executables.lines.size(); ++k) {
    const std::string& name = executables.lines[k];
    if (name.empty() || name == emptyMarker) break;
    if (differs(kFirstExecutableSlot + k, executableEntry(name))) return IntegrityCheck::fileDiffers;
  }

  // With the default setKinds every kind is empty, so no settings set is compared.
  for (std::size_t set = 0; set < 5; ++set)
    if (isSettingsSetWithFile(setKinds[set]) && differs(kFirstSettingsSetSlot + set, settingsSetFile(package, set)))
      return IntegrityCheck::fileDiffers;

  if (!isBlank(settings.mainExecutable)) {
    std::string payload = payloadEntry(settings.mainExecutable);
    std::string versioned = versionedEntry(settings.appVersion, settings.mainExecutable);
    if (package.exists(payload)) {
      if (differs(kMainExecutableSlot, payload)) return IntegrityCheck::fileDiffers;
    } else if (isOn(settings.versionedPayload) && package.exists(versioned)) {
      if (differs(kMainExecutableSlot, versioned)) return IntegrityCheck::fileDiffers;
    }
  }

  if (differs(kBackgroundSlot, "1.jpg")) return IntegrityCheck::fileDiffers;

  auto differsWhenPresent = [&](std::span<const OptionalSlot> group) {
    for (const OptionalSlot& optional : group) {
      std::string path(optional.path);
      if (package.exists(path) && differs(optional.slot, path)) return true;
    }
    return false;
  };
  if (differsWhenPresent(kPicturesAndLicense)) return IntegrityCheck::fileDiffers;
  const std::string& license = settings.fullLicenseTarget;
  // A license target that begins with "http" is taken as a web address with no file to check; a
  // target absent from the package is skipped as well.
  if (!license.empty() && license.substr(0, 4) != "http" && package.exists(license) &&
      differs(kFullLicenseSlot, license))
    return IntegrityCheck::fileDiffers;
  if (differsWhenPresent(kSettingsSetFiles)) return IntegrityCheck::fileDiffers;
  return IntegrityCheck::accepted;
}

}  // namespace core
