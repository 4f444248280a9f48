/*
 * Runs the removal as a stage machine. advance calls runStage until a step is handed off as a job,
 * a step stops the run, or only the final clean-up remains. runHere runs a step on the caller's
 * thread; runAsJob hands a folder step to the face, and jobEnded finishes it, either at once or
 * when the face calls back. end judges and stores each StepRecord, and ending(), derived from the
 * stored records, decides whether the uninstall entry and the record go. The caller's order is
 * advance, jobEnded for each job handed off, then cleanUp.
 */
#include "uninstaller/removal_list.h"

#include <algorithm>
#include <utility>

#include "core/formats/package_lists.h"
#include "core/formats/record_files.h"
#include "core/services/file_names.h"
#include "uninstaller/stop_points.h"

namespace uninstaller {

RemovalRun::RemovalRun(RemovalPlan plan, Machine machine) : plan_(std::move(plan)), machine_(machine) {}

RemovalRun::~RemovalRun() = default;

void RemovalRun::advance(RemovalFace& face) {
  // On the first advance only, the leftovers of earlier stopped removals are finished, with a
  // context that does not keep the record. The flag is set first, so later calls after each job
  // skip this.
  if (!leftoversFinished_ && plan_.finalCleanup) {
    leftoversFinished_ = true;
    finishStoppedRemovals(plan_.finalCleanup(false),
                          {machine_.files, machine_.removalFiles, machine_.registry, machine_.programs});
  }
  while (!running_ && !stopped_ && stage_ != Stage::finalCleanup && stage_ != Stage::ended) runStage(face);
}

void RemovalRun::jobEnded(RemovalFace& face, bool ended) {
  // A call with no job running does nothing, so a second report of the same job cannot end a step
  // twice.
  if (!running_) return;
  StepRecord record = std::move(*running_);
  // Cleared before end runs, so waitingForJob is already false when the face learns the step
  // ended.
  running_.reset();
  if (!ended) {
    // What it removed before the error is gone; what it did not stays removable by a second run.
    record.result = StepResult::failed;
    record.why = "it stopped on an error";
    // leftOver makes ending().placedLeft true, so the uninstall entry and the record stay for a
    // second run.
    record.outcome.leftOver = true;
    record.told.push_back(
        {true, "what the " + stepName(record.step) + " step had not removed when it stopped on an error"});
  }
  // The pack stage stays on Stage::packs, so the index moves past the pack just handled. For
  // example, pack 2 ending sets it to 3 for the next search.
  if (record.step == RemovalStep::pack) ++packIndex_;
  end(face, std::move(record));
}

void RemovalRun::cleanUp(RemovalFace& face) {
  // In any other stage this does nothing. After a stop the stage is ended, so no clean-up runs and
  // the record stays.
  if (stage_ == Stage::finalCleanup) runHere(face, RemovalStep::finalCleanup, Stage::ended, &RemovalRun::finalCleanup);
}

// Each stage names the next before its step ends, so a step that stops the removal has the last word.
void RemovalRun::runStage(RemovalFace& face) {
  switch (stage_) {
    case Stage::registrySettings:
      return runHere(face, RemovalStep::registrySettings, Stage::appDataSettings, &RemovalRun::registrySettings);
    case Stage::appDataSettings: {
      // Only AllSettings deletes folders as a job; any other choice records the step as skipped on
      // the caller's thread.
      if (plan_.choice == SettingsRemovalChoice::AllSettings)
        return runAsJob(face, begin(face, RemovalStep::appDataSettings), Stage::shortcuts,
                        [this](StepRecord& job, RemovalProgress& progress) { appDataSettings(job, progress); });
      return runHere(face, RemovalStep::appDataSettings, Stage::shortcuts, &RemovalRun::skipAppDataSettings);
    }
    case Stage::shortcuts:
      return runHere(face, RemovalStep::shortcuts, Stage::systemEntries, &RemovalRun::shortcuts);
    case Stage::systemEntries:
      return runHere(face, RemovalStep::systemEntries, Stage::packs, &RemovalRun::systemEntries);
    case Stage::packs: {
      // Read once, when the packs' turn first comes, and kept for every later pack.
      if (!packs_) packs_ = plan_.packs();
      const auto next = nextPackToRemove(*packs_, packIndex_, plan_.packPresent);
      // With no pack left, the stage moves on without a record, and advance's loop runs
      // msiProducts next.
      if (!next) {
        stage_ = Stage::msiProducts;
        return;
      }
      packIndex_ = *next;
      const core::PackRecord& chosen = (*packs_)[*next];
      StepRecord record = begin(face, RemovalStep::pack, chosen.packageName);
      // Resolved here: the special folders are looked up on the caller's thread.
      const PackFolder folder = plan_.packFolder(chosen);
      record.folder = folder.folder;
      // The pack removal stays on its stage: the next pack is looked for once this one has ended.
      return runAsJob(face, std::move(record), Stage::packs,
                      [this, folder](StepRecord& job, RemovalProgress&) { pack(job, folder); });
    }
    case Stage::msiProducts:
      return runHere(face, RemovalStep::msiProducts, Stage::applicationFiles, &RemovalRun::msiProducts);
    case Stage::applicationFiles: {
      StepRecord record = begin(face, RemovalStep::applicationFiles);
      record.folder = plan_.context.installFolder;
      return runAsJob(face, std::move(record), Stage::uninstallEntry,
                      [this](StepRecord& job, RemovalProgress& progress) { applicationFiles(job, progress); });
    }
    case Stage::uninstallEntry:
      return runHere(face, RemovalStep::uninstallEntry, Stage::finalCleanup, &RemovalRun::uninstallEntry);
    case Stage::finalCleanup:
    case Stage::ended:
      return;
  }
}

// stage_ is set before end, so a step that ends stopped has its stage overwritten with ended.
void RemovalRun::runHere(RemovalFace& face, RemovalStep step, Stage next, Work work) {
  StepRecord record = begin(face, step);
  (this->*work)(record, face.progress());
  stage_ = next;
  end(face, std::move(record));
}

StepRecord RemovalRun::begin(RemovalFace& face, RemovalStep step, std::string subject) {
  face.stepStarting(step);
  StepRecord record;
  record.step = step;
  record.subject = std::move(subject);
  return record;
}

// stage_ is set before the face is called, so the run already stands at the next stage whether the
// job ends at once or later. The record lives on the heap, so the pointer the job writes through
// stays valid until jobEnded moves it out.
void RemovalRun::runAsJob(RemovalFace& face, StepRecord record, Stage next,
                          std::function<void(StepRecord&, RemovalProgress&)> work) {
  stage_ = next;
  running_ = std::make_unique<StepRecord>(std::move(record));
  StepRecord* written = running_.get();
  const std::optional<bool> ended = face.runJob(
      written->step, [written, work = std::move(work)](RemovalProgress& progress) { work(*written, progress); });
  // An empty answer means the face runs the job elsewhere and calls jobEnded itself.
  if (ended) jobEnded(face, *ended);
}

void RemovalRun::end(RemovalFace& face, StepRecord record) {
  const RemovalOutcome& outcome = record.outcome;
  const bool leftSomething = std::any_of(record.told.begin(), record.told.end(), [](const Told& t) { return t.stays; });
  // A step that reports done but left anything refused, staying or told as staying is downgraded.
  // For example, a shortcuts step with one shortcut told as staying ends failed with "something it
  // was to remove stays".
  if (record.result == StepResult::done && (outcome.refused > 0 || !outcome.stays.empty() || leftSomething)) {
    record.result = StepResult::failed;
    record.why = "something it was to remove stays";
  }
  // Only a stopped step ends the whole run; failed and skipped steps let the next stage run.
  if (record.result == StepResult::stopped) {
    stopped_ = true;
    stage_ = Stage::ended;
  }
  records_.push_back(std::move(record));
  face.stepEnded(records_.back());
}

RemovalPorts RemovalRun::ports(RemovalProgress& progress) {
  return {machine_.files, machine_.removalFiles, machine_.registry, machine_.taskbarPins, progress};
}

void RemovalRun::registrySettings(StepRecord& record, RemovalProgress& progress) {
  // With None, nothing is removed and no told line is added.
  if (plan_.choice == SettingsRemovalChoice::None) {
    record.result = StepResult::skipped;
    record.why = "no settings were chosen";
    return;
  }
  record.outcome = removeRegistrySettings(plan_.choice, plan_.context, ports(progress));
  if (plan_.choice == SettingsRemovalChoice::GeneralSettingsOnly)
    record.told.push_back({false, "the general settings the record lists: registry keys and values"});
}

void RemovalRun::skipAppDataSettings(StepRecord& record, RemovalProgress&) {
  record.result = StepResult::skipped;
  record.why = "only all settings remove the application-data folders";
}

void RemovalRun::appDataSettings(StepRecord& record, RemovalProgress& progress) {
  // This runs only for AllSettings, where runStage hands it off as a job.
  record.outcome = removeAppDataSettings(plan_.choice, plan_.context, ports(progress));
  // Told once both settings steps ran: all settings are the registry keys and these folders.
  record.told.push_back({false, "the settings the record lists: registry keys and application-data folders"});
}

void RemovalRun::shortcuts(StepRecord& record, RemovalProgress& progress) {
  const core::SetupRecord& setup = plan_.context.record;
  // What there is to remove, looked for before anything goes; the quick-launch shortcut stays on
  // Windows 7, where its pin is taken back instead.
  std::vector<core::Path> present;
  // Shortcuts are looked for before removal, so told lines cover only those that existed. A
  // removed one is told as gone, one in the failed list is left to what stays, and any other one
  // is told as staying.
  for (const std::optional<core::Path>* path :
       {&setup.desktopShortcutPath, &setup.startMenuShortcutPath, &setup.quickLaunchShortcutPath}) {
    // The name is compared as exact text.
    if (path == &setup.quickLaunchShortcutPath && plan_.context.windowsVersionName == "Windows 7") continue;
    if (*path && machine_.files.fileExists(**path)) present.push_back(**path);
  }
  record.outcome = removeShortcuts(plan_.context, ports(progress));
  const std::vector<std::string>& removed = record.outcome.removed;
  const std::vector<StayingItem>& failed = record.outcome.stays.failed;
  for (const core::Path& shortcut : present) {
    const std::string what = "the shortcut " + shortcut.text();
    if (std::find(removed.begin(), removed.end(), shortcut.text()) != removed.end()) {
      record.told.push_back({false, what});
    } else if (std::none_of(failed.begin(), failed.end(),
                            [&](const StayingItem& item) { return item.path == shortcut; })) {
      // One its deletion failed on is told with the system's reason among what stays.
      record.told.push_back({true, what + " could not be removed"});
    }
  }
}

void RemovalRun::systemEntries(StepRecord& record, RemovalProgress& progress) {
  record.outcome = removeSystemEntries(plan_.context, ports(progress));
  for (const std::string& entry : record.outcome.removed) record.told.push_back({false, entry});
}

void RemovalRun::pack(StepRecord& record, const PackFolder& folder) {
  record.outcome = removePack(folder, plan_.context, machine_.files, machine_.removalFiles);
  // A refused pack and one whose folder stays for a reason are told with the guard and what stays.
  if (record.outcome.refused > 0 || !record.outcome.stays.empty()) return;
  // A pack that was not refused had a folder.
  const std::string what = "the pack " + record.subject + " in " + folder.folder->text();
  // Whether the pack went is judged by its folder's absence after removal, not by the outcome.
  if (machine_.files.folderExists(*folder.folder)) {
    record.told.push_back({true, what + " could not be removed"});
  } else {
    record.told.push_back({false, what});
  }
}

void RemovalRun::msiProducts(StepRecord&, RemovalProgress& progress) {
  const auto file = machine_.files.readFile(plan_.context.appRecordFolder / core::FixedName(core::kMsiList.file)).bytes;
  // With no list file there is nothing to run, and the step stays done.
  if (!file) return;
  for (const std::string& arguments : msiRemovalArguments(*file)) {
    // Waited for only: a product msiexec leaves stays in Windows' own list of programs.
    (void)machine_.programs.runToolAndWait("msiexec.exe", arguments);
    progress.runPendingMessages();
  }
}

void RemovalRun::applicationFiles(StepRecord& record, RemovalProgress& progress) {
  const ApplicationFilesResult result = removeApplicationFiles(plan_.context, ports(progress));
  record.folder = result.installFolder;
  const std::string& folder = result.installFolder.text();
  // A refused install folder stops the run; the outcome is not stored, and end then moves the
  // stage to ended.
  if (result.refused) {
    record.result = StepResult::stopped;
    record.why = "the install folder " + folder + " was refused";
    return;
  }
  record.outcome = result.outcome;
  const RemovalOutcome& outcome = record.outcome;
  // The application's files are told removed only when none of them stays: what stays is told
  // with the outcome.
  if (!machine_.files.folderExists(result.installFolder)) {
    // A folder that is gone is told with its folder. A folder that remains is told only when
    // nothing was left over, nothing keeps the record and nothing waits to be removed by hand.
    record.told.push_back({false, "the application's files and folder " + folder});
  } else if (!outcome.leftOver && !outcome.stays.keepsRecord() && outcome.stays.byHand.empty()) {
    record.told.push_back({false, "the application's files in " + folder});
  }
}

void RemovalRun::uninstallEntry(StepRecord& record, RemovalProgress& progress) {
  // It goes once nothing the removal was asked to delete remains; one that stays keeps the record
  // with it, so a second run finds both.
  const core::Path& recordFolder = plan_.context.appRecordFolder;
  // ending() reads the records stored so far, so anything left by an earlier step keeps the entry.
  if (ending().placedLeft) {
    record.result = StepResult::skipped;
    record.why = "something the removal was asked to delete stays";
    record.told.push_back({true, "the uninstall entry and the record " + recordFolder.text() +
                                     " stay, so the removal can be run again to remove what could not be removed"});
    return;
  }
  const auto entry = uninstallEntryOf(plan_.context.record);
  if (!entry) {
    record.result = StepResult::skipped;
    record.why = "the application's name names no entry";
    return;
  }
  // Marked first: a run stopped once the entry has gone leaves a record the next install or removal
  // can tell for this removal's, and finishes. A record folder that is not there leaves nothing.
  const core::Path mark = recordFolder / core::kRemovalMarkName;
  // The mark is written only into an existing record folder; if writing it fails, the entry is not
  // touched.
  if (machine_.files.folderExists(recordFolder) && !machine_.files.writeFile(mark, "")) {
    record.result = StepResult::failed;
    record.why = "the record could not be marked for its clean-up";
    record.told.push_back({true, "the uninstall entry " + entry->key + " and the record " + recordFolder.text() +
                                     " stay, as the record could not be marked; the removal can be run again"});
    return;
  }
  if (const auto kept = removeUninstallEntry(plan_.context, ports(progress))) {
    (void)machine_.files.deleteFile(mark);
    record.result = StepResult::failed;
    record.why = kept->reason;
    record.told.push_back({true, "the uninstall entry " + entry->key + " could not be removed (" + kept->reason +
                                     "); the record " + recordFolder.text() +
                                     " stays with it, so the removal can be run again"});
  } else {
    // Reached only after the entry has gone.
    reachStopPoint(StopPoint::entryGone);
    record.told.push_back({false, "the uninstall entry " + entry->key});
  }
}

void RemovalRun::finalCleanup(StepRecord& record, RemovalProgress&) {
  // keepRecord comes from the records before this step, including the uninstall entry step's
  // result.
  const bool keepRecord = ending().keepsEntryAndRecord();
  // The clean-up is called even when the record is kept, with a context that says so. Only the
  // record's telling differs after it.
  const FinalCleanupResult cleanup = uninstaller::finalCleanup(
      plan_.finalCleanup(keepRecord), {machine_.files, machine_.removalFiles, machine_.registry, machine_.programs});
  if (keepRecord) {
    record.result = StepResult::skipped;
    record.why = "the record stays for a second run";
    return;
  }
  // When the clean-up could not start, every handed-over folder below is told as staying.
  if (!cleanup.started) {
    record.result = StepResult::failed;
    record.why = "the clean-up could not be started";
  }
  for (const core::Path& folder : cleanup.handedOver) {
    if (cleanup.started) {
      record.told.push_back({false, folder.text() + " (by a clean-up that runs once uninstall.exe has ended)"});
    } else {
      record.told.push_back({true, folder.text() + ": the clean-up that removes it could not be started"});
    }
  }
  const core::Path& recordFolder = plan_.context.appRecordFolder;
  const auto& handedOver = cleanup.handedOver;
  // A record folder that was not handed over is told as kept, though the step's result is
  // unchanged.
  if (std::find(handedOver.begin(), handedOver.end(), recordFolder) == handedOver.end())
    record.told.push_back({true, "the record " + recordFolder.text() + " is kept by the deletion guard"});
}

}  // namespace uninstaller
