/*
 * Decides whether the package names only what it may before anything is installed. Relative list
 * entries must stay inside their base folder and hold only plain names, and settings that become
 * names or paths each follow a rule from one table. Pack locations must land below the install
 * folder or a root token's folder, or be a full path that is no root, no protected place and not
 * inside the shared data folder. firstRefusedEntry runs every check through a Finder that keeps
 * only the first refusal. isRootFolder and the two install-folder checks judge the folder chosen
 * for the installation.
 */
#include "installer/list_entries.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "core/formats/packs_file.h"
#include "core/formats/numbers.h"
#include "core/formats/text_lines.h"
#include "core/services/install_location.h"
#include "installer/engine_lists.h"
#include "installer/settings_sets.h"

namespace installer {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Splits on both separators and keeps empty parts: "a\b" gives "a" and "b", "\a\" gives "", "a"
// and "", and an empty path gives one empty part.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) continue;
    parts.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

bool dotsAndBlanksOnly(std::string_view name) { return name.find_first_not_of(". ") == std::string_view::npos; }

// The depth below the start after walking the components; nothing when a step
// climbs above the start or a name could be trimmed into a climbing one.
std::optional<int> depthAfter(std::string_view path) {
  int depth = 0;
  for (std::string_view name : components(path)) {
    // Empty parts from doubled or trailing separators and "." leave the depth alone: "a\\b\" ends
    // at 2, and "a\..\..\b" fails at its second climb.
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (--depth < 0) return std::nullopt;
      continue;
    }
    if (dotsAndBlanksOnly(name)) return std::nullopt;
    ++depth;
  }
  return depth;
}

// Only the second character is tested, so "C:a", which is relative to that drive's current folder,
// also counts as having a drive.
bool hasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// Compares the part before the first dot, with trailing blanks dropped and letters upper-cased:
// "con.txt", "Nul " and "com1.log" are device names, while "COM10" is not.
bool isDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
    return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '0' && base[3] <= '9';
}

// An entry of a list: empty lines and "." steps are no names.
bool entryNamesSound(std::string_view entry) {
  for (std::string_view name : components(entry))
    if (!name.empty() && name != "." && name != ".." && !isPlainName(name)) return false;
  return true;
}

// Both halves are needed: "a\con" stays inside but names a device, and "..\a" has sound names but
// climbs out.
bool soundEntry(std::string_view entry) { return staysInsideBase(entry) && entryNamesSound(entry); }

// The uninstaller reads the first lines only; a package may hold no unsound line at all.
constexpr std::size_t kEveryLine = std::numeric_limits<std::size_t>::max();
constexpr std::string_view kAppDataRoots[] = {"ALL\\", "LOCAL\\", "ROAMING\\"};

// "<>" for none, or a root prefix and a folder below it.
bool appDataLineSound(std::string_view line) {
  if (line.empty() || line == "<>") return true;
  for (std::string_view root : kAppDataRoots)
    if (line.starts_with(root)) return isFileInside(line.substr(root.size()));
  return false;
}

// Keeps the first unsound entry with its field; later checks still run but cannot replace it, so
// the order of the calls decides which refusal is reported.
class Finder {
 public:
  void check(const std::string& field, const std::string& entry, bool sound) {
    if (!found && !sound) found = RefusedEntry{field, entry};
  }
  void checkEntries(const char* list, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) check(list, entry, soundEntry(entry));
  }
  std::optional<RefusedEntry> found;
};

// One row per setting: the member pointer reads the value from the settings record, and the rule
// gets the whole record so that one setting's rule can depend on another.
struct SettingRule {
  const char* field;
  std::string core::InstallerSettings::*member;
  bool (*sound)(const core::InstallerSettings&, const std::string&);
};

// Wherever a rule is wrapped in this, an empty setting passes. appName is not wrapped, and
// isPlainName refuses an empty name because it holds no character other than a dot or a blank.
bool emptyOr(const std::string& text, bool (*rule)(std::string_view)) { return text.empty() || rule(text); }

