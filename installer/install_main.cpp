// install.exe: the wizard window on the package the program was unpacked with.
#include <windows.h>

#include "core/services/special_folder.h"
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
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WindowsMachine machine(sharedDataFolderIn(core::GetSpecialFolder(core::FolderRole::commonAppData)));
  core::WindowsFileSystem files;
  installer::main window(programFolder(), {machine, files, machine, machine, machine});
  window.setEngine(makeInstallEngine(window, machine, files));
  // A run that ends at start ends before any window of its own exists.
  if (!window.passesStartupChecks()) return window.refused() ? static_cast<int>(kPackageRefusedExitCode) : 0;
  // A run that waits on its welcome page shows the window's frame at once and fills the page in
  // behind it; an instant install or an update installs while the window loads, unseen, and
  // may end there.
  if (!window.waitsOnTheWelcomePage()) {
    window.load();
    if (forms::programEnded()) return 0;
  }
  window.Show();
  return forms::runMessageLoop();
}
