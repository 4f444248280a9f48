// Writes a project folder's integrity list as the last step of a save: old lists
// removed, the 37 checksums written, the file named after its own checksum.
#pragma once

#include <optional>
#include <string>

#include "core/formats/integrity_list.h"

namespace core {

// Every step that fails is skipped, as the end of a save asks. Returns the
// list's final name; nothing when "hash.hsh" could not be written or renamed.
std::optional<std::string> writeIntegrityList(const std::string& projectFolder,
                                              const core::IntegrityListSources& sources);

}  // namespace core
