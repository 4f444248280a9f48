#include "uninstaller/removal_guard.h"

#include <windows.h>

#include "core/services/registry_key.h"
#include "core/services/system_folder_guard.h"

namespace uninstaller {
namespace {

constexpr const char* kUninstallKeys[] = {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                                          "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"};

// The install locations of every uninstall entry but this application's own, in both registry
// views: a 32-bit installer's entries live in the other.
std::vector<std::string> registeredInstallFolders(const std::string& appName) {
  std::vector<std::string> folders;
  for (const char* uninstall : kUninstallKeys) {
    for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
      const core::UniqueRegKey entries = core::openRegistryKey(uninstall, KEY_READ | view);
      char name[256];
      for (DWORD index = 0; entries; ++index) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(entries.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
          break;
        }
        if (lstrcmpiA(name, appName.c_str()) == 0) continue;
        char location[MAX_PATH * 4] = {};
        DWORD size = sizeof location - 1;
        if (RegGetValueA(entries.get(), name, "InstallLocation", RRF_RT_REG_SZ, nullptr, location, &size) ==
                ERROR_SUCCESS &&
            location[0] != '\0') {
          folders.emplace_back(location);
        }
      }
    }
  }
  return folders;
}

}  // namespace

RemovalGuard removalGuard(const std::string& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                          const std::string& appRecordFolder, const std::string& appName) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  const auto own = core::plainPathComponents(appRecordFolder);
  for (const std::string& name : sharedDataEntries) {
    const std::string record = sharedDataFolder + "\\" + name;
    if (name.size() > 2 && name.ends_with(".s") && (!own || core::plainPathComponents(record) != own)) {
      folders.systemTrees.push_back(record);
    }
  }
  return {core::FolderGuard(folders, core::localVolumePath), registeredInstallFolders(appName)};
}

}  // namespace uninstaller
