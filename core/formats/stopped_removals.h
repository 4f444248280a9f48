// What a removal leaves for its clean-up once the uninstaller has ended, and what finishes it when
// that removal was stopped first (killed, or the machine went down): the next install or removal,
// holding the machine's lock, takes each leftover it can tell for a removal's own by its name and
// mark, and leaves alone anything else.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace core {

// The folder below the shared data folder into which a removal sets aside what its batch removes:
// "Appcleaner.<run id>.<attempt>", never a record's name. Its batch in the temporary folder has the
// same name with ".bat" after it, so each removal's batch is its own.
std::string setAsideName(unsigned long runId, int attempt);
std::string cleanerBatchName(std::string_view setAsideName);
bool namesSetAside(std::string_view name);
bool namesCleanerBatch(std::string_view name);
// Written into a set-aside folder as it is made, before anything is moved into it: such a folder
// is a removal's, and goes whole.
inline constexpr char kSetAsideMarkName[] = "set aside.cfg";

struct StoppedRemovalPorts {
  FileSystem& files;
  // Whether the application's uninstall entry is there.
  std::function<bool(const std::string& appName)> registered;
  std::function<bool(const Path&)> isLink;
};

// Removes each marked set-aside folder whole (an unmarked one only when empty), clears the record
// files of each record folder a removal marked before its entry went, if no entry came back, and
// deletes each batch in the temporary folder that is a removal's by its name and its text.
void finishStoppedRemovals(StoppedRemovalPorts ports, const Path& sharedDataFolder,
                           const std::optional<Path>& tempFolder);

}  // namespace core
