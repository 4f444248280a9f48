// Commands the front end starts and does not wait for (the folder attributes
// of a saved project), behind a port so tests record them instead.
#pragma once

#include <functional>
#include <string>

namespace frontend {

// Starts a command line without a window and without waiting for it.
using CommandStarter = std::function<void(const std::string& commandLine)>;

// The real starter, through CreateProcess.
void startHidden(const std::string& commandLine);

}  // namespace frontend
