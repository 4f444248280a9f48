// Whether the package names only what it may: every list entry and every setting that becomes
// a path, a file name, a registry key or a shortcut name keeps to its folder and is a plain name
// (core's one rule for names), so a package cannot write, register, run or import anything else.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/settings_file.h"
#include "core/services/folder_guard.h"
#include "core/services/folder_roles.h"

namespace installer {

// The package's texts the check reads, as read from the package root.
struct PackageTexts {
  core::InstallerSettings settings{};
  std::string files, folders, dependencies, fonts, executables, msi, packages, appDataLocations;
  std::string settingsSets;                     // "settingsset\settings.cfg"
  std::array<std::string, 5> settingsSetFiles;  // "settingsset\0.cfg" to "4.cfg"
};

// Where packs land: the default install folder the "<>" packs are placed in, the machine's
// folders for the root tokens, the table of protected folders and the shared data folder.
struct PackPlaces {
  const std::string& installFolder;
  const core::FolderLookup& folders;
  const core::FolderGuard& guard;
  const std::string& sharedDataFolder;
};

struct RefusedEntry {
  std::string field;  // a list file's name, "files.cfg", or a setting's, "appName"
  std::string entry;
};

// The first entry, settings first and then the lists in the order the installation uses
// them, that names more than it may; nothing when every one is sound.
std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places);

// As firstRefusedEntry with each pack location judged by its form alone, not by where it lands:
// what can be judged before the protected folders are known. An entry it refuses,
// firstRefusedEntry refuses too.
std::optional<RefusedEntry> firstRefusedName(const PackageTexts& texts);

// True when a pack location lands strictly below the install folder or a root token's folder,
// or is a full path to a folder that is no root and no protected place; never in the shared
// data folder.
bool packLocationAccepted(std::string_view location, const PackPlaces& places);

// True for a path that names a drive or share root itself ("C:\", "C:\a\..",
// "\\server\share"): nothing of an installation may go straight into one.
bool isRootFolder(std::string_view path);

// True when an installation may take `path` as its folder: a drive path as Windows opens it that
// is no root and no protected place.
bool installLocationAccepted(std::string_view path, const core::FolderGuard& guard);

// True when `path` lies inside, or above, one of `otherInstallFolders`: the other application's
// uninstaller would remove its folder whole, with this installation in it, or this one's would
// take the other along. A registered folder that is a root or a protected place is no
// application's own and is passed over.
bool nestsWithOtherInstall(std::string_view path, const std::vector<std::string>& otherInstallFolders,
                           const core::FolderGuard& guard);

}  // namespace installer
