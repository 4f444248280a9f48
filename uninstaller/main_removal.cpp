// The removal pages of the window `main`: the Uninstall button, the settings, shortcuts and
// system entries it removes at once, and the application files after the packs.
#include <windows.h>

#include "core/formats/numbers.h"
#include "core/services/message_pump.h"
#include "core/services/special_folder.h"
#include "forms/program.h"
#include "uninstaller/main.h"
#include "uninstaller/services.h"
#include "uninstaller/system_guard.h"

namespace uninstaller {
namespace {

constexpr int kCommonAppData = 35;
constexpr int kLocalAppData = 28;
constexpr int kRoamingAppData = 26;
constexpr char kGuardMessage[] =
    "This uninstaller is damaged and it was stopped to prevent damages to the system. The configuration files were "
    "changed or hacked. Be sure you downloaded the installer from trusted sources.";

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
  if (caption == kCloseAndUninstall) Command3_Click();
  if (caption == "Uninstall" || caption == kCloseAndUninstall) startRemoval();
}

RemovalContext main::removalContext(const DeletionGuard& guard) {
  return {state_.appRecordFolder,
          state_.record,
          state_.installFolder,
          {core::GetSpecialFolder(kCommonAppData), core::GetSpecialFolder(kLocalAppData),
           core::GetSpecialFolder(kRoamingAppData)},
          WindowsVersionName(),
          guard};
}

void main::startRemoval() {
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

  const DeletionGuard guard = systemDeletionGuard(state_.sharedDataFolder);
  const RemovalContext context = removalContext(guard);
  SystemRegistry registry;
  StatusLine statusLine(*Label13);
  const RemovalPorts ports{*files_, registry, *taskbarPins_, statusLine};
  removeSettings(settingsRemovalChoice(), context, ports);
  pb->setValue(pb->Value() + 20);
  Label13->setCaption("Removing shortcuts...");
  core::runPendingMessages();
  removeShortcuts(context, ports);
  removeSystemEntries(context, ports);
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
  const DeletionGuard guard = systemDeletionGuard(state_.sharedDataFolder);
  SystemRegistry registry;
  StatusLine statusLine(*Label13);
  const ApplicationFilesResult result =
      removeApplicationFiles(removalContext(guard), {*files_, registry, *taskbarPins_, statusLine});
  if (result.refused) {
    forms::MsgBox(kGuardMessage, MB_ICONERROR, {}, this);
    forms::End();
    return;
  }
  state_.installFolder = result.installFolder;
  Text1->setText(result.installFolder);
  if (core::numericValue(state_.record.cleanItAll) == 1.0) {
    pb->setValue(100);
    core::runPendingMessages();
    Label13->setCaption("");
  }
  Timer3->setEnabled(true);
}

}  // namespace uninstaller
