// The uninstaller's deletion guard: the machine's protected folders and, with all they hold, the
// record folders of the other applications in the shared data folder; and the folders the other
// applications are registered in, in which nothing goes.
#pragma once

#include <string>
#include <vector>

#include "core/formats/setup_record_file.h"
#include "core/services/folder_guard.h"
#include "core/services/path.h"

namespace uninstaller {

// sharedDataEntries: the names in the shared data folder; appRecordFolder: this application's own
// record, which the end page's clean-up removes; record: what it registered itself (its uninstall
// entry, the App Paths entry of its program, its start-up value and shortcuts), which alone is no
// other application's; installFolder: its own, which may lie below the Windows themes folder.
core::FolderGuard removalGuard(const core::Path& sharedDataFolder, const std::vector<std::string>& sharedDataEntries,
                               const core::Path& appRecordFolder, const core::SetupRecord& record,
                               const core::Path& installFolder);

}  // namespace uninstaller
