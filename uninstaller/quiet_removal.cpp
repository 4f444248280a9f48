#include "uninstaller/quiet_removal.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/dialogs/prompts.h"
#include "core/dialogs/unattended_prompts.h"
#include "core/formats/exit_codes.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/full_path.h"
#include "core/services/machine_run_lock.h"
#include "core/services/path.h"
#include "core/services/run_report_file.h"
#include "uninstaller/process_list.h"
#include "uninstaller/quiet_outcome.h"
#include "uninstaller/record.h"
#include "uninstaller/record_opening.h"
#include "uninstaller/removal_guard.h"
#include "uninstaller/removal_setup.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/running_process.h"

namespace uninstaller {
namespace {

namespace codes = core::exit_codes;
using core::ReportedStep;

constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

// Nothing to show and no window's messages to let run.
class NoProgress final : public RemovalProgress {
 public:
  void status(const std::string&) override {}
  void runPendingMessages() override {}
};

// The prompt layer answers for the run while it lasts; what a box would have said is reported.
class UnattendedScope {
 public:
  explicit UnattendedScope(core::RunReport& report)
      : previous_(core::prompts()),
        prompts_([&report](const std::string& line) { report.add(ReportedStep::failed, line); }) {
    core::setPrompts(&prompts_);
  }
  ~UnattendedScope() { core::setPrompts(&previous_); }
  UnattendedScope(const UnattendedScope&) = delete;
  UnattendedScope& operator=(const UnattendedScope&) = delete;

 private:
  core::Prompts& previous_;
  core::UnattendedPrompts prompts_;
};

class QuietRemoval {
 public:
  QuietRemoval(Machine machine, core::RunReport& report) : machine_(machine), report_(report) {}

  int run(const std::string& argument) {
    const OpenedRecord opened = openUninstallRecord(argument, machine_.files, state_);
    if (opened.result != RecordOpening::opened) return cannotUninstall(argument, opened);
    const core::Path& installFolder = *state_.installFolder;
    const auto running = blockingApplication(snapshotProcesses(), state_.record.mainExecutable, installFolder);
    if (running) {
      report_.add(ReportedStep::failed, state_.record.mainExecutable + " (process " + std::to_string(running->id) +
                                            ") is running: close " + state_.record.appName +
                                            " and run the removal again; nothing was removed");
      return end(codes::kBlockedByProgram);
    }
    const core::Path& sharedDataFolder = *state_.sharedDataFolder;
    const core::Path& recordFolder = *state_.appRecordFolder;
    const core::FolderGuard guard = removalGuard(sharedDataFolder, machine_.removalFiles.entries(sharedDataFolder),
                                                 recordFolder, state_.record, installFolder);
    const RemovalContext context = removalContextFor(state_, guard, readPlacedList(machine_.files, recordFolder));
    if (!removeApplication(context)) return end(quietExitCode({.stopped = true}));
    removeEntryAndRecord(context, guard);
    return end(quietExitCode({.somethingStays = somethingStays_}));
  }

 private:
  int cannotUninstall(const std::string& argument, const OpenedRecord& opened) {
    const std::string name = argument.empty() ? std::string("No application") : state_.argumentAppName;
    const std::string reason =
        opened.result == RecordOpening::noArgument ? "the command line names none after \"-\"" : opened.reason;
    report_.add(ReportedStep::failed, name + " cannot be uninstalled: " + reason + ". Nothing was removed." +
                                          (opened.advice.empty() ? "" : " " + opened.advice));
    return end(codes::kNothingDone);
  }

  int end(int exitCode) {
    report_.add(ReportedStep::ended, endedText(exitCode));
    return exitCode;
  }

  RemovalPorts ports() {
    return {machine_.files, machine_.removalFiles, machine_.registry, machine_.taskbarPins, progress_};
  }

  void left(const std::string& what) {
    somethingStays_ = true;
    report_.add(ReportedStep::left, what);
  }

  // What a step left, told as the end page tells it; the guard's refusals as its message does.
  void account(const RemovalOutcome& outcome) {
    state_.leftOver = state_.leftOver || outcome.leftOver || outcome.stays.keepsRecord();
    state_.stays += outcome.stays;
    for (int refusal = 0; refusal < outcome.refused; ++refusal) {
      somethingStays_ = true;
      report_.add(ReportedStep::refused, kGuardMessage);
    }
    for (const std::string& line : outcome.stays.lines()) left(line);
  }

