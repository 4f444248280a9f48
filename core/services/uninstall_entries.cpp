#include "core/formats/registry_names.h"
#include "core/services/uninstall_entries.h"

#include <windows.h>

#include <objidl.h>
#include <shlguid.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string_view>

#include "core/services/com_apartment.h"
#include "core/services/com_ptr.h"
#include "core/services/file_names.h"
#include "core/services/folder_text.h"
#include "core/services/handles.h"
#include "core/services/registration_folders.h"
#include "core/services/registry_path.h"
#include "core/services/special_folder.h"

namespace core {
namespace {

constexpr const char* kUninstallKey = registry_names::kUninstall;
constexpr const char* kAppPathsKey = registry_names::kAppPaths;
constexpr const char* kStartupKeys[] = {registry_names::kRun, registry_names::kRunOnce};
constexpr const char* kSharedDllsKey = registry_names::kSharedDlls;
constexpr int kCommonPrograms = 23;
constexpr int kUserPrograms = 2;
constexpr int kShortcutDepth = 8;

struct NamedValue {
  const char* name;
  RegistrationValue kind;
};

constexpr NamedValue kEntryValues[] = {{"InstallLocation", RegistrationValue::folder},
                                       {"UninstallString", RegistrationValue::command},
                                       {"QuietUninstallString", RegistrationValue::command},
                                       {"DisplayIcon", RegistrationValue::icon}};
constexpr NamedValue kAppPathValues[] = {{"", RegistrationValue::file}, {"Path", RegistrationValue::folderList}};

std::string expanded(const std::string& text) {
  if (text.find('%') == std::string::npos) return text;
  const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::string out(needed, '\0');
  const DWORD written = ExpandEnvironmentStringsA(text.c_str(), out.data(), needed);
  if (written == 0 || written > needed) return text;
  out.resize(written - 1);
  return out;
}

// The texts a value holds, expanded: installers write "%ProgramFiles%" in plain strings too, and
// the shell expands them where it reads them. Nothing when it is missing. A value that cannot be
// read, or holds no text, is one text that names no place.
std::optional<std::vector<std::string>> textsOf(HKEY key, const char* name, bool& unreadable) {
  unreadable = false;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    std::string data(size + 2, '\0');
    DWORD got = size;
    if (status == ERROR_SUCCESS)
      status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got);
    if (status == ERROR_MORE_DATA) continue;  // it grew between the two questions
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ)) break;
    data.resize(got);
    std::vector<std::string> texts;
    for (std::size_t start = 0; start < data.size();) {
      const std::size_t end = std::min(data.find('\0', start), data.size());
      if (end > start || texts.empty()) texts.push_back(data.substr(start, end - start));
      if (type != REG_MULTI_SZ) break;
      start = end + 1;
    }
    for (std::string& text : texts) text = expanded(text);
    return texts;
  }
  unreadable = true;
  return std::nullopt;
}

bool existingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An unquoted command with blanks whose program names no extension is read as Windows starts it:
// the first blank before which a file, or that file with ".exe", exists ends the program.
std::optional<std::string> startedAsWindowsStartsIt(const std::string& command) {
  if (command.empty() || command.front() == '"') return std::nullopt;
  for (std::size_t blank = command.find(' '); blank != std::string::npos; blank = command.find(' ', blank + 1)) {
    const std::string program = command.substr(0, blank);
    if (existingFile(program) || existingFile(program + ".exe")) return "\"" + program + "\"" + command.substr(blank);
  }
  return std::nullopt;
}

bool isShortcutName(std::string_view name) { return name.size() > 4 && endsWithIgnoringCase(name, ".lnk"); }

// A registry key as the report names it: its hive, its path, and the 32-bit view where it is read there.
std::string keyText(HKEY root, REGSAM view, const std::string& path) {
  const char* hive = root == HKEY_LOCAL_MACHINE ? "HKLM" : "HKCU";
  const char* viewNote = root == HKEY_LOCAL_MACHINE && view == KEY_WOW64_32KEY ? " (32-bit view)" : "";
  return registryKeyBelow(hive, path) + viewNote;
}

struct Reading {
  std::set<std::string> seen;
  OtherApplicationFolders folders;
  // A key or value of the application's own name read in another view or hive: Windows and Wine
  // show some keys in both views, and where one names what the application's own names, it is
  // that one. Anything else it names is another's.
  std::function<bool(const char*)> ownName = [](const char*) { return false; };
  const std::set<std::string>* ownPlaces = nullptr;
  bool inOwnNamed = false;

