// uninstall.exe: removes the application named on its command line ("-" and the name).
#include <windows.h>

#include "core/services/system_folder.h"
#include "forms/program.h"
#include "uninstaller/command_line.h"
#include "uninstaller/main.h"
#include "uninstaller/removal_ports_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  forms::setAppTitle("uninstall");
  uninstaller::DiskFiles files;
  uninstaller::SystemRegistry registry;
  uninstaller::ShellTaskbarPins taskbarPins;
  uninstaller::SystemPrograms programs;
  uninstaller::main window(uninstaller::uninstallArgument(GetCommandLineA()), {files, registry, taskbarPins, programs});
  if (window.openRecord()) window.Show();
  return forms::runMessageLoop();
}