  void removePath(const core::Path& path, const std::string& what) {
    if (machine_.removalFiles.exists(path)) {
      left(what + " " + path.text() + " could not be removed");
    } else {
      report_.add(ReportedStep::removed, what + " " + path.text());
    }
  }

  // The window's steps in its order; false when the guard stopped the removal at the install folder.
  bool removeApplication(const RemovalContext& context) {
    WelcomeOptions options = welcomeOptionsFor(state_.firstRegistryKeyLine, state_.firstAppDataLine);
    preselect(options, state_.record.uninstallSettingsOption);
    const SettingsRemovalChoice choice = settingsRemovalChoiceOf(options.okay.shown, options.okay2.shown);
    account(removeRegistrySettings(choice, context, ports()));
    account(removeAppDataSettings(choice, context, ports()));
    if (choice != SettingsRemovalChoice::None)
      report_.add(ReportedStep::removed,
                  choice == SettingsRemovalChoice::AllSettings
                      ? "the settings the record lists: registry keys and application-data folders"
                      : "the general settings the record lists: registry keys and values");
    removeShortcutsTold(context);
    removeSystemEntriesTold(context);
    removePacks(context);
    removeMsiProducts(machine_.files, machine_.programs, context.appRecordFolder, [] {});
    const ApplicationFilesResult files = removeApplicationFiles(context, ports());
    const std::string& folder = files.installFolder.text();
    if (files.refused) {
      report_.add(ReportedStep::refused, kGuardMessage);
      report_.add(ReportedStep::failed, "the install folder " + folder +
                                            " was refused; nothing more was removed, and the uninstall entry and "
                                            "the record stay");
      return false;
    }
    state_.installFolder = files.installFolder;
    account(files.outcome);
    // Told from what the step recorded: the lines above name each thing that stays, and the
    // application's files are told removed only when none of them stays.
    if (!machine_.files.folderExists(files.installFolder)) {
      report_.add(ReportedStep::removed, "the application's files and folder " + folder);
    } else if (!files.outcome.leftOver && !files.outcome.stays.keepsRecord() && files.outcome.stays.byHand.empty()) {
      report_.add(ReportedStep::removed, "the application's files in " + folder);
    }
    return true;
  }

  void removeShortcutsTold(const RemovalContext& context) {
    // The quick-launch shortcut stays on Windows 7, where its pin is taken back instead.
    std::vector<core::Path> shortcuts;
    for (const std::optional<core::Path>* path :
         {&state_.record.desktopShortcutPath, &state_.record.startMenuShortcutPath,
          &state_.record.quickLaunchShortcutPath}) {
      if (path == &state_.record.quickLaunchShortcutPath && context.windowsVersionName == "Windows 7") continue;
      if (*path && machine_.files.fileExists(**path)) shortcuts.push_back(**path);
    }
    account(removeShortcuts(context, ports()));
    for (const core::Path& shortcut : shortcuts) removePath(shortcut, "the shortcut");
  }

  // Those there before are told removed unless they stay, which account tells.
  void removeSystemEntriesTold(const RemovalContext& context) {
    std::vector<RegistryEntry> present;
    for (const RegistryEntry& entry : systemEntriesOf(state_.record))
      if (entryPresent(entry, machine_.registry)) present.push_back(entry);
    const RemovalOutcome outcome = removeSystemEntries(context, ports());
    account(outcome);
    const auto& kept = outcome.stays.registryEntries;
    for (const RegistryEntry& entry : present) {
      const auto stays = [&](const KeptRegistryEntry& k) { return k.entry == entryText(entry); };
      if (std::none_of(kept.begin(), kept.end(), stays)) report_.add(ReportedStep::removed, entryText(entry));
    }
  }

