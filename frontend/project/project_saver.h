// Saves the open project whole from the main window's controls into its
// folder: project file, settings, lists, texts, folder icon, integrity list.
#pragma once

#include "frontend/mainwindow/main_window_links.h"
#include "frontend/project/command_starter.h"

namespace frontend {

class mainfrm;

// One save. A failure before the folder icon asks Retry or Cancel; Retry saves
// again from the start. A save asked for while one runs (from a message let
// through during it) is not started. The folder's read-only command goes
// through startCommand.
void project_saver(mainfrm& window, const CommandStarter& startCommand);

// Links whose save is the project saver.
class SaverLinks : public MainWindowLinks {
 public:
  explicit SaverLinks(CommandStarter startCommand) : startCommand_(std::move(startCommand)) {}
  void project_saver(mainfrm& window) override;

 private:
  CommandStarter startCommand_;
};

}  // namespace frontend
