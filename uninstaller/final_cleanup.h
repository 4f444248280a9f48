// What the Exit button of the end page removes once the uninstaller has ended: the record
// folder and, after the last application, the shared data folder, through a batch file of this
// removal's own that waits a moment first; and the shared registry entries and the update
// service's start-up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"
#include "uninstaller/removal_ports.h"

namespace uninstaller {

// Entries of the shared data folder named as record folders, files and folders alike.
int countApplicationRecords(const std::vector<std::string>& sharedDataEntries);

struct FinalCleanupContext {
  std::string appName;
  core::Path appRecordFolder;
  core::Path sharedDataFolder;
  std::optional<core::Path> commonAppData;
  std::optional<core::Path> tempFolder;  // without one no batch is written
  std::string windowsVersionName;
  bool keepRecord = false;  // something of the application remains: its record stays for a second run
  const core::FolderGuard& guard;
  // The batch's text as cmd reads it, in the console's OEM code page where the paths came in the
  // ANSI one; nothing when a character has no form there, and then no batch is written.
  std::function<std::optional<std::string>(std::string_view)> batchText = [](std::string_view text) {
    return std::optional<std::string>(text);
  };
  // This run's own, to name the folder below the shared data folder where what the batch removes
  // is set aside, and the batch after it (the process id).
  unsigned long runId = 0;
};

struct FinalCleanupPorts {
  core::FileSystem& files;
  RemovalFiles& removalFiles;
  RemovalRegistry& registry;
  OutsidePrograms& programs;
};

// The folders handed to the batch, which removes them once the program has ended, and whether
// the batch started; a batch that did not start leaves them all where they were.
struct [[nodiscard]] FinalCleanupResult {
  std::vector<core::Path> handedOver;
  bool started = false;
};

// Removes the registry entries, then writes and starts the batch "Appcleaner.<run id>.<n>.bat"
// in the temporary folder; the caller ends the program right after, before the batch's pause is
// over, and with it the machine's lock. So that an install run at once keeps what it makes, what
// the batch is to remove is first moved into a marked folder of this run's own below the shared
// data folder, the batch's name without ".bat" (no record's name, so nothing counts or reads it),
// and after the last application the shared data folder goes only once empty; what cannot be
// moved is removed where it is. A run stopped on the way leaves what the next install or removal
// finishes (core/formats/stopped_removals.h). A record to keep leaves the batch unwritten and the
// shared entries in place; only the update service's start-up goes.
FinalCleanupResult finalCleanup(const FinalCleanupContext& context, FinalCleanupPorts ports);

// Before anything is removed, holding the machine's lock: what earlier removals stopped before
// their clean-up left, finished; this application's own record is left to this removal.
void finishStoppedRemovals(const FinalCleanupContext& context, FinalCleanupPorts ports);

}  // namespace uninstaller
