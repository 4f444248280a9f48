// The removal pages of the window `main`: the Uninstall button, the settings, shortcuts and
// system entries it removes, and the application files after the packs. Folders go on the
// worker thread, so the window keeps answering; Timer1 watches for the end of the files.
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
#include "uninstaller/removal_guard.h"
#include "uninstaller/removal_setup.h"
#include "uninstaller/services.h"

namespace uninstaller {
namespace {

constexpr DWORD kGuardPollMs = 10;
constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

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

RemovalContext main::removalContext() { return removalContextFor(state_, guard(), placed()); }

void main::account(const RemovalOutcome& outcome, bool jobEnded) {
  state_.leftOver = state_.leftOver || outcome.leftOver || outcome.stays.keepsRecord() || !jobEnded;
  state_.stays += outcome.stays;
  refusals_ += outcome.refused;
  for (int refusal = 0; refusal < outcome.refused; ++refusal) forms::MsgBox(kGuardMessage, MB_ICONERROR, {}, this);
}

void main::startRemoval() {
  removalStarted_ = true;
  removeCloseCommand();
  switchPage(kProgressPage, kWelcomePage);
  Command2->setVisible(false);
  Command1->setVisible(false);
  Timer2->setEnabled(false);
  Label13->setCaption("Currently uninstalling " + state_.record.appName + "...");
  pb->setValue(0);
  core::runPendingMessages();
  Label13->setCaption("Removing registry and/or appdata settings...");
  core::runPendingMessages();

  const RemovalContext context = removalContext();
  StatusLine statusLine(*Label13);
  const SettingsRemovalChoice choice = settingsRemovalChoice();
  account(removeRegistrySettings(choice, context, portsFor(statusLine)), true);
  if (choice == SettingsRemovalChoice::AllSettings) {
    RemovalOutcome settings;
    worker_.start(
        [&](RemovalProgress& progress) { settings = removeAppDataSettings(choice, context, portsFor(progress)); });
    const bool ended = worker_.waitLettingMessagesRun();
    account(settings, ended);
  }
  pb->setValue(pb->Value() + 20);
  Label13->setCaption("Removing shortcuts...");
  core::runPendingMessages();
  account(removeShortcuts(context, portsFor(statusLine)), true);
  account(removeSystemEntries(context, portsFor(statusLine)), true);
  core::runPendingMessages();
  pb->setValue(pb->Value() + 20);
  core::runPendingMessages();
  state_.packIndex = 0;
  delete_packages();
}

void main::app_remover() {
  Label13->setCaption("Removing application files...");
  core::runPendingMessages();
  remove_msi();
  core::runPendingMessages();
  worker_.start([this, context = removalContext()](RemovalProgress& progress) {
    filesResult_ = removeApplicationFiles(context, portsFor(progress));
  });
  Timer1->setEnabled(true);
}

int main::exitCode() const {
  namespace codes = core::exit_codes;
  if (anotherRunActive_) return codes::kAnotherRunActive;
  if (!removalStarted_) return codes::kNothingDone;
  if (installFolderRefused_) return codes::kStepFailed;
  // As the quiet removal ends: what stays, a refusal or an entry that stayed is told on the end page.
  const bool somethingStays = state_.keepsRecord() || !state_.stays.empty() || refusals_ > 0;
  return somethingStays ? codes::kRemovedButSomethingStays : codes::kDone;
}

void main::Timer1_Timer() {
  if (worker_.running()) {
    if (const std::string status = worker_.status(); !status.empty()) Label13->setCaption(status);
    return;
  }
  // Stopped first: the messages below run a modal loop in which the timer would tick again.
  Timer1->setEnabled(false);
  const bool ended = worker_.finish();
  // A job that stopped on an exception removed what it did from the folder it was given.
  const ApplicationFilesResult result = filesResult_.value_or(ApplicationFilesResult{false, *state_.installFolder, {}});
  if (result.refused) {
    installFolderRefused_ = true;
    forms::MsgBox(kGuardMessage, MB_ICONERROR, {}, this);
    forms::End();
    return;
  }
  state_.installFolder = result.installFolder;
  Text1->setText(result.installFolder.text());
  account(result.outcome, ended);
  if (!state_.leftOver) {
    StatusLine statusLine(*Label13);
    if (const auto kept = removeUninstallEntry(removalContext(), portsFor(statusLine))) state_.entryKept = kept->reason;
  }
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

}  // namespace uninstaller
