#include "uninstaller/final_cleanup.h"

#include <algorithm>

#include "core/formats/cleaner_batch.h"
#include "core/formats/registry_names.h"
#include "core/formats/shared_entries.h"
#include "core/formats/stopped_removals.h"
#include "core/services/path.h"
#include "uninstaller/removal_rules.h"
#include "uninstaller/stop_points.h"

namespace uninstaller {
namespace {

// A folder of a set-aside name left by an earlier run of the same process id is passed over; the
// batch of a run that set nothing aside takes the attempt no folder takes.
constexpr int kSetAsideAttempts = 10;
constexpr int kNoSetAside = 0;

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

// What the batch removes, moved while the machine's lock is still held into a folder of this
// run's own, where no later install makes anything.
struct SetAside {
  std::optional<core::Path> folder;
  std::vector<std::pair<core::Path, core::Path>> moved;  // from where, to where
  bool recordMoved = false;
  bool sharedEntriesMoved = false;  // each entry of the shared data folder, after the last application
};

// Not a record's name (that ends in ".s"): no count of applications and no install reads it. The
// mark goes in before anything else, so a folder holding more than it is always marked.
std::optional<core::Path> makeSetAsideFolder(const FinalCleanupContext& context, core::FileSystem& files) {
  for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
    const std::optional<core::Path> folder = context.sharedDataFolder.join(core::setAsideName(context.runId, attempt));
    if (!folder) return std::nullopt;
    const core::FileChange made = files.createFolder(*folder);
    if (made && files.writeFile(*folder / core::kSetAsideMarkName, "")) return folder;
    if (made) (void)files.removeEmptyFolder(*folder);
    if (made || made.error != core::kAlreadyExists) return std::nullopt;
  }
  return std::nullopt;
}

void removeSetAsideFolder(FinalCleanupPorts ports, const core::Path& folder) {
  (void)ports.files.deleteFile(folder / core::kSetAsideMarkName);
  (void)ports.files.removeEmptyFolder(folder);
}

// Renamed on its volume: the uninstaller's own running program too, which cannot be deleted.
bool moveAside(FinalCleanupPorts ports, const core::Path& entry, SetAside& aside) {
  const std::optional<core::Path> to = aside.folder->join(entry.name());
  if (!to) return false;
  const bool moved = ports.removalFiles.isFolder(entry) ? static_cast<bool>(ports.files.renameFolder(entry, *to))
                                                        : static_cast<bool>(ports.files.moveFile(entry, *to));
  if (moved) aside.moved.emplace_back(entry, *to);
  return moved;
}

SetAside setAside(const FinalCleanupContext& context, FinalCleanupPorts ports, bool record,
                  const std::vector<std::string>& sharedEntries) {
  SetAside aside;
  if (!record && sharedEntries.empty()) return aside;
  aside.folder = makeSetAsideFolder(context, ports.files);
  if (!aside.folder) return aside;
  aside.recordMoved = record && moveAside(ports, context.appRecordFolder, aside);
  aside.sharedEntriesMoved = true;
  for (const std::string& name : sharedEntries) {
    if (record && core::samePathName(name, context.appRecordFolder.name())) continue;
    const std::optional<core::Path> entry = context.sharedDataFolder.join(name);
    aside.sharedEntriesMoved = entry && moveAside(ports, *entry, aside) && aside.sharedEntriesMoved;
  }
  if (aside.moved.empty()) {
    removeSetAsideFolder(ports, *aside.folder);
    aside.folder.reset();
  }
  return aside;
}

// A batch that did not start removes nothing: what was set aside goes back where it was.
void putBack(FinalCleanupPorts ports, const SetAside& aside) {
  for (auto moved = aside.moved.rbegin(); moved != aside.moved.rend(); ++moved) {
    const auto& [from, to] = *moved;
    (void)(ports.removalFiles.isFolder(to) ? ports.files.renameFolder(to, from) : ports.files.moveFile(to, from));
  }
  if (aside.folder) removeSetAsideFolder(ports, *aside.folder);
}

// The set-aside folder goes whole; what could not be moved goes where it is, as it did before
// anything was set aside; the shared data folder, once its entries are set aside, only if a
// later install has put nothing in it.
core::BatchRemovals batchRemovals(const FinalCleanupContext& context, const SetAside& aside, bool record, bool shared) {
  core::BatchRemovals removals;
  if (aside.folder) removals.whole.push_back(*aside.folder);
  if (record && !aside.recordMoved) removals.whole.push_back(context.appRecordFolder);
  if (shared) (aside.sharedEntriesMoved ? removals.ifEmpty : removals.whole).push_back(context.sharedDataFolder);
  return removals;
}

}  // namespace

