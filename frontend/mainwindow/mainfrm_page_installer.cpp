// Handlers of the main window's Installer page.
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

void mainfrm::Command35_Click() { links_.showPacksManager(*this); }

}  // namespace frontend
