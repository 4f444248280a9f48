// install.exe: the wizard window on the package the program was unpacked with; with /quiet the same
// window's road runs without any window, answered by the command line, and with /passive that road
// shows the install's progress page only. /report keeps the steps of any run.
#include <windows.h>

#include <memory>

#include "core/dialogs/prompts.h"
#include "core/dialogs/reported_prompts.h"
#include "core/dialogs/unattended_prompts.h"
#include "core/services/full_path.h"
#include "core/services/machine_run_lock.h"
#include "core/services/run_report_file.h"
#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "installer/install_switches.h"
#include "installer/installer_start.h"
#include "installer/main.h"
#include "installer/protection_system.h"
#include "installer/quiet_install.h"
#include "installer/windows_machine.h"
#include "installer/wizard_engine.h"

namespace {

namespace codes = core::exit_codes;

// Refused switches are told before anything else happens: in the report, and in a box of a run
// with pages.
int refuseSwitches(const installer::SwitchesRead& read, core::RunReport& report) {
  std::string told;
  for (const installer::RefusedSwitch& refused : read.refused) {
    report.add(core::ReportedStep::refused, installer::refusedSwitchText(refused));
    told += "\r\n" + installer::refusedSwitchText(refused);
  }
  if (!read.switches.unattended())
    forms::MsgBox("The installer does not take these switches:" + told, MB_ICONSTOP | MB_OK);
  return codes::kSwitchRefused;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  using namespace installer;
  const SwitchesRead read = readInstallSwitches(commandTail(GetCommandLineA()));
  const bool unattended = read.switches.unattended();
  // The report is made first: a run that cannot keep the report it was asked for does not start.
  std::unique_ptr<core::RunReport> report = std::make_unique<core::NoRunReport>();
  if (read.switches.reportFile) {
    const auto reportPath = core::fullPathOf(*read.switches.reportFile);
    report = reportPath ? core::RunReportFile::create(*reportPath) : nullptr;
    if (!report) return codes::kSwitchRefused;
  }
  const auto ended = [&](int code) {
    report->add(core::ReportedStep::ended, std::to_string(code) + " " + exitMeaning(code));
    return code;
  };
  InstallSession session(*report);
  // Before the prompts report boxes: the refusal's box repeats the lines already reported.
  if (!read.refused.empty()) return ended(refuseSwitches(read, *report));
  // A run without a person has its questions answered with their safe button and reported, never
  // shown; a run with pages shows them and reports what they said.
  core::UnattendedPrompts unattendedPrompts(
      [&report](const std::string& line) { report->add(core::ReportedStep::failed, line); });
  core::ReportedPrompts shownPrompts(
      core::prompts(), [&report](const std::string& line) { report->add(core::ReportedStep::failed, line); });
  core::setPrompts(unattended ? static_cast<core::Prompts*>(&unattendedPrompts) : &shownPrompts);
  // A run that starts while another installs or removes ends at once. A run without a person takes
  // the lock for its whole run, so of two started together one goes ahead; a run with pages takes it only as
  // it starts to install, so a welcome page left open holds up nobody. Released after the window
  // has gone: its end still writes.
  core::MachineRunLock runLock;
  if (unattended ? !runLock.take() : core::MachineRunLock::heldElsewhere()) {
    core::prompts().messageBox(
        {.text = core::kAnotherRunMessage, .caption = kInstallerTitle, .style = MB_ICONEXCLAMATION});
    return ended(codes::kAnotherRunActive);
  }

  // A program whose own folder Windows does not tell has no package to read.
  const std::optional<core::Path> packageRoot = programFolder();
  if (!packageRoot) return ended(codes::kPackageRefused);
  WindowsMachine machine;
  core::WindowsFileSystem files;
  installer::main window(*packageRoot, {machine, files, machine, machine, machine}, &session);
  window.setEngine(makeInstallEngine(window, machine, files));
  window.takeRunLock = [&runLock] { return runLock.take(); };
  // Every run ends with what its steps did, whichever face ran it: an installer that ends without
  // installing, seen or not, says so by its code, and an install that left something undone by its
  // own. What a completed install placed goes to the report as it ends.
  const auto reportedEnd = [&] {
    const RunEnding ending = window.ending();
    if (session.facts().installComplete) window.reportInstalled(*report);
    if (!ending.leftLine.empty()) report->add(core::ReportedStep::left, ending.leftLine);
    report->add(core::ReportedStep::ended, ending.endedLine);
    return ending.exitCode;
  };
  // A run refused for its names, its integrity or the system ends before any window of its own
  // exists; where the package places things is judged with the page's content.
  if (!window.passesStartupChecks()) return reportedEnd();
  if (unattended) {
    // A passive run's window is made unseen and shows once the install starts, on its progress.
    session.runUnattended(read.switches);
    if (read.switches.passive)
      window.load();
    else
      window.loadWithoutWindows();
    // An install that waits on a timer (the MSI packages' logs) goes on in the message loop, which
    // its end ends.
    if (!forms::programEnded()) forms::runMessageLoop();
    return reportedEnd();
  }
  // A run that waits on its welcome page shows the window's frame at once and fills the page in
  // behind it; an instant install or an update installs while the window loads, unseen, and
  // may end there.
  if (!window.waitsOnTheWelcomePage()) {
    window.load();
    if (forms::programEnded()) return reportedEnd();
  }
  window.Show();
  forms::runMessageLoop();
  return reportedEnd();
}
