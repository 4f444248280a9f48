// The console build: the project read as the front end opens it, Package it!'s
// whole check on it, then the package build through its ports, with the console
// for its progress window and the safe answer wherever the window would ask.
#pragma once

#include "frontend/console/console_command.h"
#include "frontend/console/console_output.h"
#include "frontend/console/stoppable_runs.h"

namespace frontend {

// One build of the command's project; its exit code.
ConsoleExit runConsoleBuild(const ConsoleCommand& command, ConsoleOutput& output, StoppableRuns& runs);

}  // namespace frontend
