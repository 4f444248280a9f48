#include "core/services/uninstall_entries.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>

#include "core/services/handles.h"
#include "core/services/registration_folders.h"

namespace core {
namespace {

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kAppPathsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths";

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
  const DWORD needed = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::string out(needed, '\0');
  const DWORD written = ExpandEnvironmentStringsA(text.c_str(), out.data(), needed);
  if (written == 0 || written > needed) return text;
  out.resize(written - 1);
  return out;
}

// The texts a value holds, REG_EXPAND_SZ expanded; nothing when it is missing. A value that
// cannot be read, or holds no text, is one text that names no place.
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
    if (type == REG_EXPAND_SZ)
      for (std::string& text : texts) text = expanded(text);
    return texts;
  }
  unreadable = true;
  return std::nullopt;
}

struct Reading {
  std::set<std::string> seen;
  OtherApplicationFolders folders;

  void add(std::string text, bool placed) {
    std::string key = text;
    CharLowerBuffA(key.data(), static_cast<DWORD>(key.size()));
    if (!seen.insert((placed ? "+" : "-") + key).second) return;
    (placed ? folders.placed : folders.unplaced).push_back(std::move(text));
  }

  void addValuesOf(HKEY key, const char* keyName, std::span<const NamedValue> values) {
    for (const NamedValue& value : values) {
      bool unreadable = false;
      const auto texts = textsOf(key, value.name, unreadable);
      // not a path join: `std::string(keyName) + "\\" + value.name` a registry value's name, for the guard's list
      if (unreadable) add(std::string(keyName) + "\\" + value.name, false);
      if (!texts) continue;
      for (const std::string& text : *texts)
        for (RegisteredFolder& folder : registeredFolders(value.kind, text))
          add(std::move(folder.folder), folder.placed);
    }
  }

  // Each key of the list but the one named own. A key that cannot be opened names nothing.
  void addKeysOf(HKEY root, REGSAM view, const char* listKey, const std::string& own,
                 std::span<const NamedValue> values) {
    UniqueRegKey list;
    if (RegOpenKeyExA(root, listKey, 0, KEY_READ | view, list.put()) != ERROR_SUCCESS) return;
    char name[256];
    for (DWORD index = 0;; ++index) {
      DWORD length = sizeof name;
      const LSTATUS status = RegEnumKeyExA(list.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS) continue;  // a name longer than a key name may be: none of ours
      // not a path join: `lstrcmpiA(` registry key names, which compare as Windows compares them
      if (lstrcmpiA(name, own.c_str()) == 0) continue;
      // Opened in the same view as the list: a subkey path alone would be read in the default one.
      UniqueRegKey entry;
      if (RegOpenKeyExA(list.get(), name, 0, KEY_QUERY_VALUE | view, entry.put()) != ERROR_SUCCESS) continue;
      addValuesOf(entry.get(), name, values);
    }
  }
};

}  // namespace

OtherApplicationFolders otherApplicationFolders(const std::string& appName, const std::string& mainExecutable) {
  Reading reading;
  // 32-bit installers register in their own view of the software key, of the machine's and of the user's.
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      reading.addKeysOf(root, view, kUninstallKey, appName, kEntryValues);
      reading.addKeysOf(root, view, kAppPathsKey, mainExecutable, kAppPathValues);
    }
  }
  return std::move(reading.folders);
}

}  // namespace core
