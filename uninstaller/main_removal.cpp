// The removal pages of the window `main`: the Uninstall button starts the removal's step list,
// whose folder steps run on the worker thread, so the window keeps answering; goodbyePackages
// watches each pack, Timer1 the application files. The pages show the list's progress and tell
// what its records say.
#include <windows.h>

#include <chrono>

#include "core/dialogs/prompts.h"
#include "core/formats/exit_codes.h"
#include "core/formats/numbers.h"
#include "core/services/machine_run_lock.h"
#include "core/services/message_pump.h"
#include "core/services/path.h"
#include "forms/program.h"
#include "uninstaller/main.h"
#include "uninstaller/removal_ending.h"
#include "uninstaller/removal_guard.h"
#include "uninstaller/removal_setup.h"
#include "uninstaller/services.h"
#include "uninstaller/step_report.h"
#include "uninstaller/step_status.h"

namespace uninstaller {
namespace {

constexpr DWORD kGuardPollMs = 10;

// Waits for work off the window's thread, the window answering meanwhile.
template <class Result>
Result waitLettingMessagesRun(std::future<Result>& pending) {
  while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    core::runPendingMessages();
    Sleep(kGuardPollMs);
  }
  return pending.get();
}

}  // namespace

class main::StatusLine final : public RemovalProgress {
 public:
  explicit StatusLine(forms::Label& label) : label_(label) {}
  void status(const std::string& text) override { label_.setCaption(text); }
  void runPendingMessages() override { core::runPendingMessages(); }

 private:
  forms::Label& label_;
};

class main::Pages final : public RemovalFace {
 public:
  explicit Pages(main& window) : window_(window), statusLine_(*window.Label13) {}

  RemovalProgress& progress() override { return statusLine_; }

  void stepStarting(RemovalStep step) override {
    switch (step) {
      case RemovalStep::shortcuts:
        window_.pb->setValue(window_.pb->Value() + 20);
        window_.Label13->setCaption(stepStatus(step));
        core::runPendingMessages();
        break;
      case RemovalStep::pack:
        window_.Label13->setCaption(stepStatus(step));
        break;
      case RemovalStep::msiProducts:
        window_.Label13->setCaption(stepStatus(step));
        core::runPendingMessages();
        break;
      default:
        break;
    }
  }

  // The application-data folders are waited for with the window answering; a pack and the
  // application files are watched by their timers.
  std::optional<bool> runJob(RemovalStep step, RemovalJob job) override {
    window_.worker_.start(std::move(job));
    switch (step) {
      case RemovalStep::pack:
        window_.goodbyePackages->setEnabled(true);
        return std::nullopt;
      case RemovalStep::applicationFiles:
        window_.Timer1->setEnabled(true);
        return std::nullopt;
      default:
        return window_.worker_.waitLettingMessagesRun();
    }
  }

  void stepEnded(const StepRecord& record) override {
    if (record.step == RemovalStep::applicationFiles) {
      if (record.result == StepResult::stopped) {
        forms::MsgBox(kGuardMessage, MB_ICONERROR, {}, &window_);
        forms::End();
        return;
      }
      // The publisher's folder, when it went with the application, is the one the end page names.
      window_.state_.installFolder = record.folder;
      window_.Text1->setText(record.folder->text());
    }
    for (int refusal = 0; refusal < record.outcome.refused; ++refusal)
      forms::MsgBox(kGuardMessage, MB_ICONERROR, {}, &window_);
    if (record.step == RemovalStep::systemEntries) {
      core::runPendingMessages();
      window_.pb->setValue(window_.pb->Value() + 20);
      core::runPendingMessages();
    }
    if (record.step == RemovalStep::msiProducts) core::runPendingMessages();
  }

 private:
  main& window_;
  StatusLine statusLine_;
};

void main::Command1_Click() {
  const std::string caption = Command1->Caption();
  if (caption == "Exit" && mainzone[kEndPage].Visible()) return finishAndExit();
  if (!mainzone[kWelcomePage].Visible()) return;
  if (caption != "Uninstall" && caption != kCloseAndUninstall) return;
  // Before anything is ended or removed: another install or removal running ends this one.
  if (!takeRunLock()) {
    anotherRunActive_ = true;
    core::prompts().messageBox({.text = core::kAnotherRunMessage, .caption = Caption(), .style = MB_ICONEXCLAMATION});
    forms::End();
    return;
  }
  if (caption == kCloseAndUninstall) Command3_Click();
  startRemoval();
}

