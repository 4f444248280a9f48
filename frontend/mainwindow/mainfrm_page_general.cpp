// Handlers of the main window's General page.
#include "frontend/mainwindow/mainfrm.h"

namespace frontend {

// The install path preview and the texts derived from the application's name
// belong to the identity rules, which are not part of this window yet; set-up,
// the root choosers and the project loader already call it here.
void mainfrm::appname_updater() {}

}  // namespace frontend
