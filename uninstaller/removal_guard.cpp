#include "uninstaller/removal_guard.h"

#include "core/formats/shared_entries.h"
#include "core/services/system_folder_guard.h"
#include "core/services/uninstall_entries.h"

namespace uninstaller {
core::FolderGuard removalGuard(const core::Path& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const core::Path& appRecordFolder, const std::string& appName,
                               const std::string& mainExecutable, const core::Path& installFolder) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  for (const std::string& name : sharedDataEntries) {
    if (name.size() <= core::kRecordFolderSuffix.size() || !core::namesRecordFolder(name)) continue;
    // A listed name is one folder name; one that is none is no record folder of the shared data folder.
    const auto record = sharedDataFolder.join(name);
    if (record && *record != appRecordFolder) folders.systemTrees.push_back(record->text());
  }
  core::OtherApplicationFolders others = core::otherApplicationFolders(appName, mainExecutable);
  folders.otherInstallFolders = std::move(others.placed);
  folders.unplacedOtherInstalls = std::move(others.unplaced);
  if (const std::optional<core::Path> themesFolder = core::ownFolderBelowThemes(installFolder))
    folders.ownFolders.push_back(themesFolder->text());
  return core::FolderGuard(folders, core::localVolumePath);
}

}  // namespace uninstaller