  void add(std::string text, bool placed, const std::string& source) {
    std::string key = text;
    CharLowerBuffA(key.data(), static_cast<DWORD>(key.size()));
    const std::string marked = (placed ? "+" : "-") + key;
    if (inOwnNamed && ownPlaces && ownPlaces->contains(marked)) return;
    if (!seen.insert(marked).second) return;
    if (placed) {
      folders.placed.push_back(std::move(text));
      folders.placedBy.push_back(source);
    } else {
      folders.unplaced.push_back(std::move(text));
    }
  }

  void addText(RegistrationValue kind, const std::string& text, const std::string& source) {
    std::vector<RegisteredFolder> found = registeredFolders(kind, text);
    const bool unplacedCommand = kind == RegistrationValue::command &&
                                 std::any_of(found.begin(), found.end(), [](const auto& f) { return !f.placed; });
    if (unplacedCommand)
      if (const auto started = startedAsWindowsStartsIt(text)) found = registeredFolders(kind, *started);
    for (RegisteredFolder& folder : found) add(std::move(folder.folder), folder.placed, source);
  }

  void addValue(HKEY key, const char* valueName, RegistrationValue kind, const std::string& source) {
    bool unreadable = false;
    const auto texts = textsOf(key, valueName, unreadable);
    if (unreadable) add(source, false, source);
    if (!texts) return;
    for (const std::string& text : *texts) addText(kind, text, source);
  }

  void addValuesOf(HKEY key, const std::string& keyText, std::span<const NamedValue> values) {
    for (const NamedValue& value : values)
      addValue(key, value.name, value.kind, keyText + (*value.name ? std::string(": ") + value.name : ""));
  }

  // Each key of the list but those skip names. A key that cannot be opened names nothing.
  void addKeysOf(HKEY root, REGSAM view, const char* listKey, const std::function<bool(const char*)>& skip,
                 std::span<const NamedValue> values) {
    UniqueRegKey list;
    if (RegOpenKeyExA(root, listKey, 0, KEY_READ | view, list.put()) != ERROR_SUCCESS) return;
    char name[256];
    for (DWORD index = 0;; ++index) {
      DWORD length = sizeof name;
      const LSTATUS status = RegEnumKeyExA(list.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;  // a name longer than a key name may be: none of ours
      if (skip(name)) continue;
      // Opened in the same view as the list: a subkey path alone would be read in the default one.
      UniqueRegKey entry;
      if (RegOpenKeyExA(list.get(), name, 0, KEY_QUERY_VALUE | view, entry.put()) != ERROR_SUCCESS) continue;
      const std::string subkey = registryKeyBelow(listKey, name);
      inOwnNamed = ownName(name);
      addValuesOf(entry.get(), keyText(root, view, subkey), values);
      inOwnNamed = false;
    }
  }

  // Each value of the key, its name or its data read as kind; the values skip names are passed over.
  void addValuesNamedIn(HKEY root, REGSAM view, const char* keyPath, bool byName, RegistrationValue kind,
                        const std::function<bool(const char*)>& skip) {
    UniqueRegKey key;
    if (RegOpenKeyExA(root, keyPath, 0, KEY_READ | view, key.put()) != ERROR_SUCCESS) return;
    const std::string listed = keyText(root, view, keyPath);
    std::vector<char> name(32768);
    for (DWORD index = 0;; ++index) {
      DWORD length = static_cast<DWORD>(name.size());
      const LSTATUS status = RegEnumValueA(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;
      const std::string valueName(name.data(), length);
      if (skip(valueName.c_str())) continue;
      const std::string source = listed + ": " + valueName;
      inOwnNamed = ownName(valueName.c_str());
      if (byName) {
        addText(kind, expanded(valueName), source);
      } else {
        addValue(key.get(), valueName.c_str(), kind, source);
      }
      inOwnNamed = false;
    }
  }

  // The target of each shortcut below the folder, with the places its arguments name.
  void addShortcutsIn(const Path& folder, const std::vector<Path>& own, IShellLinkA* link, int depth) {
    WIN32_FIND_DATAA found{};
    const UniqueFindHandle search(FindFirstFileA(entriesPattern(folder).c_str(), &found));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &found) != 0) {
      const std::string_view name = found.cFileName;
      const auto entry = name == "." || name == ".." ? std::nullopt : folder.join(name);
      if (!entry || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) continue;  // a link leads out of the menu
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (depth > 0) addShortcutsIn(*entry, own, link, depth - 1);
      } else if (isShortcutName(name) && std::find(own.begin(), own.end(), *entry) == own.end()) {
        addShortcut(entry->text(), link);
      }
    }
  }

  void addShortcut(const std::string& file, IShellLinkA* link) {
    const std::string source = "the shortcut " + file;
    ComPtr<IPersistFile> persist;
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.ReleaseAndGetAddressOf()));
    std::wstring wide(MAX_PATH * 4, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    if (!persist || length == 0 || FAILED(persist->Load(wide.c_str(), STGM_READ))) {
      add(source, false, source);
      return;
    }
    char target[MAX_PATH * 4] = {};
    char arguments[MAX_PATH * 4] = {};
    // The raw path: a target written through a variable is expanded as a value is.
    if (FAILED(link->GetPath(target, sizeof target, nullptr, SLGP_RAWPATH))) target[0] = '\0';
    if (FAILED(link->GetArguments(arguments, sizeof arguments))) arguments[0] = '\0';
    // A shortcut to a shell item (a folder view, a setting) has no file target and names no place.
    if (target[0] == '\0') return;
    addText(RegistrationValue::command, "\"" + expanded(target) + "\" " + expanded(arguments), source);
  }
};

