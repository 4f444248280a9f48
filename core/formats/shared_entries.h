// What every installer leaves in the machine's shared places and the uninstaller finds and
// takes back: each application's record folder, the shared programs' uninstall entries and
// the name the update service starts under. Both programs take these names from here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/formats/registry_names.h"
#include "core/services/path.h"

namespace core {

// An application's record folder is "<shared data folder>\<application name>.s"; the shared
// data folder holds nothing else of that ending.
inline constexpr std::string_view kRecordFolderSuffix = ".s";

// The application's record folder; nothing when its name would not stay one folder name below
// the shared data folder.
inline std::optional<Path> appRecordFolderIn(const Path& sharedDataFolder, std::string_view appName) {
  return sharedDataFolder.join(std::string(appName) + std::string(kRecordFolderSuffix));
}

inline bool namesRecordFolder(std::string_view entryName) { return entryName.ends_with(kRecordFolderSuffix); }

// The files an installer copies or writes into the record folder and the uninstaller reads back.
inline constexpr char kRegistryValuesName[] = "registryvalues.cfg";
inline constexpr char kUninstallIntroName[] = "uninstallIntro.cfg";
inline constexpr char kUninstallEndName[] = "uninstallEnd.cfg";
inline constexpr char kBackgroundPictureName[] = "1.jpg";
inline constexpr char kLogoName[] = "logo.png";
// The packs this install placed, in the packs list's own format.
inline constexpr char kChosenPacksName[] = "packages.cfg";

// The update service's program in the shared data folder, and the name it runs under.
inline constexpr char kUpdateServiceProgram[] = "zuvo.exe";

// The uninstall entries of the shared uninstaller and of the update service: one for the
// machine, kept up to the newest version any installer carried.
inline constexpr const char* kSharedUninstallerKey = registry_names::kSharedUninstaller;
inline constexpr char kSharedUninstallerDisplayName[] = "Velmora Uninstaller";
inline constexpr const char* kUpdateServiceKey = registry_names::kUpdateService;
inline constexpr char kUpdateServiceDisplayName[] = "Velmora Global Updater";

// The update service's scheduled task, and its Run value where Windows has no tasks to start it.
inline constexpr char kUpdateServiceTaskName[] = "Velmora Global Updater";

}  // namespace core
