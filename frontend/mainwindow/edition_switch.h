// The main window's editions and versions: reopening it on another edition's
// folder, and copying the project's settings files into such a folder or
// clearing one. Folders are found from the application name in Text1.
#pragma once

#include <string>

#include "frontend/mainwindow/mainfrm.h"
#include "frontend/project/start_screen_port.h"

namespace frontend {

// Saves the open project, then loads the folder of the edition (and version;
// "No editions" and "No versions" stand for none) when there is one, and
// shows the edition in Text33.
void changes_edition(mainfrm& window, const std::string& edition, const std::string& version,
                     StartScreenPort& startScreen);

// Copies the settings files into the existing folder named by subPath ("\"
// and the path below the project folder); tells the author what it could not
// copy.
void edver_file_copier(mainfrm& window, const std::string& subPath);

// Clears the folder named by subPath, removing only folders that are empty;
// listedVersion names the versions folder whose "v" entries it also removes.
void edver_file_deleter(mainfrm& window, const std::string& subPath, const std::string& listedVersion);

}  // namespace frontend
