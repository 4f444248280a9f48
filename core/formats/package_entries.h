// Whether the package names only what it may: every list entry and every setting that becomes
// a path, a file name, a registry key or a shortcut name keeps to its folder and is a plain name
// (core's one rule for names), and nothing lands in a root or a protected folder. The installer
// refuses a package by it at start-up; the front end refuses to build one its installer would refuse.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/formats/install_folder.h"
#include "core/formats/package_lists.h"
#include "core/formats/settings_file.h"
#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "core/services/folder_roles.h"
#include "core/services/install_location.h"

namespace core {

// The package's texts the check reads, as the package root holds them.
struct PackageTexts {
  InstallerSettings settings{};
  std::map<std::string, std::string, std::less<>> lists;  // each list's bytes by its file name; none: empty
  std::string dependencies, packages;
  std::string settingsSets;                     // "settingsset\settings.cfg"
  std::array<std::string, 5> settingsSetFiles;  // "settingsset\0.cfg" to "4.cfg"

  std::string_view list(const PackageList& list) const;
};

// The texts as the package root holds them, each file's bytes given by `read` from its name
// relative to the root; a file that cannot be read counts as empty.
PackageTexts packageTextsFrom(InstallerSettings settings, const std::function<std::string(const std::string&)>& read);

// Where packs land: the default install folder the "<>" packs are placed in, the machine's
// folders for the root tokens, the table of protected folders and the shared data folder.
struct PackPlaces {
  const std::string& installFolder;
  const FolderLookup& folders;
  const FolderGuard& guard;
  const std::string& sharedDataFolder;
};

// The machine a package is judged for: its folders, its disk (which tells 64-bit Windows), its
// protected folders and its shared data folder, and what the installer asks of a folder there.
struct PackageMachine {
  const FolderLookup& folders;
  const FileSystem& files;
  const FolderGuard& guard;
  const std::string& sharedDataFolder;
  InstallFolderProbes probes{};
};

// The field an install location that is refused is named by.
inline constexpr std::string_view kInstallLocationField = "install location";

struct RefusedEntry {
  std::string field;  // a list's file name, a setting's name ("appName") or kInstallLocationField
  std::string entry;
  InstallFolderFault fault = InstallFolderFault::none;  // why an install location is refused
};

// The application the settings name, for the default install folder.
InstallTarget installTargetOf(const InstallerSettings& settings);

// Everything the package's own text may be refused for on `machine`: the first refused entry
// (firstRefusedEntry, with the default install folder the settings name there), then that
// folder itself when the installation may not take it (installFolderFault). Nothing when the
// package may install.
std::optional<RefusedEntry> firstRefusedPackageText(const PackageTexts& texts, const PackageMachine& machine);

// The first entry that names more than it may, settings first, then the settings sets, the packs,
// the dependencies and the lists in their table's order; nothing when every one is sound.
std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places);

// As firstRefusedEntry with each pack location judged by its form alone, not by where it lands:
// what can be judged before the protected folders are known. An entry it refuses,
// firstRefusedEntry refuses too.
std::optional<RefusedEntry> firstRefusedName(const PackageTexts& texts);

// True when a pack location lands strictly below the install folder or a root token's folder,
// or is a full path to a folder that is no root and no protected place; never in the shared
// data folder.
bool packLocationAccepted(std::string_view location, const PackPlaces& places);

// Where the package's lists place files below the install folder.
ListedBelow listedBelow(const PackageTexts& texts);

}  // namespace core