bool sameName(const char* name, const std::string& own) {
  // not a path join: `lstrcmpiA(` registry names, which compare as Windows compares them
  return !own.empty() && lstrcmpiA(name, own.c_str()) == 0;
}

}  // namespace

OtherApplicationFolders otherApplicationFolders(const std::string& appName, const std::string& mainExecutable) {
  Reading reading;
  // 32-bit installers register in their own view of the software key, of the machine's and of the user's.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      reading.addKeysOf(
          root, view, kUninstallKey, [&](const char* name) { return sameName(name, appName); }, kEntryValues);
      reading.addKeysOf(
          root, view, kAppPathsKey, [&](const char* name) { return sameName(name, mainExecutable); }, kAppPathValues);
    }
  }
  return std::move(reading.folders);
}

OtherApplicationFolders otherRegistrations(const OwnRegistrations& own) {
  const auto never = [](const char*) { return false; };
  const auto notOwnEntry = [&](const char* n) { return !sameName(n, own.appName); };
  const auto notOwnProgram = [&](const char* n) { return !sameName(n, own.mainExecutable); };
  // What the application's own registrations name, where its installer wrote them.
  Reading ownReading;
  ownReading.addKeysOf(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, kUninstallKey, notOwnEntry, kEntryValues);
  ownReading.addKeysOf(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, kAppPathsKey, notOwnProgram, kAppPathValues);
  if (own.runValueForAllUsers)
    ownReading.addValuesNamedIn(*own.runValueForAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, KEY_WOW64_64KEY,
                                kStartupKeys[0], false, RegistrationValue::command, notOwnEntry);
  Reading reading;
  reading.ownPlaces = &ownReading.seen;
  reading.ownName = [&](const char* n) { return sameName(n, own.appName) || sameName(n, own.mainExecutable); };
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      // The installer writes the machine's keys in the machine's own view; the user's software key
      // is one key in both views.
      const bool ownView = root == HKEY_CURRENT_USER || view == KEY_WOW64_64KEY;
      const bool machineOwn = root == HKEY_LOCAL_MACHINE && view == KEY_WOW64_64KEY;
      if (machineOwn) {
        reading.addKeysOf(
            root, view, kUninstallKey, [&](const char* n) { return sameName(n, own.appName); }, kEntryValues);
        reading.addKeysOf(
            root, view, kAppPathsKey, [&](const char* n) { return sameName(n, own.mainExecutable); }, kAppPathValues);
      } else {
        reading.addKeysOf(root, view, kUninstallKey, never, kEntryValues);
        reading.addKeysOf(root, view, kAppPathsKey, never, kAppPathValues);
      }
      const bool runHere = own.runValueForAllUsers && *own.runValueForAllUsers == (root == HKEY_LOCAL_MACHINE);
      for (const char* startup : kStartupKeys) {
        const bool ownKey = ownView && runHere && startup == kStartupKeys[0];
        reading.addValuesNamedIn(root, view, startup, false, RegistrationValue::command,
                                 [&](const char* n) { return ownKey && sameName(n, own.appName); });
      }
      if (root == HKEY_LOCAL_MACHINE)
        reading.addValuesNamedIn(root, view, kSharedDllsKey, true, RegistrationValue::file, never);
    }
  }
  const ComApartmentScope com;
  ComPtr<IShellLinkA> link;
  CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                   reinterpret_cast<void**>(link.ReleaseAndGetAddressOf()));
  if (link) {
    for (int csidl : {kCommonPrograms, kUserPrograms}) {
      if (const auto folder = GetSpecialFolderPath(csidl))
        reading.addShortcutsIn(*folder, own.shortcuts, link.Get(), kShortcutDepth);
    }
  }
  return std::move(reading.folders);
}

}  // namespace core