  void removePacks(const RemovalContext& context) {
    const std::string file =
        machine_.files.readFile(context.appRecordFolder / core::kChosenPacksName).bytes.value_or("");
    const auto present = [&](const core::PackRecord& pack) {
      return packPresent(machine_.files, pack, context.installFolder);
    };
    state_.packs = ReadRemovablePacks(file, present);
    for (auto next = nextPackToRemove(state_.packs.records, 0, present); next;
         next = nextPackToRemove(state_.packs.records, *next + 1, present)) {
      const core::PackRecord& pack = state_.packs.records[*next];
      const PackFolder folder = packFolderOf(pack, context.installFolder);
      const RemovalOutcome outcome = removePack(folder, context, machine_.files, machine_.removalFiles);
      account(outcome);
      // A refused pack and one whose folder stays for a reason are told above.
      if (outcome.refused > 0 || !outcome.stays.empty()) continue;
      // A pack that was removed had a folder: one without is refused above.
      const std::string& located = folder.folder->text();
      if (machine_.files.folderExists(*folder.folder)) {
        left("the pack " + pack.packageName + " in " + located + " could not be removed");
      } else {
        report_.add(ReportedStep::removed, "the pack " + pack.packageName + " in " + located);
      }
    }
  }

  // The uninstall entry goes once nothing the removal was asked to delete remains; one that stays
  // keeps the record with it, so a second run finds both.
  void removeEntryAndRecord(const RemovalContext& context, const core::FolderGuard& guard) {
    const auto entry = uninstallEntryOf(state_.record);
    if (!state_.leftOver && entry) {
      if (const auto kept = removeUninstallEntry(context, ports())) {
        state_.entryKept = kept->reason;
        left("the uninstall entry " + entry->key + " could not be removed (" + kept->reason + "); the record " +
             context.appRecordFolder.text() + " stays with it, so the removal can be run again");
      } else {
        report_.add(ReportedStep::removed, "the uninstall entry " + entry->key);
      }
    } else if (state_.leftOver) {
      left("the uninstall entry and the record " + context.appRecordFolder.text() +
           " stay, so the removal can be run again to remove what could not be removed");
    }
    const FinalCleanupResult cleanup =
        finalCleanup(finalCleanupContextFor(state_, guard),
                     {machine_.files, machine_.removalFiles, machine_.registry, machine_.programs});
    if (state_.keepsRecord()) return;
    for (const core::Path& folder : cleanup.handedOver) {
      if (cleanup.started) {
        report_.add(ReportedStep::removed, folder.text() + " (by a clean-up that runs once uninstall.exe has ended)");
      } else {
        left(folder.text() + ": the clean-up that removes it could not be started");
      }
    }
    const core::Path& record = context.appRecordFolder;
    const bool recordHandedOver =
        std::find(cleanup.handedOver.begin(), cleanup.handedOver.end(), record) != cleanup.handedOver.end();
    if (!recordHandedOver) left("the record " + record.text() + " is kept by the deletion guard");
  }

  Machine machine_;
  core::RunReport& report_;
  UninstallState state_;
  NoProgress progress_;
  bool somethingStays_ = false;
};

}  // namespace

int removeQuietly(const std::string& argument, Machine machine, core::RunReport& report) {
  const UnattendedScope unattended(report);
  // No exception may end the run unreported: what was left stays removable by a second run.
  try {
    return QuietRemoval(machine, report).run(argument);
  } catch (const std::exception& error) {
    report.add(ReportedStep::failed, std::string("the removal stopped: ") + error.what());
  } catch (...) {
    report.add(ReportedStep::failed, "the removal stopped");
  }
  report.add(ReportedStep::ended, endedText(codes::kStepFailed));
  return codes::kStepFailed;
}

int runWithoutPerson(const UninstallCommand& command, Machine machine) {
  std::unique_ptr<core::RunReport> report = std::make_unique<core::NoRunReport>();
  if (command.reportFile) {
    // Read as the command line's own file, against the current folder; a device or a text that
    // is no path is no report file, and the run would otherwise end with nothing written.
    const auto file = core::fullPathOf(*command.reportFile);
    if (file) report = core::RunReportFile::create(*file);
    if (!file || !report) return codes::kSwitchRefused;
  }
  if (!command.refusal.empty()) {
    report->add(ReportedStep::refused, command.refusal);
    report->add(ReportedStep::ended, endedText(codes::kSwitchRefused));
    return codes::kSwitchRefused;
  }
  // Held to the end of the run; taken before the record is read, so a run beside this one finds
  // what this one leaves.
  core::MachineRunLock runLock;
  if (!runLock.take()) {
    report->add(ReportedStep::failed, core::kAnotherRunMessage);
    report->add(ReportedStep::ended, endedText(codes::kAnotherRunActive));
    return codes::kAnotherRunActive;
  }
  return removeQuietly(command.argument, machine, *report);
}

}  // namespace uninstaller
