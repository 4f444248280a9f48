#include "uninstaller/removal_rules.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/formats/text_lines.h"
#include "core/services/file_names.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"
#include "core/services/registry_path.h"

namespace uninstaller {
namespace {

constexpr std::size_t kListLines = 51;
constexpr std::size_t kValueEntries = 101;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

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

using Names = std::vector<std::string>;
using Place = std::array<std::string_view, 6>;

// How much of a place Windows and other programs share is theirs: a tree with everything below
// it; a key with its values (the keys of other programs below it may go); or a key alone, whose
// values name each program's own entry.
enum class Reach { tree, keyAndValues, keyAlone };

struct SharedPlace {
  Place names;
  Reach reach;
};

// Names below the hive, as the registry service splits a path; HKCR and the 32-bit view are read
// as the place they stand for.
constexpr SharedPlace kSharedPlaces[] = {
    {{"SYSTEM"}, Reach::tree},
    {{"Software", "Microsoft", "Windows NT", "CurrentVersion", "Winlogon"}, Reach::tree},
    {{"Software", "Microsoft", "Windows NT", "CurrentVersion", "Image File Execution Options"}, Reach::tree},
    {{"Software", "Microsoft", "Cryptography"}, Reach::tree},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "Explorer", "Shell Folders"}, Reach::tree},
    {{"Software", "Microsoft", "Windows", "CurrentVersion", "Explorer", "User Shell Folders"}, Reach::tree},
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
constexpr Place kMachineEnvironment = {"SYSTEM", "CurrentControlSet", "Control", "Session Manager", "Environment"};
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

// The shell's classes of every file, folder and drive: their verbs may be an application's, the
// classes never are.
constexpr std::string_view kSharedClasses[] = {"*",       "AllFilesystemObjects", "Directory", "Drive", "Folder",
                                               "Unknown", "DesktopBackground"};
// Keys whose subkeys are classes of their own.
constexpr std::string_view kClassGroups[] = {"Applications", "SystemFileAssociations"};

std::size_t length(const Place& names) {
  return static_cast<std::size_t>(
      std::count_if(names.begin(), names.end(), [](std::string_view name) { return !name.empty(); }));
}

// True when `names` begins with the first `count` names of `place`.
bool beginsWith(const Names& names, const Place& place, std::size_t count) {
  return count <= names.size() &&
         std::equal(place.begin(), place.begin() + count, names.begin(),
                    [](std::string_view a, const std::string& b) { return core::equalsIgnoringCase(a, b); });
}

bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view known) { return core::equalsIgnoringCase(known, name); });
}

// A key below its hive, and where that hive's classes are read.
struct KeyPath {
  Names names;
  std::string classesKey;
};

// Nothing for a root other than HKLM, HKCU and HKCR, a hive root, or a path with an empty name.
std::optional<KeyPath> keyPath(const std::string& registryPath) {
  std::string path = registryPath;
  std::string subKey;
  const std::uint32_t root = core::SplitRegistryPath(path, subKey);
  if (root != core::kLocalMachine && root != core::kCurrentUser && root != core::kClassesRoot) return std::nullopt;
  const std::string_view unclosed = core::withoutClosingBackslashes(subKey);
  if (unclosed.empty()) return std::nullopt;
  KeyPath key;
  if (root == core::kClassesRoot) {
    key.names = {"Software", "Classes"};
    key.classesKey = "HKCR";
  } else {
    key.classesKey = core::registryKeyBelow(path.substr(0, 4), "Software\\Classes");
  }
  for (std::string_view name : core::registryKeyNames(unclosed)) {
    if (name.empty()) return std::nullopt;
    key.names.emplace_back(name);
  }
  // Wow6432Node holds the 32-bit twins of Software and of its classes.
  Names& names = key.names;
  if (names.size() >= 2 && core::equalsIgnoringCase(names[0], "Software") &&
      core::equalsIgnoringCase(names[1], "Wow6432Node")) {
    names.erase(names.begin() + 1);
  }
  if (names.size() >= 3 && core::equalsIgnoringCase(names[0], "Software") &&
      core::equalsIgnoringCase(names[1], "Classes") && core::equalsIgnoringCase(names[2], "Wow6432Node")) {
    names.erase(names.begin() + 2);
  }
  return key;
}

bool insideSharedTree(const Names& names) {
  return std::any_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return place.reach == Reach::tree && beginsWith(names, place.names, length(place.names));
  });
}

bool isSharedPlaceOrAbove(const Names& names) {
  return std::any_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return names.size() <= length(place.names) && beginsWith(names, place.names, names.size());
  });
}

bool isEnvironmentKey(const Names& names) {
  return (names.size() == 1 && core::equalsIgnoringCase(names[0], "Environment")) ||
         (names.size() == length(kMachineEnvironment) && beginsWith(names, kMachineEnvironment, names.size()));
}

