#include "uninstaller/removal_guard.h"

#include "core/formats/shared_entries.h"
#include "core/services/system_folder_guard.h"
#include "core/services/uninstall_entries.h"

namespace uninstaller {
core::FolderGuard removalGuard(const std::string& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const std::string& appRecordFolder, const std::string& appName,
                               const std::string& mainExecutable, const std::string& installFolder) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  const auto own = core::Path::from(appRecordFolder);
  for (const std::string& name : sharedDataEntries) {
    const std::string record = core::joinedPathText(sharedDataFolder, name);
    if (name.size() > core::kRecordFolderSuffix.size() && core::namesRecordFolder(name) &&
        (!own || core::Path::from(record) != own)) {
      folders.systemTrees.push_back(record);
    }
  }
  core::OtherApplicationFolders others = core::otherApplicationFolders(appName, mainExecutable);
  folders.otherInstallFolders = std::move(others.placed);
  folders.unplacedOtherInstalls = std::move(others.unplaced);
  if (std::optional<std::string> themesFolder = core::ownFolderBelowThemes(installFolder))
    folders.ownFolders.push_back(*themesFolder);
  return core::FolderGuard(folders, core::localVolumePath);
}

}  // namespace uninstaller