void main::startGuardBuild() {
  guardBuild_ =
      std::async(std::launch::async,
                 [shared = *state_.sharedDataFolder, entries = machine_.removalFiles.entries(*state_.sharedDataFolder),
                  folder = *state_.appRecordFolder, record = state_.record, installFolder = *state_.installFolder] {
                   return removalGuard(shared, entries, folder, record, installFolder);
                 });
  // A record of a large application lists hundreds of thousands of paths.
  placedRead_ = std::async(std::launch::async, [&files = machine_.files, folder = *state_.appRecordFolder] {
    return readPlacedList(files, folder);
  });
}

// Its hundreds of folder look-ups would stop the window for seconds.
const core::FolderGuard& main::guard() {
  if (guard_) return *guard_;
  if (!guardBuild_.valid()) startGuardBuild();
  guard_.emplace(waitLettingMessagesRun(guardBuild_));
  return *guard_;
}

const std::shared_ptr<const core::PlacedList>& main::placed() {
  if (placed_) return *placed_;
  if (!placedRead_.valid()) startGuardBuild();
  placed_.emplace(waitLettingMessagesRun(placedRead_));
  return *placed_;
}

const std::vector<StepRecord>& main::removalRecords() const {
  static const std::vector<StepRecord> kNone;
  return removal_ ? removal_->records() : kNone;
}

void main::startRemoval() {
  removeCloseCommand();
  switchPage(kProgressPage, kWelcomePage);
  Command2->setVisible(false);
  Command1->setVisible(false);
  Timer2->setEnabled(false);
  Label13->setCaption(uninstallingStatus(state_.record.appName));
  pb->setValue(0);
  core::runPendingMessages();
  Label13->setCaption(stepStatus(RemovalStep::registrySettings));
  core::runPendingMessages();

  RemovalContext context = removalContextFor(state_, guard(), placed());
  pages_ = std::make_unique<Pages>(*this);
  // The packs as the packs-to-remove window left their removal flags.
  removal_ = std::make_unique<RemovalRun>(removalPlanFor(state_, settingsRemovalChoice(), std::move(context),
                                                         machine_.files, [this] { return state_.packs.records; }),
                                          machine_);
  removal_->advance(*pages_);
}

void main::delete_packages() { removal_->advance(*pages_); }

void main::goodbyePackages_Timer() {
  if (worker_.running()) return;
  goodbyePackages->setEnabled(false);
  removal_->jobEnded(*pages_, worker_.finish());
  delete_packages();
}

int main::exitCode() const {
  namespace codes = core::exit_codes;
  if (anotherRunActive_) return codes::kAnotherRunActive;
  if (!removal_) return codes::kNothingDone;
  return removal_->ending().exitCode();
}

void main::tellRun(core::RunReport& report) const {
  using core::ReportedStep;
  if (!startRefusal_.empty()) {
    report.add(ReportedStep::failed, startRefusal_);
  } else if (anotherRunActive_) {
    report.add(ReportedStep::failed, core::kAnotherRunMessage);
  } else if (!removal_) {
    report.add(ReportedStep::failed, "the window was closed before Uninstall was pressed: nothing was removed");
  }
  for (const StepRecord& record : removalRecords()) reportStep(record, report);
  report.add(ReportedStep::ended, endedText(exitCode()));
}

void main::Timer1_Timer() {
  if (worker_.running()) {
    if (const std::string status = worker_.status(); !status.empty()) Label13->setCaption(status);
    return;
  }
  // Stopped first: the messages below run a modal loop in which the timer would tick again.
  Timer1->setEnabled(false);
  removal_->jobEnded(*pages_, worker_.finish());
  if (removal_->stopped()) return;
  removal_->advance(*pages_);
  if (core::numericValue(state_.record.cleanItAll) == 1.0) {
    pb->setValue(100);
    core::runPendingMessages();
    Timer3->setEnabled(true);
    Label13->setCaption("");
  } else {
    if (const std::string status = worker_.status(); !status.empty()) Label13->setCaption(status);
    Timer3->setEnabled(true);
  }
}

void main::finishAndExit() {
  removal_->cleanUp(*pages_);
  core::runPendingMessages();
  Unload();
}

}  // namespace uninstaller