bool isRunKey(const Names& names) {
  return std::any_of(std::begin(kSharedPlaces), std::end(kSharedPlaces), [&](const SharedPlace& place) {
    return place.reach == Reach::keyAlone && !core::equalsIgnoringCase(place.names[0], "Environment") &&
           names.size() == length(place.names) && beginsWith(names, place.names, names.size());
  });
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The program a command starts: the quoted text, else the text up to ".exe", else up to a blank.
std::string programOf(std::string_view command) {
  command = trimmed(command);
  if (command.starts_with('"')) return std::string(command.substr(1, command.find('"', 1) - 1));
  const std::size_t exe = lowered(command).find(".exe");
  return std::string(command.substr(0, exe == std::string::npos ? command.find(' ') : exe + 4));
}

// A verb's key of a file class: "<class>\shell\<verb>".
std::string verbKey(const std::string& classKey, const std::string& verb) {
  return core::registryKeyBelow(core::registryKeyBelow(classKey, "shell"), verb);
}

// How the record's keys in the registry's file classes are judged: a class, or one of its verbs,
// is the application's when it starts a program in the install folder.
class FileClasses {
 public:
  FileClasses(const RegistryOwner& owner, RegistryReader& registry) : owner_(owner), registry_(registry) {}

  // Nothing for a key outside every file class and extension.
  std::optional<bool> owns(const KeyPath& key) {
    const Names& names = key.names;
    if (names.size() < 3 || !core::equalsIgnoringCase(names[0], "Software") ||
        !core::equalsIgnoringCase(names[1], "Classes"))
      return {};
    const bool grouped = isOneOf(names[2], kClassGroups);
    const std::size_t classNames = grouped && names.size() > 3 ? 2 : 1;
    std::string classKey = key.classesKey;
    for (std::size_t i = 2; i < 2 + classNames; ++i) classKey = core::registryKeyBelow(classKey, names[i]);
    const bool shared = isOneOf(names[2], kSharedClasses) || (grouped && classNames == 1);
    const bool extension = names[2].starts_with('.');
    if (!shared && !extension && !registry_.keyExists(core::registryKeyBelow(classKey, "shell"))) return {};
    std::string fullKey = key.classesKey;
    for (std::size_t i = 2; i < names.size(); ++i) fullKey = core::registryKeyBelow(fullKey, names[i]);
    // Nothing of that name: nothing goes, and nothing needs keeping.
    if (!registry_.keyExists(fullKey)) return true;
    const std::size_t rest = 2 + classNames;
    if (names.size() > rest + 1 && core::equalsIgnoringCase(names[rest], "shell")) {
      return startsOwnProgram(verbKey(classKey, names[rest + 1]));
    }
    if (shared) return false;
    if (!extension) return ownsClass(classKey);
    // An extension is the application's when the class it names is, and so are its own verbs.
    const auto progId = registry_.stringValue(classKey, "");
    if (!progId || progId->empty()) return ownsClass(classKey);
    const bool ownVerbs = registry_.subkeys(core::registryKeyBelow(classKey, "shell")).empty() || ownsClass(classKey);
    return ownVerbs && isSingleRegistryName(*progId) && ownsClass(core::registryKeyBelow(key.classesKey, *progId));
  }

 private:
  bool startsOwnProgram(const std::string& verbKey) {
    const auto command = registry_.stringValue(core::registryKeyBelow(verbKey, "command"), "");
    if (!command) return false;
    const auto program = core::Path::from(programOf(*command));
    return program && program->isWithin(owner_.installFolder);
  }
  // Every verb of the class is the application's: one it merely added to another's class keeps
  // that class out of its reach.
  bool ownsClass(const std::string& classKey) {
    const auto verbs = registry_.subkeys(core::registryKeyBelow(classKey, "shell"));
    return !verbs.empty() && std::all_of(verbs.begin(), verbs.end(), [&](const std::string& verb) {
      return startsOwnProgram(verbKey(classKey, verb));
    });
  }

  const RegistryOwner& owner_;
  RegistryReader& registry_;
};

bool mayRemoveKey(const KeyPath& key, const RegistryOwner& owner, RegistryReader& registry) {
  if (insideSharedTree(key.names) || isSharedPlaceOrAbove(key.names)) return false;
  return FileClasses(owner, registry).owns(key).value_or(true);
}

}  // namespace

bool isRemovableRegistryKey(const std::string& registryPath, const RegistryOwner& owner, RegistryReader& registry) {
  const auto key = keyPath(registryPath);
  return key && mayRemoveKey(*key, owner, registry);
}

bool isRemovableRegistryValue(const std::string& registryPath, const std::string& valueName, const RegistryOwner& owner,
                              RegistryReader& registry) {
  const auto key = keyPath(registryPath);
  if (!key) return false;
  // The application's own variable may go; those every program reads stay.
  if (isEnvironmentKey(key->names)) {
    return std::none_of(std::begin(kSharedVariables), std::end(kSharedVariables),
                        [&](std::string_view shared) { return core::equalsIgnoringCase(shared, valueName); });
  }
  // The installer writes one value there, named after the application.
  if (isRunKey(key->names)) return !owner.appName.empty() && core::equalsIgnoringCase(valueName, owner.appName);
  return mayRemoveKey(*key, owner, registry);
}

bool isSingleRegistryName(const std::string& name) { return !name.empty() && core::registryKeyNames(name).size() == 1; }

std::optional<core::Path> publisherFolderOf(const core::Path& installFolder, const std::string& publisherFolderName) {
  if (publisherFolderName.empty() || publisherFolderName == core::emptyMarker) return std::nullopt;
  const auto parent = installFolder.parent();
  if (!parent || parent->isRoot()) return std::nullopt;
  const std::string folderName = core::folderNameOf(publisherFolderName);
  if (folderName.empty() || !core::samePathName(parent->name(), folderName)) return std::nullopt;
  return parent;
}

bool isShortcutFile(const core::Path& path) {
  const std::string_view name = path.name();
  return name.size() >= 4 && core::equalsIgnoringCase(name.substr(name.size() - 4), ".lnk");
}

}  // namespace uninstaller
