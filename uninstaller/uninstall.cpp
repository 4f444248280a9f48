// uninstall.exe: removes the application named on its command line ("-" and the name), with its
// pages, without a window (/quiet) or showing only its progress (/passive); any of them reports.
#include <windows.h>

#include <memory>
#include <optional>

#include "core/dialogs/prompts.h"
#include "core/formats/exit_codes.h"
#include "core/services/machine_run_lock.h"
#include "core/services/run_report.h"
#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "forms/start_over.h"
#include "uninstaller/command_line.h"
#include "uninstaller/main.h"
#include "uninstaller/removal_ending.h"
#include "uninstaller/quiet_removal.h"
#include "uninstaller/removal_ports_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  forms::setAppTitle("uninstall");
  core::WindowsFileSystem files;
  uninstaller::DiskFiles removalFiles;
  uninstaller::SystemRegistry registry;
  uninstaller::ShellTaskbarPins taskbarPins;
  uninstaller::SystemPrograms programs;
  const uninstaller::Machine machine{files, removalFiles, registry, taskbarPins, programs};
  const uninstaller::UninstallCommand command = uninstaller::parseUninstallCommand(GetCommandLineA());
  // A tool's run, refused or without a person, makes no window but the passive run's progress.
  if (!command.refusal.empty() || command.quiet || command.passive)
    return uninstaller::runWithoutPerson(command, machine);
  // A run with pages that cannot make its window tries again in a new process, and never ends as
  // if it had removed anything.
  if (const std::optional<int> exitCode = forms::startedOverForWindows(core::exit_codes::kNothingDone))
    return *exitCode;
  // Made before anything shows: a report file that cannot be made ends the run as it would one
  // without a person.
  const std::unique_ptr<core::RunReport> report = uninstaller::openRunReport(command.reportFile);
  if (!report) return core::exit_codes::kSwitchRefused;
  // A run that starts while another installs or removes ends at once; one that starts first takes
  // the lock only as its removal starts, so a welcome page left open holds up nobody.
  if (core::MachineRunLock::heldElsewhere()) {
    core::prompts().messageBox(
        {.text = core::kAnotherRunMessage, .caption = "Velmora Uninstaller", .style = MB_ICONEXCLAMATION});
    report->add(core::ReportedStep::failed, core::kAnotherRunMessage);
    report->add(core::ReportedStep::ended, uninstaller::endedText(core::exit_codes::kAnotherRunActive));
    return core::exit_codes::kAnotherRunActive;
  }
  core::MachineRunLock runLock;  // released after the window has gone, whose end still removes
  uninstaller::main window(command.argument, machine);
  window.takeRunLock = [&runLock] { return runLock.take(); };
  if (window.openRecord()) window.Show();
  (void)forms::runMessageLoop();  // the loop's own code says nothing of what was removed
  window.tellRun(*report);
  return window.exitCode();
}
