// The uninstaller's deletion guard: the machine's protected folders and, with all they hold, the
// record folders of the other applications in the shared data folder; and the folders the other
// applications are registered in, in which nothing goes.
#pragma once

#include <string>
#include <vector>

#include "core/services/folder_guard.h"
#include "core/services/path.h"

namespace uninstaller {

// sharedDataEntries: the names in the shared data folder; appRecordFolder and appName: this
// application's own record, which the end page's clean-up removes, its own uninstall entry and
// the App Paths entry of its program; installFolder: its own, which may lie below the Windows
// themes folder.
core::FolderGuard removalGuard(const core::Path& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const core::Path& appRecordFolder, const std::string& appName,
                               const std::string& mainExecutable, const core::Path& installFolder);

}  // namespace uninstaller
