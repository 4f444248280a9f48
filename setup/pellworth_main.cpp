// Pellworth.exe: prepares the front end's workspace in the Documents folder.
// No window, no arguments, no messages.
#include <windows.h>

#include "core/services/system_folder.h"
#include "core/services/windows_file_system.h"
#include "setup/windows_workspace_machine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  core::restrictLibrarySearch();
  setup::WindowsWorkspaceMachine machine;
  core::WindowsFileSystem files;
  setup::setUpWorkspace(machine, files);
  return 0;
}
