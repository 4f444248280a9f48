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
#include "core/services/path.h"

namespace core {

// The package's texts the check reads, as the package root holds them.
struct PackageTexts {
  InstallerSettings settings{};
  std::map<std::string, std::string, std::less<>> lists;  // each list's bytes by its file name; none: empty
  std::string dependencies, packages;
  std::string settingsSets;                     // "settingsset\settings.cfg"
  std::array<std::string, 5> settingsSetFiles;  // "settingsset\0.cfg" to "4.cfg"
  // Each pack's files and folders by the pack's name, as its folder below "packages" holds them.
  std::map<std::string, ListedBelow, std::less<>> packContents;

  std::string_view list(const PackageList& list) const;
};

// The texts as the package root holds them, each file's bytes given by `read` from its name
// relative to the root; a file that cannot be read counts as empty.
PackageTexts packageTextsFrom(InstallerSettings settings, const std::function<std::string(const std::string&)>& read);

// Each pack of the packs list measured in its folder below `packagesFolder` ("packages" of the
// package root or of the project folder).
void measurePackContents(PackageTexts& texts, const FileSystem& files, const Path& packagesFolder);

// Where packs and application-data folders land: the default install folder the "<>" packs are
// placed in, the machine's folders for the root tokens, the table of protected folders, the shared
// data folder, and what the machine tells of a folder now.
struct PackPlaces {
  const std::string& installFolder;
  const FolderLookup& folders;
  const FolderGuard& guard;
  const std::optional<Path>& sharedDataFolder;
  InstallFolderProbes probes{};
};

// The machine a package is judged for: its folders, its disk (which tells 64-bit Windows), its
// protected folders and its shared data folder, and what the installer asks of a folder there.
struct PackageMachine {
  const FolderLookup& folders;
  const FileSystem& files;
  const FolderGuard& guard;
  const std::optional<Path>& sharedDataFolder;
  InstallFolderProbes probes{};
};

// The field an install location that is refused is named by.
inline constexpr std::string_view kInstallLocationField = "install location";
// The field a shortcut the package offers is named by when its file would lie past the reach.
inline constexpr std::string_view kShortcutField = "shortcut";

struct RefusedEntry {
  std::string field;  // a list's file name, a setting's name ("appName") or kInstallLocationField
  std::string entry;
  // Why a place the installer would write in is refused: the install location, a pack location or
  // an application-data line; none for an entry refused by its form.
  InstallFolderFault fault = InstallFolderFault::none;
};

// The application the settings name, for the default install folder.
InstallTarget installTargetOf(const InstallerSettings& settings);

// Everything the package's own text may be refused for on `machine`: the first refused entry
// (firstRefusedEntry, with the default install folder the settings name there), then that
// folder itself when the installation may not take it (installFolderFault), then the first
// shortcut it offers whose file would lie past the reach. Nothing when the package may install.
std::optional<RefusedEntry> firstRefusedPackageText(const PackageTexts& texts, const PackageMachine& machine);

// The first entry that names more than it may, settings first, then the settings sets, the packs,
// the dependencies and the lists in their table's order; nothing when every one is sound. Pack
// locations and application-data lines are judged by where they land on the machine.
std::optional<RefusedEntry> firstRefusedEntry(const PackageTexts& texts, const PackPlaces& places);

// As firstRefusedEntry with pack locations and application-data lines judged by their form alone,
// not by where they land: what can be judged before the protected folders are known. An entry it
// refuses, firstRefusedEntry refuses too.
std::optional<RefusedEntry> firstRefusedName(const PackageTexts& texts);

// Why a pack whose folder holds `contents` may not be placed at a well-formed `location`: a
// folder that is no drive path, a device, a protected place (not strictly below its root token's
// folder, or a root or protected folder as a full path), the records' folder, past the reach
// with what it holds, or a link now. Below the install folder ("<>") the reach alone: the
// install folder's own rule judges the rest.
InstallFolderFault packLocationFault(std::string_view location, const ListedBelow& contents, const PackPlaces& places);

// True when a pack location is well formed and its folder may be written: no fault.
bool packLocationAccepted(std::string_view location, const PackPlaces& places);

// Where the package's lists, and the packs placed in the install folder ("<>\sub") with what
// their folders hold, place files and folders below the install folder: whichever folder the user
// chooses must reach them all.
ListedBelow listedBelow(const PackageTexts& texts);

}  // namespace core
