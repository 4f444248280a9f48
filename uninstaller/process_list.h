// The processes of this machine from a tool-help snapshot, and ending one of them.
#pragma once

#include <vector>

#include "uninstaller/running_process.h"

namespace uninstaller {

// In snapshot order, without the entries that run no program of the application (the system's
// idle and kernel processes, this program); empty when no snapshot can be had.
std::vector<RunningProcess> snapshotProcesses();

// Terminates the process with its current exit code and waits a few seconds for it to be gone,
// so that its files can be removed; a process that cannot be opened is left running.
void endProcess(unsigned long processId);

}  // namespace uninstaller
