// Whether a program of a given file name runs, by the base names of the running
// processes' main modules.
#pragma once

#include <string>

namespace installer {

// True when some process that this program may query runs a main module of that
// base name, in any case; false also when the process list cannot be had.
bool IsProcessRunning(const std::string& exeName);

}  // namespace installer
