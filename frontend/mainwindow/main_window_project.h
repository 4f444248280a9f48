// The main window's side of opening and saving a project: its controls turned
// into the project's records and back, around the loader and the saver.
#pragma once

#include <string>

#include "core/services/path.h"
#include "frontend/mainwindow/main_window_links.h"
#include "frontend/project/command_starter.h"
#include "frontend/project/project_record.h"
#include "frontend/project/start_screen_port.h"

namespace frontend {

class mainfrm;

// Opens a project folder in the window and shows it. False when
// "mainsettings.cfg" cannot be opened: the author was told, and the window was
// closed without saving. Lists and texts of a project the window held before
// are cleared first, so nothing of it leaks into this one. The start screen
// shows each step and is hidden at the end.
bool project_loader(mainfrm& window, const core::Path& folder, StartScreenPort& startScreen);

// The project as the window's controls hold it.
ProjectRecord projectOf(mainfrm& window);

// The project as the window's controls hold it, without the lists a save rebuilds from the disk.
ProjectRecord projectAsHeld(mainfrm& window);

// The project as a save of it would write it now: the window's record with the lists a save
// rebuilds read from the project folder. The window is left as it is.
ProjectRecord projectAsSaved(mainfrm& window);

// One save. A failure before the folder icon asks Retry or Cancel; Retry saves
// again from the start. A save asked for while one runs (from a message let
// through during it) is not started. The folder's read-only command goes
// through startCommand. True when the project was written whole; false when the author chose
// Cancel, or when a save was already running.
bool project_saver(mainfrm& window, const CommandStarter& startCommand);

// Links whose save is the project saver.
class SaverLinks : public MainWindowLinks {
 public:
  explicit SaverLinks(CommandStarter startCommand) : startCommand_(std::move(startCommand)) {}
  bool project_saver(mainfrm& window) override;

 private:
  CommandStarter startCommand_;
};

}  // namespace frontend
