// The applications the system's programs list knows: each uninstall entry with the install
// folder it registered, from both registry views and the user's own entries.
#pragma once

#include <string>
#include <vector>

namespace core {

struct UninstallEntryFolder {
  std::string name;             // the entry's key name
  std::string installLocation;  // its InstallLocation, as registered
};

// Every entry that names an install folder.
std::vector<UninstallEntryFolder> registeredInstallFolders();

}  // namespace core
