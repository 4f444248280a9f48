#include "uninstaller/quiet_removal.h"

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
#include "uninstaller/removal_list.h"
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

// The step list without a person: its folder steps run at once on the program's thread, and each
// step's record is told in the report as it ends.
class QuietRemoval final : public RemovalFace {
 public:
  QuietRemoval(Machine machine, core::RunReport& report, std::vector<StepRecord>* records)
      : machine_(machine), report_(report), records_(records) {}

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
    // The welcome page's preselected settings choice, and its packs as the record offers them.
    WelcomeOptions options = welcomeOptionsFor(state_.firstRegistryKeyLine, state_.firstAppDataLine);
    preselect(options, state_.record.uninstallSettingsOption);
    const SettingsRemovalChoice choice = settingsRemovalChoiceOf(options.okay.shown, options.okay2.shown);
    RemovalRun removal(
        removalPlanFor(state_, choice, removalContextFor(state_, guard, readPlacedList(machine_.files, recordFolder)),
                       machine_.files, [this] { return removablePacks(); }),
        machine_);
    removal.advance(*this);
    if (removal.stopped()) return end(quietExitCode({.stopped = true}));
    removal.cleanUp(*this);
    return end(quietExitCode({.somethingStays = somethingStays_}));
  }

  RemovalProgress& progress() override { return progress_; }
  void stepStarting(RemovalStep) override {}
  // An error ends the run, told as it stopped: what was left stays removable by a second run.
  std::optional<bool> runJob(RemovalStep, RemovalJob job) override {
    job(progress_);
    return true;
  }

  // What a step left, told as the end page tells it, the guard's refusals as its message does;
  // then what the step removed or left of what it was to remove.
  void stepEnded(const StepRecord& record) override {
    if (records_) records_->push_back(record);
    const RemovalOutcome& outcome = record.outcome;
    for (int refusal = 0; refusal < outcome.refused; ++refusal) {
      somethingStays_ = true;
      report_.add(ReportedStep::refused, kGuardMessage);
    }
    for (const std::string& line : outcome.stays.lines()) left(line);
    if (record.result == StepResult::stopped) {
      report_.add(ReportedStep::refused, kGuardMessage);
      report_.add(ReportedStep::failed,
                  record.why + "; nothing more was removed, and the uninstall entry and the record stay");
    }
    for (const Told& told : record.told) {
      if (told.stays) {
        left(told.what);
      } else {
        report_.add(ReportedStep::removed, told.what);
      }
    }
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

  void left(const std::string& what) {
    somethingStays_ = true;
    report_.add(ReportedStep::left, what);
  }

  std::vector<core::PackRecord> removablePacks() {
    const std::string file =
        machine_.files.readFile(*state_.appRecordFolder / core::kChosenPacksName).bytes.value_or("");
    state_.packs = ReadRemovablePacks(
        file, [&](const core::PackRecord& pack) { return packPresent(machine_.files, pack, *state_.installFolder); });
    return state_.packs.records;
  }

  Machine machine_;
  core::RunReport& report_;
  std::vector<StepRecord>* records_;
  UninstallState state_;
  NoProgress progress_;
  bool somethingStays_ = false;
};

}  // namespace

int removeQuietly(const std::string& argument, Machine machine, core::RunReport& report,
                  std::vector<StepRecord>* records) {
  const UnattendedScope unattended(report);
  // No exception may end the run unreported: what was left stays removable by a second run.
  try {
    return QuietRemoval(machine, report, records).run(argument);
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
