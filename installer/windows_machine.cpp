/*
 * Fills the installer's machine ports by forwarding to core services: special folders, drive free
 * space, the process check and registry reads of the application's uninstall entry. setupRecord is
 * the only method with its own logic. It finds the shared data folder, then the application's
 * record folder inside it, then reads the setup record file through the object's own file system.
 */
#include "installer/windows_machine.h"

#include <windows.h>

#include "core/formats/registry_names.h"
#include "core/formats/setup_record_file.h"
#include "core/formats/shared_entries.h"
#include "core/services/dir_recurse.h"
#include "core/services/file_checks.h"
#include "core/services/install_location.h"
#include "core/services/path.h"
#include "core/services/registry.h"
#include "core/services/special_folder.h"
#include "core/services/uninstall_entries.h"
#include "installer/installer_state.h"
#include "installer/processes_api.h"

namespace installer {

std::optional<core::Path> WindowsMachine::specialFolderPath(core::FolderRole role) const {
  return core::GetSpecialFolderPath(role);
}

std::string WindowsMachine::DriveFreeSpace(const std::string& driveLetter) const {
  return core::DriveFreeSpace(driveLetter);
}

bool WindowsMachine::IsProcessRunning(const std::string& exeName) const { return installer::IsProcessRunning(exeName); }

UninstallEntry WindowsMachine::uninstallEntry(const std::string& appName) const {
  const std::string key = core::registry_names::kMachineUninstallPrefix + appName;
  // Every string value is read with the missing marker as its default, so an absent value reads as
  // that marker. The two Exists flags tell a value that is really absent from one that happens to
  // hold the marker text.
  const std::string missing(kMissingValue);
  return {
      .editionInstalled = core::GetRegistryString(key, "EditionInstalled", missing),
      .editionInstalledName = core::GetRegistryString(key, "EditionInstalledName", missing),
      .installLocation = core::GetRegistryString(key, "InstallLocation", missing),
      .displayVersion = core::GetRegistryString(key, "DisplayVersion", missing),
      .editionInstalledExists = core::RegistryValueExists(key, "EditionInstalled"),
      .installLocationExists = core::RegistryValueExists(key, "InstallLocation"),
  };
}

// A place the reading cannot tell refuses no install folder: the installer nests by text.
std::vector<std::string> WindowsMachine::otherInstallFolders(const std::string& appName,
                                                             const std::string& mainExecutable) const {
  // Only the placed list of the result is passed on.
  return core::otherApplicationFolders(appName, mainExecutable).placed;
}

std::optional<std::string> WindowsMachine::setupRecord(const std::string& appName) const {
  // A folder given at construction is used as its text converts to a path. Otherwise the common
  // application data folder is looked up on each call, because nothing stores the result. A
  // failure at any stage, including finding the record folder, gives nullopt instead of a read.
  const std::optional<core::Path> shared =
      sharedDataFolder_ ? core::Path::from(*sharedDataFolder_)
                        : core::sharedDataFolderIn(specialFolderPath(core::FolderRole::commonAppData));
  const std::optional<core::Path> record = shared ? core::appRecordFolderIn(*shared, appName) : std::nullopt;
  if (!record) return std::nullopt;
  return disk_.readFile(*record / core::kSetupRecordName).bytes;
}

}  // namespace installer
