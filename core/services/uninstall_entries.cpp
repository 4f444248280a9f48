#include "core/services/uninstall_entries.h"

#include <windows.h>

#include "core/services/handles.h"

namespace core {
namespace {

constexpr const char* kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

void addEntriesOf(HKEY root, REGSAM view, std::vector<UninstallEntryFolder>& entries) {
  UniqueRegKey list;
  if (RegOpenKeyExA(root, kUninstallKey, 0, KEY_READ | view, list.put()) != ERROR_SUCCESS) return;
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    const LSTATUS status = RegEnumKeyExA(list.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) continue;  // a name longer than a key name may be: none of ours
    // Opened in the same view as the list: a subkey path alone would be read in the default one.
    UniqueRegKey entry;
    if (RegOpenKeyExA(list.get(), name, 0, KEY_QUERY_VALUE | view, entry.put()) != ERROR_SUCCESS) continue;
    char location[MAX_PATH * 2] = {};
    DWORD size = sizeof location - 1;
    if (RegGetValueA(entry.get(), nullptr, "InstallLocation", RRF_RT_REG_SZ, nullptr, location, &size) !=
            ERROR_SUCCESS ||
        location[0] == '\0')
      continue;
    entries.push_back({name, location});
  }
}

}  // namespace

std::vector<UninstallEntryFolder> registeredInstallFolders() {
  std::vector<UninstallEntryFolder> entries;
  // 32-bit installers register in their own view of the machine's software key.
  addEntriesOf(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, entries);
  addEntriesOf(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, entries);
  addEntriesOf(HKEY_CURRENT_USER, 0, entries);
  return entries;
}

}  // namespace core
