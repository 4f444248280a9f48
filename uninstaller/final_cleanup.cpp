#include "uninstaller/final_cleanup.h"

#include <algorithm>

#include "core/formats/registry_names.h"
#include "core/formats/shared_entries.h"
#include "core/services/path.h"

namespace uninstaller {
namespace {

constexpr core::FixedName kBatchName = "Appcleaner.bat";
constexpr char kLineEnd[] = "\r\n";

// The last application is the only record left, and it is this application's own: a shared
// data folder holding another application's record never goes.
bool isLastApplication(const FinalCleanupContext& context, const std::vector<std::string>& entries) {
  if (countApplicationRecords(entries) != 1) return false;
  return std::any_of(entries.begin(), entries.end(),
                     [&](const std::string& name) { return core::samePathName(name, context.appRecordFolder.name()); });
}

// The shared entries are the system's, not one application's: one that stays is not told.
void removeEntry(RemovalRegistry& registry, const std::string& key) {
  (void)registry.deleteValue(key, "DisplayName");
  (void)registry.deleteValue(key, "DisplayVersion");
  (void)registry.deleteKey(key);
}

void removeUpdateServiceStartup(const FinalCleanupContext& context, FinalCleanupPorts ports) {
  if (!ports.files.fileExists(context.sharedDataFolder / core::kUpdateServiceProgram)) return;
  if (context.windowsVersionName == "Windows Vista" || context.windowsVersionName == "Windows 7") {
    // Not examined: the task may never have been made.
    (void)ports.programs.startTool("schtasks.exe",
                                   std::string("/delete /tn \"") + core::kUpdateServiceTaskName + "\" /F");
  } else {
    (void)ports.registry.deleteValue(core::registry_names::kMachineRunCapitals,
                                     core::kUpdateServiceTaskName);  // as the task's removal, not examined
  }
}

}  // namespace

int countApplicationRecords(const std::vector<std::string>& sharedDataEntries) {
  return static_cast<int>(std::count_if(sharedDataEntries.begin(), sharedDataEntries.end(),
                                        [](const std::string& name) { return core::namesRecordFolder(name); }));
}

std::string batchQuoted(const core::Path& path) {
  std::string quoted = "\"";
  for (char c : path.text()) {
    quoted += c;
    if (c == '%') quoted += '%';
  }
  return quoted + "\"";
}

std::string appCleanerBatch(const std::vector<core::Path>& folders, const core::Path& batchFile) {
  std::string batch = std::string("ping localhost -n 2 > nul") + kLineEnd;
  for (const core::Path& folder : folders) batch += "rd /s /q " + batchQuoted(folder) + kLineEnd;
  return batch + "del " + batchQuoted(batchFile) + kLineEnd;
}

FinalCleanupResult finalCleanup(const FinalCleanupContext& context, FinalCleanupPorts ports) {
  if (context.keepRecord) {
    removeUpdateServiceStartup(context, ports);
    return {};
  }
  const std::vector<std::string> entries = ports.removalFiles.entries(context.sharedDataFolder);
  const bool last = isLastApplication(context, entries);
  std::vector<core::Path> folders;
  if (context.guard.allowsBelow(context.appRecordFolder, context.sharedDataFolder)) {
    folders.push_back(context.appRecordFolder);
  }
  // The guard keeps the shared data folder itself; it may go only as the folder below the
  // common application data that the uninstaller found itself in.
  if (last && context.commonAppData) {
    const std::string& commonAppData = context.commonAppData->text();
    const core::FolderGuard commonAppDataGuard({.folders = {commonAppData}});
    if (commonAppDataGuard.allowsBelow(context.sharedDataFolder, *context.commonAppData))
      folders.push_back(context.sharedDataFolder);
  }
  const auto batchFile = context.tempFolder ? std::optional(*context.tempFolder / kBatchName) : std::nullopt;
  const std::optional<std::string> batch =
      batchFile ? context.batchText(appCleanerBatch(folders, *batchFile)) : std::nullopt;
  const bool written = batch && ports.files.writeFile(*batchFile, *batch);
  removeUpdateServiceStartup(context, ports);
  if (last) {
    removeEntry(ports.registry, core::kSharedUninstallerKey);
    removeEntry(ports.registry, core::kUpdateServiceKey);
  }
  return {folders, written && ports.programs.startBatch(*context.tempFolder, kBatchName)};
}

}  // namespace uninstaller
