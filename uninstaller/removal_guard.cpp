/*
 * Builds the removal's core::FolderGuard. It starts from the system's protected folders and adds
 * the other record folders of the shared data folder as protected trees. It adds the folders
 * core::otherRegistrations finds for other applications once this one's own registrations are set
 * apart, and this application's folder below the themes folder as its own.
 */
#include "uninstaller/removal_guard.h"

#include "core/formats/numbers.h"
#include "core/formats/shared_entries.h"
#include "core/services/system_folder_guard.h"
#include "core/services/uninstall_entries.h"

namespace uninstaller {
namespace {

core::OwnRegistrations ownRegistrationsOf(const core::SetupRecord& record) {
  core::OwnRegistrations own{record.appName, record.mainExecutable, std::nullopt, {}};
  const auto allUsers = core::parseNumber(record.runAtStartupAllUsers);
  // The start-up value's scope is claimed only when it is registered with "y" and parses to
  // exactly 1 (all users) or 0 (not all users). A scope of "2" or unreadable text leaves
  // runValueForAllUsers empty.
  if (record.runAtStartupRegistered == "y" && (allUsers == 1.0 || allUsers == 0.0))
    own.runValueForAllUsers = allUsers == 1.0;
  for (const auto& shortcut :
       {record.quickLaunchShortcutPath, record.desktopShortcutPath, record.startMenuShortcutPath})
    if (shortcut) own.shortcuts.push_back(*shortcut);
  return own;
}

}  // namespace

core::FolderGuard removalGuard(const core::Path& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const core::Path& appRecordFolder, const core::SetupRecord& record,
                               const core::Path& installFolder) {
  core::ProtectedFolders folders = core::systemProtectedFolders(sharedDataFolder);
  for (const std::string& name : sharedDataEntries) {
    // A name no longer than the suffix alone holds no application part.
    if (name.size() <= core::kRecordFolderSuffix.size() || !core::namesRecordFolder(name)) continue;
    // A listed name is one folder name; one that is none is no record folder of the shared data folder.
    const auto record = sharedDataFolder.join(name);
    // This application's own record folder stays unprotected, so its final clean-up can remove it.
    // A name the join rejects adds nothing.
    if (record && *record != appRecordFolder) folders.systemTrees.push_back(record->text());
  }
  core::OtherApplicationFolders others = core::otherRegistrations(ownRegistrationsOf(record));
  folders.otherInstallFolders = std::move(others.placed);
  folders.otherInstallRegistrations = std::move(others.placedBy);
  folders.unplacedOtherInstalls = std::move(others.unplaced);
  if (const std::optional<core::Path> themesFolder = core::ownFolderBelowThemes(installFolder))
    folders.ownFolders.push_back(themesFolder->text());
  return core::FolderGuard(folders, core::localVolumePath);
}

}  // namespace uninstaller
