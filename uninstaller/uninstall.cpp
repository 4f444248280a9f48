// uninstall.exe: removes the application named on its command line ("-" and the name).
#include <windows.h>

#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "uninstaller/command_line.h"
#include "uninstaller/main.h"
#include "uninstaller/removal_ports_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  forms::setAppTitle("uninstall");
  core::WindowsFileSystem files;
  uninstaller::DiskFiles removalFiles;
  uninstaller::SystemRegistry registry;
  uninstaller::ShellTaskbarPins taskbarPins;
  uninstaller::SystemPrograms programs;
  uninstaller::main window(uninstaller::uninstallArgument(GetCommandLineA()),
                           {files, removalFiles, registry, taskbarPins, programs});
  if (window.openRecord()) window.Show();
  return forms::runMessageLoop();
}
