// uninstall.exe: removes the application named on its command line ("-" and the name).
#include <windows.h>

#include "forms/program.h"
#include "uninstaller/command_line.h"
#include "uninstaller/main.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  forms::setAppTitle("uninstall");
  uninstaller::main window(uninstaller::uninstallArgument(GetCommandLineA()));
  window.Show();
  return forms::runMessageLoop();
}
