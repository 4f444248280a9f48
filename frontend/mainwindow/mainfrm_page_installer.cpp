// Handlers of the main window's Installer page.
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

void mainfrm::Command35_Click() { mainWindowLinks().showPacksManager(*this); }

}  // namespace frontend
