// The running-process check of the window `main`: while the welcome page is shown, whether the
// application's main executable runs, and the button that ends it before the removal.
#include "core/services/message_pump.h"
#include "uninstaller/main.h"
#include "uninstaller/process_list.h"

namespace uninstaller {
namespace {

constexpr int kCheckInterval = 4000;

}  // namespace

void main::GetProcesses() {
  processes->Clear();
  List1->Clear();
  for (const RunningProcess& process : snapshotProcesses()) {
    processes->AddItem(process.name);
    List1->AddItem(std::to_string(process.id));
  }
}

void main::Timer2_Timer() {
  Timer2->setInterval(kCheckInterval);
  GetProcesses();
  const std::string wanted = state_.record.mainExecutable;
  std::vector<RunningProcess> listed;
  for (int item = 0; item < processes->ListCount(); ++item) {
    listed.push_back({processes->List(item), std::stoul(List1->List(item)), {}});
  }
  const auto found = runningApplication(listed, wanted);
  if (!found) {
    Label17->setCaption("");
    Command1->setCaption("Uninstall");
    Command1->setEnabled(true);
    return;
  }
  Label17->setVisible(true);
  Label17->setCaption(runningWarning(state_.record.appName));
  Command1->setCaption(kCloseAndUninstall);
  state_.runningProcessId = found->id;
}

// The process flagged up to four seconds ago may have ended and its identifier been reused:
// the process to end is looked up again, by name and by the executable's path.
void main::Command3_Click() {
  const auto process = applicationToEnd(snapshotProcesses(), state_.record.mainExecutable, *state_.installFolder);
  if (process) endProcess(process->id);
  core::runPendingMessages();
}

}  // namespace uninstaller
