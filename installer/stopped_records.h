// Record folders that an install stopped before it registered its application leaves behind, and
// what removals stopped before their clean-up leave: no uninstall entry leads anything to them, so
// the next install clears them.
#pragma once

#include <functional>
#include <optional>

#include "core/services/file_system.h"
#include "core/services/path.h"
#include "installer/engine_ports.h"

namespace installer {

// For each record folder in the shared data folder that no uninstall entry names, whose record
// says no install completed and whose "placed.cfg" lists nothing: the files an install writes
// there, then the folder once empty; a link of such a name goes as the link alone. Anything else
// in it stays, and the folder with it. A folder that lists anything placed, holds a complete
// record (an uninstaller's clean-up still to run) or holds a folder stays as it is. Then what
// removals stopped before their clean-up left, as core::finishStoppedRemovals finishes it.
void clearUnreachableRecords(core::FileSystem& files, const EngineRegistry& registry,
                             const std::function<bool(const core::Path&)>& isLink, const core::Path& sharedDataFolder,
                             const std::optional<core::Path>& tempFolder);

}  // namespace installer
