// Opens a project folder in the front end: fills the main window's controls
// from the project's files, loads its pictures and shows the window.
#pragma once

#include <string>

#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/start_screen_port.h"

namespace frontend {

// False when "mainsettings.cfg" cannot be opened: the author was told, and
// the main window was closed without saving. Lists and texts of a project the
// window held before are cleared first, so nothing of it leaks into this one.
// The start screen shows each step and is hidden at the end.
bool project_loader(mainfrm& window, const std::string& folder, StartScreenPort& startScreen);

}  // namespace frontend
