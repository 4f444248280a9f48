#include "uninstaller/removal_guard.h"

#include "core/services/system_folder_guard.h"

namespace uninstaller {

core::FolderGuard removalGuard(const std::string& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const std::string& appRecordFolder) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  const auto own = core::plainPathComponents(appRecordFolder);
  for (const std::string& name : sharedDataEntries) {
    const std::string record = sharedDataFolder + "\\" + name;
    if (name.size() > 2 && name.ends_with(".s") && (!own || core::plainPathComponents(record) != own)) {
      folders.systemTrees.push_back(record);
    }
  }
  return core::FolderGuard(folders, core::localVolumePath);
}

}  // namespace uninstaller
