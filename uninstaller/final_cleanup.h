// What the Exit button of the end page removes once the uninstaller has ended: the record
// folder and, after the last application, the shared data folder, through a batch file that
// waits a moment first; and the shared registry entries and the update service's start-up.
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

// The path in double quotes with every "%" doubled, so that cmd takes it as it stands: a path
// holds no quote or line break that could end it.
std::string batchQuoted(const core::Path& path);

// What "Appcleaner.bat" removes: folders with everything in them, then folders only if empty.
struct BatchRemovals {
  std::vector<core::Path> whole;
  std::vector<core::Path> ifEmpty;
};

// "Appcleaner.bat": a pause, "rd /s /q" for each folder to go whole, "rd" for each to go only
// when empty, then the batch deletes itself.
std::string appCleanerBatch(const BatchRemovals& removals, const core::Path& batchFile);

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
  // is set aside (the process id).
  unsigned long runId = 0;
};

struct FinalCleanupPorts {
  core::FileSystem& files;
  RemovalFiles& removalFiles;
  RemovalRegistry& registry;
  OutsidePrograms& programs;
};

// The folders handed to "Appcleaner.bat", which removes them once the program has ended, and
// whether the batch started; a batch that did not start leaves them all where they were.
struct [[nodiscard]] FinalCleanupResult {
  std::vector<core::Path> handedOver;
  bool started = false;
};

// Writes and starts "Appcleaner.bat" and removes the registry entries; the caller ends the
// program right after, before the batch's pause is over, and with it the machine's lock. So that
// an install run at once keeps what it makes, what the batch is to remove is first moved into a
// folder of this run's own below the shared data folder (no record's name, so nothing counts or
// reads it), and after the last application the shared data folder goes only once empty; what
// cannot be moved is removed where it is. A record to keep leaves the batch unwritten and the
// shared entries in place; only the update service's start-up goes.
FinalCleanupResult finalCleanup(const FinalCleanupContext& context, FinalCleanupPorts ports);

}  // namespace uninstaller
