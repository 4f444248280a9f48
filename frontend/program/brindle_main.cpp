// The front end: opens the main window on an empty project and runs until its
// last window closes.
#include <windows.h>

#include <commctrl.h>

#include "forms/program.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/mainfrm.h"
#include "frontend/windows/packages.h"

namespace {

// The windows above the main window that it opens.
class FrontEndLinks : public frontend::MainWindowLinks {
 public:
  void showPacksManager(forms::Form& owner) override {
    if (auto* main = dynamic_cast<frontend::mainfrm*>(&owner)) packsManager_.showFor(*main);
  }

 private:
  frontend::packages packsManager_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  forms::setAppTitle("Velmora");
  FrontEndLinks links;
  frontend::setMainWindowLinks(&links);
  frontend::mainfrm window;
  window.setCaption("Velmora");
  window.Show();
  const int exitCode = forms::runMessageLoop();
  frontend::setMainWindowLinks(nullptr);
  return exitCode;
}
