// Writes a project folder's integrity list as the last step of a save: old lists
// removed, the 37 checksums written, the file named after its own checksum.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/formats/integrity_list.h"
#include "core/services/file_system.h"
#include "core/services/path.h"

namespace core {

// The list's final name, or the system's error when "hash.hsh" could not be
// written or renamed.
struct IntegrityListWrite {
  std::optional<std::string> name;
  unsigned long error = 0;
  explicit operator bool() const { return name.has_value(); }
};

// Every step goes through files. An old list that cannot be deleted is skipped, as the end of a
// save asks. afterEachEntry runs once per entry of the scan for old lists (the front end lets its
// window's messages run there).
IntegrityListWrite writeIntegrityList(
    FileSystem& files, const Path& projectFolder, const IntegrityListSources& sources,
    const std::function<void()>& afterEachEntry = [] {});

}  // namespace core
