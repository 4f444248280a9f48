// The deletion guard of this machine: the folders of Windows and of its users that no removal
// may take, in the long form of their names.
#pragma once

#include <string>

#include "uninstaller/deletion_guard.h"

namespace uninstaller {

// Windows, its system folders, the program files folders, the user's profile, documents,
// desktops, start menus and application-data folders, and the shared data folder itself.
DeletionGuard systemDeletionGuard(const std::string& sharedDataFolder);

}  // namespace uninstaller
