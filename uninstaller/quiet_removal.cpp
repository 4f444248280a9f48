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
#include "uninstaller/progress_window.h"
#include "uninstaller/removal_ending.h"
#include "uninstaller/record.h"
#include "uninstaller/record_opening.h"
#include "uninstaller/removal_guard.h"
#include "uninstaller/removal_setup.h"
#include "uninstaller/removal_list.h"
#include "uninstaller/running_process.h"
#include "uninstaller/step_report.h"

namespace uninstaller {
namespace {

namespace codes = core::exit_codes;
using core::ReportedStep;

// Nothing to show and no window's messages to let run: each job runs at once on the program's thread.
class NothingShown final : public RemovalDisplay, private RemovalProgress {
 public:
  void starting(const std::string&) override {}
  RemovalProgress& progress() override { return *this; }
  void stepStarting(RemovalStep) override {}
  void runJob(const RemovalJob& job) override { job(*this); }
  void ended() override {}

 private:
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

// The step list without a person: its folder steps run to their end as the display runs them, and
// each step's record is told in the report as it ends.
class QuietRemoval final : public RemovalFace {
 public:
  QuietRemoval(Machine machine, core::RunReport& report, std::vector<StepRecord>* records, RemovalDisplay& display)
      : machine_(machine), report_(report), records_(records), display_(display) {}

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
    display_.starting(state_.record.appName);
    RemovalRun removal(
        removalPlanFor(state_, choice, removalContextFor(state_, guard, readPlacedList(machine_.files, recordFolder)),
                       machine_.files, [this] { return removablePacks(); }),
        machine_);
    removal.advance(*this);
    if (!removal.stopped()) removal.cleanUp(*this);
    display_.ended();
    return end(removal.ending().exitCode());
  }

  RemovalProgress& progress() override { return display_.progress(); }
  void stepStarting(RemovalStep step) override { display_.stepStarting(step); }
  // An error ends the run, told as it stopped: what was left stays removable by a second run.
  std::optional<bool> runJob(RemovalStep, RemovalJob job) override {
    display_.runJob(job);
    return true;
  }

  // What a step left, told as the end page tells it, the guard's refusals as its message does;
  // then what the step removed or left of what it was to remove.
  void stepEnded(const StepRecord& record) override {
    if (records_) records_->push_back(record);
    reportStep(record, report_);
  }

 private:
  int cannotUninstall(const std::string& argument, const OpenedRecord& opened) {
    report_.add(ReportedStep::failed, cannotUninstallText(argument, state_, opened));
    return end(codes::kNothingDone);
  }

  int end(int exitCode) {
    report_.add(ReportedStep::ended, endedText(exitCode));
    return exitCode;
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
  RemovalDisplay& display_;
  UninstallState state_;
};

}  // namespace

int removeQuietly(const std::string& argument, Machine machine, core::RunReport& report,
                  std::vector<StepRecord>* records, RemovalDisplay* display) {
  const UnattendedScope unattended(report);
  NothingShown nothingShown;
  // No exception may end the run unreported: what was left stays removable by a second run.
  try {
    return QuietRemoval(machine, report, records, display ? *display : nothingShown).run(argument);
  } catch (const std::exception& error) {
    report.add(ReportedStep::failed, std::string("the removal stopped: ") + error.what());
  } catch (...) {
    report.add(ReportedStep::failed, "the removal stopped");
  }
  report.add(ReportedStep::ended, endedText(codes::kStepFailed));
  return codes::kStepFailed;
}

std::unique_ptr<core::RunReport> openRunReport(const std::optional<std::string>& file) {
  if (!file) return std::make_unique<core::NoRunReport>();
  // Read as the command line's own file, against the current folder; a device or a text that is
  // no path is no report file, and the run would otherwise end with nothing written.
  const auto path = core::fullPathOf(*file);
  if (!path) return nullptr;
  return core::RunReportFile::create(*path);
}

int runWithoutPerson(const UninstallCommand& command, Machine machine) {
  const std::unique_ptr<core::RunReport> report = openRunReport(command.reportFile);
  if (!report) return codes::kSwitchRefused;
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
  if (!command.passive) return removeQuietly(command.argument, machine, *report);
  progressWindow window;
  return removeQuietly(command.argument, machine, *report, nullptr, &window);
}

}  // namespace uninstaller