// Every setting that becomes a path, a file name, a registry key or a shortcut name.
const SettingRule kSettingRules[] = {
    {"appName", &core::InstallerSettings::appName,
     [](const core::InstallerSettings&, const std::string& v) { return isPlainName(v); }},
    {"publisherName", &core::InstallerSettings::publisherName,
     [](const core::InstallerSettings& s, const std::string& v) {
       // The publisher's name becomes a folder only when createPublisherFolder is on, so it is
       // judged only then.
       return !core::isOn(s.createPublisherFolder) || isPlainName(v);
     }},
    {"mainExecutable", &core::InstallerSettings::mainExecutable,
     [](const core::InstallerSettings&, const std::string& v) { return emptyOr(v, isFileInside); }},
    // The versioned payload's folder is named after it.
    {"appVersion", &core::InstallerSettings::appVersion,
     [](const core::InstallerSettings&, const std::string& v) { return emptyOr(v, isPlainName); }},
    {"anyFileName", &core::InstallerSettings::anyFileName,
     [](const core::InstallerSettings&, const std::string& v) { return emptyOr(v, isPlainName); }},
    {"fullLicenseTarget", &core::InstallerSettings::fullLicenseTarget,
     [](const core::InstallerSettings&, const std::string& v) {
       // A license target is a web address or a bare file name, never a path with folders.
       return v.empty() || isWebAddress(v) || isPlainName(v);
     }},
};

void checkSettingsSets(Finder& finder, const PackageTexts& texts) {
  const std::vector<SettingsSetRow> rows = readSettingsSetRows(texts.settingsSets);
  for (std::size_t i = 0; i < rows.size() && i < texts.settingsSetFiles.size(); ++i) {
    // Only REGFILE and EXE rows name a file. Row i pairs with settingsSetFiles[i], so rows past
    // the fifth go unchecked; row 2 is reported as "settingsset\2.cfg".
    if (rows[i].setKind != "REGFILE" && rows[i].setKind != "EXE") continue;
    const std::string name = setFileName(texts.settingsSetFiles[i]);
    finder.check("settingsset\\" + std::to_string(i) + ".cfg", name, emptyOr(name, isPlainName));
  }
}

// Needs a drive letter, ":\" and at least one more character: "C:\a" passes, while "C:\" and "C:a"
// do not.
bool isFullPath(std::string_view location) {
  return location.size() > 3 && std::isalpha(static_cast<unsigned char>(location[0])) && location[1] == ':' &&
         location[2] == '\\';
}

}  // namespace

bool staysInsideBase(std::string_view entry) {
  if (!entry.empty() && isSeparator(entry.front())) return false;  // rooted, or a UNC or device path
  if (hasDrive(entry)) return false;
  return depthAfter(entry).has_value();
}

// Refuses the empty name, names made only of dots and blanks, device names with any extension, and
// any name holding a character that core::isForbiddenInName marks.
bool isPlainName(std::string_view name) {
  if (dotsAndBlanksOnly(name) || isDeviceName(name)) return false;
  return std::none_of(name.begin(), name.end(), core::isForbiddenInName);
}

bool isFileInside(std::string_view path) {
  // Requires at least one name below the base and no trailing separator: "a\b" passes, while "a\"
  // and "a\.." do not. value_or is reached only after staysInsideBase has proved that a depth
  // exists.
  if (!staysInsideBase(path) || depthAfter(path).value_or(0) < 1 || isSeparator(path.back())) return false;
  return entryNamesSound(path);
}

bool isWebAddress(std::string_view text) {
  // The scheme must be lower case. Any control character, blank or double quote refuses the
  // address, but bytes above 127 pass because the comparison is unsigned.
  if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; });
}

bool packLocationAccepted(std::string_view location, const PackPlaces& places) {
  // "<>" alone, or "<>\" followed by a sound entry, lands in the install folder. "<>x" is refused,
  // and "<>\" with nothing after it passes because its rest is empty.
  if (location.starts_with("<>")) {
    const std::string_view rest = location.size() > 3 ? location.substr(3) : std::string_view();
    return location.size() <= 2 || (location[2] == '\\' && soundEntry(rest));
  }
  // The shared data folder holds every application's record, which the uninstaller trusts.
  const auto amongRecords = [&](const std::string& folder) {
    return places.guard.within(folder, places.sharedDataFolder);
  };
  if (const core::RootToken* token = core::rootTokenOf(location)) {
    const std::string_view rest = location.substr(token->text.size());
    // A token location must name at least one folder below the token, so the token's own folder is
    // refused.
    if (!isFileInside(rest)) return false;
    const std::string root = places.folders.specialFolder(token->role);
    const std::optional<std::string> folder = core::windowsNormalPath(root + std::string(rest));
    // Refused when the machine has no folder for the token (empty root) or when the joined path
    // cannot be normalised.
    return !root.empty() && folder && !places.guard.isProtectedFolderOrAbove(*folder) && !amongRecords(*folder);
  }
  // Any other location must be a full drive path with at least one folder below the drive root
  // before packLocationPath resolves it.
  if (!isFullPath(location) || !isFileInside(location.substr(3))) return false;
  const std::string folder = core::packLocationPath(location, places.installFolder, places.folders);
  const std::optional<std::string> normal = core::windowsNormalPath(folder);
  return normal && !isRootFolder(*normal) && !places.guard.isProtectedPlace(*normal) && !amongRecords(*normal);
}