int countApplicationRecords(const std::vector<std::string>& sharedDataEntries) {
  return static_cast<int>(std::count_if(sharedDataEntries.begin(), sharedDataEntries.end(),
                                        [](const std::string& name) { return core::namesRecordFolder(name); }));
}

void finishStoppedRemovals(const FinalCleanupContext& context, FinalCleanupPorts ports) {
  const auto registered = [&](const std::string& appName) {
    if (core::samePathName(appName, context.appName)) return true;
    // A name no key can have has no entry to tell: its record is not judged.
    return !isSingleRegistryName(appName) ||
           ports.registry.keyExists(core::registry_names::kMachineUninstallCapitalsPrefix + appName);
  };
  core::finishStoppedRemovals(
      {ports.files, registered, [&](const core::Path& path) { return ports.removalFiles.isLink(path); }},
      context.sharedDataFolder, context.tempFolder);
}

FinalCleanupResult finalCleanup(const FinalCleanupContext& context, FinalCleanupPorts ports) {
  if (context.keepRecord) {
    removeUpdateServiceStartup(context, ports);
    return {};
  }
  const std::vector<std::string> entries = ports.removalFiles.entries(context.sharedDataFolder);
  const bool last = isLastApplication(context, entries);
  std::vector<core::Path> folders;
  const bool record = context.guard.allowsBelow(context.appRecordFolder, context.sharedDataFolder);
  if (record) folders.push_back(context.appRecordFolder);
  // The guard keeps the shared data folder itself; it may go only as the folder below the
  // common application data that the uninstaller found itself in.
  bool shared = false;
  if (last && context.commonAppData) {
    const std::string& commonAppData = context.commonAppData->text();
    const core::FolderGuard commonAppDataGuard({.folders = {commonAppData}});
    shared = commonAppDataGuard.allowsBelow(context.sharedDataFolder, *context.commonAppData);
    if (shared) folders.push_back(context.sharedDataFolder);
  }
  // Asked before the update service's program is set aside with the shared entries.
  removeUpdateServiceStartup(context, ports);
  // Gone before the shared uninstaller is set aside: an install after a run stopped in between
  // finds no entry claiming a program that is no longer there, and puts both back.
  if (last) {
    removeEntry(ports.registry, core::kSharedUninstallerKey);
    removeEntry(ports.registry, core::kUpdateServiceKey);
  }
  const SetAside aside =
      context.tempFolder ? setAside(context, ports, record, shared ? entries : std::vector<std::string>{}) : SetAside{};
  reachStopPoint(StopPoint::setAsideMade);
  const std::string batchName =
      core::cleanerBatchName(aside.folder ? aside.folder->name() : core::setAsideName(context.runId, kNoSetAside));
  const auto batchFile = context.tempFolder ? context.tempFolder->join(batchName) : std::nullopt;
  const std::optional<std::string> batch =
      batchFile ? context.batchText(core::cleanerBatch(batchRemovals(context, aside, record, shared), *batchFile))
                : std::nullopt;
  const bool written = batch && ports.files.writeFile(*batchFile, *batch);
  reachStopPoint(StopPoint::batchWritten);
  const bool started = written && ports.programs.startBatch(*batchFile);
  if (started) reachStopPoint(StopPoint::batchStarted);
  if (!started) putBack(ports, aside);
  return {folders, started};
}

}  // namespace uninstaller
