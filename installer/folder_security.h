// Access lists of what the installer places: a placed item takes what its new
// parent passes down, and the shared data folder keeps a protected list of its own.
#pragma once

#include <string>

#include "core/services/path.h"

namespace installer {

// Replaces the item's access list by what its parent passes down (an empty,
// unprotected list). On a folder Windows carries the result down to everything
// inside that inherits, so one call covers a tree the installer made.
bool inheritParentPermissions(const core::Path& path);

// True when a new file in either folder is given the same access list: a file the package's
// unpacking made in `from` then carries, once moved into `to`, what a reset there would give
// it. False when either cannot be judged.
bool foldersPassDownAlike(const core::Path& from, const core::Path& to);

// Creates the folder with `accessList` (SDDL text), or sets that list on the
// folder when it exists already. False for a file or a link in its place.
bool makeFolderWithAccess(const core::Path& path, const std::string& accessList);

// True for a folder (no link) owned by the administrators, the system, or the
// account that owns what this process creates beside it: none a standard user
// made for an elevated installer to take over.
bool madeByAdministrators(const core::Path& folder);

}  // namespace installer