std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places) {
  Finder finder;
  for (const SettingRule& rule : kSettingRules) {
    const std::string& value = texts.settings.*rule.member;
    finder.check(rule.field, value, rule.sound(texts.settings, value));
  }
  checkSettingsSets(finder, texts);
  // kEveryLine reads every line, so an unsound line is refused wherever it stands.
  for (const std::string& line : core::readLines(texts.appDataLocations, kEveryLine).lines)
    finder.check("appdatalocations.cfg", line, appDataLineSound(line));
  for (const Dependency& dependency : readDependencies(texts.dependencies).entries)
    finder.check("dependencies.cfg", dependency.dependencyFile, soundEntry(dependency.dependencyFile));
  const FontList fonts = readFontList(texts.fonts);
  if (!fonts.skipped) finder.checkEntries("fonts.cfg", fonts.list.entries);
  finder.checkEntries("folders.cfg", readFolderList(texts.folders).list.entries);
  finder.checkEntries("files.cfg", readFileList(texts.files).entries);
  finder.checkEntries("msi.cfg", readMsiList(texts.msi).entries);
  for (const core::PackRecord& pack : core::readPacksFile(texts.packages).records) {
    // The pack's batch file is named after it and cmd expands "%" on its command line.
    finder.check("packages.cfg", pack.packageName,
                 isPlainName(pack.packageName) && pack.packageName.find('%') == std::string::npos);
    finder.check("packages.cfg", pack.packageLocation, packLocationAccepted(pack.packageLocation, places));
  }
  const ExecutableList executables = readExecutableList(texts.executables);
  if (!executables.skipped) finder.checkEntries("executables.cfg", executables.list.entries);
  return finder.found;
}

bool isRootFolder(std::string_view path) {
  std::string_view below;
  // For "\\server\share" the first two parts are stepped over. "\\srv\sh\a" leaves "a" below,
  // depth 1, while "\\srv\sh" leaves nothing and is a root.
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // "\\server\share": the share is the root.
    const std::vector<std::string_view> parts = components(path.substr(2));
    std::size_t skipped = 0, offset = 2;
    for (std::size_t i = 0; i < parts.size() && skipped < 2; ++i) {
      offset += parts[i].size() + 1;
      skipped += 1;
    }
    below = offset < path.size() ? path.substr(offset) : std::string_view();
  } else if (hasDrive(path)) {
    below = path.substr(2);
  } else {
    // A path with neither a drive nor a leading double separator is never called a root.
    return false;
  }
  // A climb above the root stays at the root, as Windows resolves it.
  int depth = 0;
  for (std::string_view name : components(below)) {
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      depth = depth > 0 ? depth - 1 : 0;
      continue;
    }
    ++depth;
  }
  return depth == 0;
}

bool installLocationAccepted(std::string_view path, const core::FolderGuard& guard) {
  // A path that cannot be normalised is refused, and isRootFolder also catches climbs back to the
  // root such as "C:\a\..".
  const std::optional<std::string> normal = core::windowsNormalPath(path);
  return normal && !isRootFolder(*normal) && !guard.isProtectedPlace(*normal);
}

bool nestsWithOtherInstall(std::string_view path, const std::vector<std::string>& otherInstallFolders,
                           const core::FolderGuard& guard) {
  const std::optional<std::string> normal = core::windowsNormalPath(path);
  // A path that cannot be normalised is reported as nesting with nothing.
  if (!normal) return false;
  for (const std::string& folder : otherInstallFolders) {
    const std::optional<std::string> other = core::windowsNormalPath(folder);
    // Other folders that cannot be normalised, roots and protected places are skipped, so they
    // never count as nesting.
    if (!other || isRootFolder(*other) || guard.isProtectedPlace(*other)) continue;
    // By text too: the guard judges local disks only, and a mapped drive nests all the same.
    if (guard.within(*normal, *other) || guard.within(*other, *normal) || core::liesWithin(*normal, *other) ||
        core::liesWithin(*other, *normal))
      return true;
  }
  return false;
}

}  // namespace installer
