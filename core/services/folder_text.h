// Folder texts for the Windows calls that take more than a plain path: a folder with its
// closing separator and the pattern that lists a folder. Portable, over the path value.
#pragma once

#include <string>
#include <string_view>

#include "core/services/path.h"

namespace core {

// The folder's path text ending in "\" (a root's already does); a text that is no path stays as
// written, with a "\" added when it lacks one.
std::string closedFolderText(std::string_view folder);

// "folder\*": the search pattern that lists every entry of the folder.
std::string entriesPattern(const Path& folder);

}  // namespace core
