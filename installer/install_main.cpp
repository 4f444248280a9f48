// install.exe: the wizard window on the package the program was unpacked with.
#include <windows.h>

#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "installer/installer_start.h"
#include "installer/main.h"
#include "installer/protection_system.h"
#include "installer/windows_machine.h"
#include "installer/wizard_engine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  using namespace installer;
  WindowsMachine machine;
  core::WindowsFileSystem files;
  installer::main window(programFolder(), {machine, files, machine, machine, machine});
  window.setEngine(makeInstallEngine(window, machine, files));
  // An installer that ends unseen without installing says so by its code: an unattended run has no
  // other witness, and a window that could not be made leaves none.
  const auto exitCode = [&](int code) {
    if (window.refused()) return static_cast<int>(kPackageRefusedExitCode);
    if (window.installStopped) return kInstallStoppedExitCode;
    if (!window.shownOnce() && !window.installComplete) return kEndedUnseenExitCode;
    return code;
  };
  // A run refused for its names, its integrity or the system ends before any window of its own
  // exists; where the package places things is judged with the page's content.
  if (!window.passesStartupChecks()) return exitCode(0);
  // A run that waits on its welcome page shows the window's frame at once and fills the page in
  // behind it; an instant install or an update installs while the window loads, unseen, and
  // may end there.
  if (!window.waitsOnTheWelcomePage()) {
    window.load();
    if (forms::programEnded()) return exitCode(0);
  }
  window.Show();
  return exitCode(forms::runMessageLoop());
}
