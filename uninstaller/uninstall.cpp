// uninstall.exe: removes the application named on its command line ("-" and the name), with its
// pages, or without a window when switches follow the name.
#include <windows.h>

#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "forms/program.h"
#include "uninstaller/command_line.h"
#include "uninstaller/main.h"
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
  // A switch is a tool's, never a person's: whatever it is, no window is made for it.
  if (command.switchesGiven) return uninstaller::runWithoutPerson(command, machine);
  uninstaller::main window(command.argument, machine);
  if (window.openRecord()) window.Show();
  (void)forms::runMessageLoop();
  // A removal with pages ends with the quiet removal's codes: 9 when something stays.
  return window.exitCode();
}
