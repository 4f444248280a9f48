// Saves the open project whole from the main window's controls into its
// folder: project file, settings, lists, texts, folder icon, integrity list.
#pragma once

#include <functional>
#include <string>

#include "frontend/mainwindow/main_window_links.h"

namespace frontend {

class mainfrm;

// One save. A failure before the folder icon asks Retry or Cancel; Retry saves
// again from the start. A save asked for while one runs (from a message let
// through during it) is not started.
void project_saver(mainfrm& window);

// Starts a command line without a window and without waiting for it.
using CommandStarter = std::function<void(const std::string& commandLine)>;
// Tests record the commands instead; an empty starter restores the real one.
void setCommandStarter(CommandStarter starter);

// The main window's save, installed by the program.
class SaverLinks : public MainWindowLinks {
 public:
  explicit SaverLinks(mainfrm& window) : window_(window) {}
  void project_saver() override;

 private:
  mainfrm& window_;
};

}  // namespace frontend
