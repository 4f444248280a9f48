// Whether the package names only what it may: every list entry and every setting that becomes
// a path, a file name, a registry key or a shortcut name keeps to its folder and is a name
// Windows takes as written, so a package cannot write, register, run or import anything else.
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

// True when `entry` stays inside the folder it is joined to: relative, without a
// drive or UNC prefix, never above that folder as "." and ".." resolve, and
// without a name of dots and blanks that Windows could trim into "..".
bool staysInsideBase(std::string_view entry);

// One file or folder name: no separator, drive or "..", no character Windows forbids in a file
// name (the quote among them), no device name such as "CON" or "com1.txt", not dots and blanks
// only. Trailing blanks are kept: the names it goes into add their own ends.
bool isPlainName(std::string_view name);

// A path below its folder whose every name is a plain name.
bool isFileInside(std::string_view path);

// "http://" or "https://" and no blank or quote: opened as a web address, not as a file.
bool isWebAddress(std::string_view text);

// The package's texts the check reads, as read from the package root.
struct PackageTexts {
  core::InstallerSettings settings;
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
