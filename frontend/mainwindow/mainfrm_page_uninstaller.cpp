// Handlers of the main window's Uninstaller page.
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

// A root picked for a new removal entry refreshes the entry boxes.
void mainfrm::Combo2_Click() { appname_updater(); }
void mainfrm::Combo3_Click() { appname_updater(); }

}  // namespace frontend
