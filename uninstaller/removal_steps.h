// The removal's steps: the settings the user chose, the shortcuts, the system's entries for
// the application, and the application files. Every path passes the deletion guard and every
// registry path from the record must lie below a vendor's key before anything goes.
#pragma once

#include <string>

#include "uninstaller/deletion_guard.h"
#include "uninstaller/record.h"
#include "uninstaller/removal_ports.h"
#include "uninstaller/removal_rules.h"

namespace uninstaller {

struct RemovalPorts {
  RemovalFiles& files;
  RemovalRegistry& registry;
  TaskbarPins& taskbar;
  RemovalProgress& progress;
};

struct RemovalContext {
  std::string appRecordFolder;
  RecordSettings record;
  std::string installFolder;
  AppDataRoots appDataRoots;
  std::string windowsVersionName;
  const DeletionGuard& guard;
};

// Registry keys and values, and with all settings the application-data folders, in list order.
void removeSettings(SettingsRemovalChoice choice, const RemovalContext& context, RemovalPorts ports);

// The quick-launch shortcut (its taskbar pin on Windows 7), the desktop and start-menu shortcuts.
void removeShortcuts(const RemovalContext& context, RemovalPorts ports);

// The uninstall entry, the App Paths entry and the run-at-startup value.
void removeSystemEntries(const RemovalContext& context, RemovalPorts ports);

struct ApplicationFilesResult {
  bool refused = false;       // the install folder failed the guard: nothing was removed
  std::string installFolder;  // the folder that went, the publisher's when it went too
};

// The whole install folder (cleanItAll 1), or the listed files and then the listed folders
// that are left empty.
ApplicationFilesResult removeApplicationFiles(const RemovalContext& context, RemovalPorts ports);

}  // namespace uninstaller
