// The front end: opens the main window on an empty project and runs until its
// last window closes.
#include <windows.h>

#include <commctrl.h>

#include "forms/program.h"
#include "frontend/mainwindow/mainfrm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  forms::setAppTitle("Velmora");
  frontend::mainfrm window;
  window.setCaption("Velmora");
  window.Show();
  return forms::runMessageLoop();
}
