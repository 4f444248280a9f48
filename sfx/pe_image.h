// Where a Windows program image ends inside its file: the archive that makes
// a package starts exactly there, so it is never searched for.
#pragma once

#include <cstdint>
#include <optional>

#include "sfx/byte_source.h"

namespace sfx {

// The file offset just past the image: its headers, every section's raw data,
// a COFF symbol table and an appended certificate table, whichever ends last.
// Empty when the headers are not those of a PE image or point past the file.
std::optional<uint64_t> peImageEnd(ByteSource& file);

}  // namespace sfx
