// Record folders that an install stopped before it registered its application leaves behind: no
// uninstall entry leads the uninstaller to them, so the next install clears them.
#pragma once

#include "core/services/file_system.h"
#include "core/services/path.h"
#include "installer/engine_ports.h"

namespace installer {

// Removes each record folder in the shared data folder that no uninstall entry names, whose record
// says no install completed and whose "placed.cfg" lists nothing: its files, then the folder; a
// link of such a name goes as the link alone. A folder that lists anything placed, holds a
// complete record (an uninstaller's clean-up still to run) or holds a folder stays as it is.
void clearUnreachableRecords(core::FileSystem& files, const EngineRegistry& registry,
                             const core::Path& sharedDataFolder);

}  // namespace installer
