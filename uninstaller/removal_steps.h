// The removal's steps: the settings the user chose, the shortcuts, the system's entries for
// the application, and the application files. Every path passes the deletion guard, nothing is
// removed through a link or inside another application's install folder, and no registry key the
// system needs goes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/app_data_folders.h"
#include "core/formats/placed_list.h"
#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"
#include "core/formats/setup_record_file.h"
#include "uninstaller/pack_removal.h"
#include "uninstaller/record.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_rules.h"
#include "uninstaller/what_stays.h"

namespace uninstaller {

struct RemovalPorts {
  core::FileSystem& files;
  RemovalFiles& removalFiles;
  RemovalRegistry& registry;
  TaskbarPins& taskbar;
  RemovalProgress& progress;
};

struct RemovalContext {
  core::Path appRecordFolder;
  core::SetupRecord record;
  core::Path installFolder;
  core::AppDataRoots appDataRoots;
  core::Path sharedDataFolder;  // no application-data line may name it or anything in it
  std::string windowsVersionName;
  const core::FolderGuard& guard;
  // What the installer placed ("placed.cfg"), shared, not copied: it may hold hundreds of
  // thousands of lines. Without it nothing counts as created, and no folder goes whole.
  std::shared_ptr<const core::PlacedList> placed;
};

// What a step left behind: refusals of the guard to report (one for each folder the record
// names, one for a whole file list), whether something it was asked to delete is still there
// that a second run may remove, and what stays that no run removes; and what it removed of what
// the report names one by one (a shortcut's path, a registry entry's text).
struct [[nodiscard]] RemovalOutcome {
  int refused = 0;
  bool leftOver = false;
  WhatStays stays = {};
  std::vector<std::string> removed = {};
  RemovalOutcome& operator+=(const RemovalOutcome& other) {
    refused += other.refused;
    leftOver = leftOver || other.leftOver;
    stays += other.stays;
    removed.insert(removed.end(), other.removed.begin(), other.removed.end());
    return *this;
  }
};

// The registry keys of "registrylocations.cfg" and, for the general settings only, the values
// of "registryvalues.cfg", each judged before any goes; the places Windows and other programs
// share, and the file classes the application did not register, stay, reported once.
RemovalOutcome removeRegistrySettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports);

// With all settings, the application-data folders of "appdatalocations.cfg" in list order.
RemovalOutcome removeAppDataSettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports);

// The quick-launch shortcut (its taskbar pin on Windows 7), the desktop and start-menu shortcuts;
// each deleted is named among those removed.
RemovalOutcome removeShortcuts(const RemovalContext& context, RemovalPorts ports);

// A registry key, or one value of it.
struct RegistryEntry {
  std::string key;
  std::optional<std::string> valueName;
};

// The App Paths entry and the run-at-startup value the record registered.
std::vector<RegistryEntry> systemEntriesOf(const core::SetupRecord& record);

// The application's uninstall entry; nothing for a name that is no single registry name.
std::optional<RegistryEntry> uninstallEntryOf(const core::SetupRecord& record);

// True while the key, or its value, is there.
bool entryPresent(const RegistryEntry& entry, RegistryReader& registry);

// "the value <name> of <key>", or the key.
std::string entryText(const RegistryEntry& entry);

// The App Paths entry and the run-at-startup value; one that could not be removed stays, and is
// told; one that was there and went is named among those removed.
RemovalOutcome removeSystemEntries(const RemovalContext& context, RemovalPorts ports);

// The uninstall entry; it goes last, once nothing the removal was asked to delete remains. The
// entry, with the reason, when it could not be removed.
std::optional<KeptRegistryEntry> removeUninstallEntry(const RemovalContext& context, RemovalPorts ports);

// A pack's folder: whole when the installer created it, else what the installer placed in it;
// for a record without the list, only when it is empty and the guard allows it strictly below
// its root. A pack of which nothing may go is refused, and stays.
RemovalOutcome removePack(const PackFolder& pack, const RemovalContext& context, core::FileSystem& files,
                          RemovalFiles& removalFiles);

struct [[nodiscard]] ApplicationFilesResult {
  bool refused = false;      // the install folder failed the guard: nothing was removed
  core::Path installFolder;  // the folder that went, the publisher's when it went too
  RemovalOutcome outcome;
};

// The whole install folder (cleanItAll 1), or the listed files and then the listed folders
// that are left empty; then the folders above it while they are empty. With the list of what
// the installer placed, a folder goes whole, or empty, only when the installer created it; from
// one that existed before only what it placed there goes. Without that list the whole-folder way
// removes what the record lists and the folders left empty, and an install folder that stays must
// be emptied by hand; so must one that is a link, whose files are never removed through it.
ApplicationFilesResult removeApplicationFiles(const RemovalContext& context, RemovalPorts ports);

}  // namespace uninstaller
