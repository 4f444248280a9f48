#include "uninstaller/removal_guard.h"

#include <windows.h>

#include "core/formats/shared_entries.h"
#include "core/services/system_folder_guard.h"
#include "core/services/uninstall_entries.h"

namespace uninstaller {
namespace {

// The install locations of every uninstall entry but this application's own.
std::vector<std::string> otherInstallFolders(const std::string& appName) {
  std::vector<std::string> folders;
  for (const core::UninstallEntryFolder& entry : core::registeredInstallFolders()) {
    if (lstrcmpiA(entry.name.c_str(), appName.c_str()) != 0) folders.push_back(entry.installLocation);
  }
  return folders;
}

}  // namespace

core::FolderGuard removalGuard(const std::string& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const std::string& appRecordFolder, const std::string& appName,
                               const std::string& installFolder) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  const auto own = core::Path::from(appRecordFolder);
  for (const std::string& name : sharedDataEntries) {
    const std::string record = core::joinedPathText(sharedDataFolder, name);
    if (name.size() > core::kRecordFolderSuffix.size() && core::namesRecordFolder(name) &&
        (!own || core::Path::from(record) != own)) {
      folders.systemTrees.push_back(record);
    }
  }
  folders.otherInstallFolders = otherInstallFolders(appName);
  if (std::optional<std::string> themesFolder = core::ownFolderBelowThemes(installFolder))
    folders.ownFolders.push_back(*themesFolder);
  return core::FolderGuard(folders, core::localVolumePath);
}

}  // namespace uninstaller
