// A folder's tree as the directory listing gives it, hidden and system entries included: the
// payload's check and the placements that compare a tree with the lists walk it alike.
#pragma once

#include <functional>
#include <string>

#include "core/services/path.h"

namespace installer {

// Calls visit for every file and folder below the folder with its path relative to the folder (a
// folder's ends in a backslash) and the listing's attributes, each folder before what it holds.
// visit returns false to end the walk.
void walkTree(const core::Path& folder,
              const std::function<bool(const std::string& relative, unsigned long attributes)>& visit);

}  // namespace installer
