// Writes a project folder's integrity list as the last step of a save: old lists
// removed, the 37 checksums written, the file named after its own checksum.
#pragma once

#include <optional>
#include <string>

#include "core/formats/integrity_list.h"

namespace core {

// The list's final name, or the system's error when "hash.hsh" could not be
// written or renamed.
struct IntegrityListWrite {
  std::optional<std::string> name;
  unsigned long error = 0;
  explicit operator bool() const { return name.has_value(); }
};

// An old list that cannot be deleted is skipped, as the end of a save asks.
IntegrityListWrite writeIntegrityList(const std::string& projectFolder, const core::IntegrityListSources& sources);

}  // namespace core
