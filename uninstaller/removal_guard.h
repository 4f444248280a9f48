// The uninstaller's deletion guard: the machine's protected folders and, with all they hold, the
// record folders of the other applications in the shared data folder; and the install folders
// the other applications registered, which no folder removed whole takes with it.
#pragma once

#include <string>
#include <vector>

#include "core/services/folder_guard.h"

namespace uninstaller {

struct RemovalGuard {
  core::FolderGuard folders;
  std::vector<std::string> otherInstallFolders;
};

// sharedDataEntries: the names in the shared data folder; appRecordFolder and appName: this
// application's own record, which the end page's clean-up removes, and its own uninstall entry.
RemovalGuard removalGuard(const std::string& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                          const std::string& appRecordFolder, const std::string& appName);

}  // namespace uninstaller
