#include "uninstaller/removal_rules.h"

#include <algorithm>
#include <array>

#include "core/formats/text_lines.h"
#include "core/services/registry_path.h"
#include "core/services/file_names.h"
#include "core/services/folder_guard.h"

namespace uninstaller {
namespace {

constexpr std::size_t kListLines = 51;
constexpr std::size_t kValueEntries = 101;
constexpr std::size_t kAppDataPathLength = 999;

bool sameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<AppDataFolder> appDataFolderFor(const std::string& line, const AppDataRoots& roots) {
  const std::array<std::pair<std::string_view, const std::string*>, 3> prefixes = {
      {{"ALL\\", &roots.all}, {"LOCAL\\", &roots.local}, {"ROAMING\\", &roots.roaming}}};
  for (const auto& [prefix, root] : prefixes) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::string rest = line.substr(prefix.size(), kAppDataPathLength);
    if (rest.empty() || root->empty()) return std::nullopt;
    return AppDataFolder{*root + rest, *root};
  }
  return std::nullopt;
}

std::vector<RegistryValueEntry> registryValueEntries(std::string_view bytes) {
  const auto lines = core::readLines(bytes, kValueEntries).lines;
  std::vector<RegistryValueEntry> entries;
  if (lines.empty() || trimmed(lines.front()) == core::emptyMarker) return entries;
  for (const std::string& line : lines) {
    const std::size_t bang = line.find('!');
    if (bang == std::string::npos) continue;
    entries.push_back({line.substr(0, bang), line.substr(bang + 1)});
  }
  return entries;
}

std::vector<std::string> removalListLines(std::string_view bytes) { return core::readLines(bytes, kListLines).lines; }

namespace {

using Names = std::vector<std::string_view>;

// How much of a place Windows and other programs share is theirs: a tree with everything below
// it; a key with its values (the keys of other programs below it may go); or a key alone, whose
// values name each program's own entry.
enum class Reach { tree, keyAndValues, keyAlone };

struct SharedPlace {
  std::array<std::string_view, 5> names;
  Reach reach;
};

// Names below the hive, as the registry service splits a path; each user's hive and the 32-bit
// view are read as the place they stand for.
constexpr SharedPlace kSharedPlaces[] = {
    {{"SYSTEM"}, Reach::tree},
    {{"Software", "Microsoft", "Windows NT", "CurrentVersion", "Winlogon"}, Reach::tree},
    {{"Software", "Policies"}, Reach::tree},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "Policies"}, Reach::tree},
    {{"Software", "Classes"}, Reach::keyAndValues},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "App Paths"}, Reach::keyAndValues},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall"}, Reach::keyAndValues},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "Run"}, Reach::keyAlone},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "RunOnce"}, Reach::keyAlone},
    {{"Environment"}, Reach::keyAlone},
};

// The environment keys of the user and of the machine.
constexpr std::array<std::string_view, 5> kMachineEnvironment = {"SYSTEM", "CurrentControlSet", "Control",
                                                                 "Session Manager", "Environment"};
constexpr std::string_view kSharedVariables[] = {"Path",
                                                 "PATHEXT",
                                                 "TEMP",
                                                 "TMP",
                                                 "ComSpec",
                                                 "windir",
                                                 "OS",
                                                 "PROCESSOR_ARCHITECTURE",
                                                 "NUMBER_OF_PROCESSORS",
                                                 "PSModulePath",
                                                 "USERPROFILE"};

std::size_t length(const std::array<std::string_view, 5>& names) {
  return static_cast<std::size_t>(
      std::count_if(names.begin(), names.end(), [](std::string_view name) { return !name.empty(); }));
}

// True when `names` begins with the first `count` names of `place`.
bool beginsWith(const Names& names, const std::array<std::string_view, 5>& place, std::size_t count) {
  return count <= names.size() && std::equal(place.begin(), place.begin() + count, names.begin(), sameLetters);
}

// The names of a key below its hive; nothing for a hive root or a path with an empty name.
std::optional<Names> keyNames(const std::string& registryPath, std::string& subKey) {
  std::string path = registryPath;
  const std::uint32_t root = core::SplitRegistryPath(path, subKey);
  if (root == 0) return std::nullopt;
  while (!subKey.empty() && subKey.back() == '\\') subKey.pop_back();
  if (subKey.empty()) return std::nullopt;
  Names names = core::backslashSeparated(subKey);
  if (std::any_of(names.begin(), names.end(), [](std::string_view name) { return name.empty(); })) return std::nullopt;
  // Below HKEY_USERS each user's hive begins one name further down.
  if (root == core::kUsers) {
    names.erase(names.begin());
    if (names.empty()) return std::nullopt;
  }
  if (names.size() >= 2 && sameLetters(names[0], "Software") && sameLetters(names[1], "Wow6432Node")) {
    names.erase(names.begin() + 1);
  }
  return names;
}

bool insideSharedTree(const Names& names) {
  return std::any_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return place.reach == Reach::tree && beginsWith(names, place.names, length(place.names));
  });
}

bool isEnvironmentKey(const Names& names) {
  return (names.size() == 1 && sameLetters(names[0], "Environment")) ||
         (names.size() == kMachineEnvironment.size() && beginsWith(names, kMachineEnvironment, names.size()));
}

}  // namespace

bool isRemovableRegistryKey(const std::string& registryPath) {
  std::string subKey;
  const auto names = keyNames(registryPath, subKey);
  if (!names || insideSharedTree(*names)) return false;
  // A shared key itself, and every key above one, stays.
  return std::none_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return names->size() <= length(place.names) && beginsWith(*names, place.names, names->size());
  });
}

bool isRemovableRegistryValue(const std::string& registryPath, const std::string& valueName) {
  std::string subKey;
  const auto names = keyNames(registryPath, subKey);
  if (!names) return false;
  // The application's own variable may go; those every program reads stay.
  if (isEnvironmentKey(*names)) {
    return std::none_of(std::begin(kSharedVariables), std::end(kSharedVariables),
                        [&](std::string_view shared) { return sameLetters(shared, valueName); });
  }
  const bool ownEntry = std::any_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return place.reach == Reach::keyAlone && names->size() == length(place.names) &&
           beginsWith(*names, place.names, names->size());
  });
  return ownEntry || isRemovableRegistryKey(registryPath);
}

bool isSingleRegistryName(const std::string& name) { return !name.empty() && name.find('\\') == std::string::npos; }

std::optional<std::string> publisherFolderOf(const std::string& installFolder, const std::string& publisherFolderName) {
  if (publisherFolderName.empty() || publisherFolderName == core::emptyMarker) return std::nullopt;
  std::string folder = installFolder;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  const std::size_t slash = folder.rfind('\\');
  if (slash == std::string::npos) return std::nullopt;
  const std::string parent = folder.substr(0, slash);
  const std::size_t parentSlash = parent.rfind('\\');
  if (parentSlash == std::string::npos) return std::nullopt;
  const std::string folderName = core::folderNameOf(publisherFolderName);
  if (folderName.empty() || !sameLetters(std::string_view(parent).substr(parentSlash + 1), folderName))
    return std::nullopt;
  return parent;
}

bool isShortcutFile(const std::string& path) {
  return path.size() > 4 && sameLetters(std::string_view(path).substr(path.size() - 4), ".lnk");
}

}  // namespace uninstaller
