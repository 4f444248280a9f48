// Does a file or folder exist, in the sense of a directory search: hidden and system entries
// do not count, and any error of the search gives false.
#pragma once

#include "core/services/path.h"

namespace core {

// True when the search finds a plain file that is neither hidden nor system.
bool FileExists(const Path& path);

// True when the search finds a folder or a plain file that is neither hidden nor system.
bool FolderExists(const Path& path);

}  // namespace core
