// Where a Windows program image ends inside its file: the archive that makes
// a package starts exactly there, so it is never searched for.
#pragma once

#include <cstdint>
#include <optional>

#include "sfx/byte_source.h"

namespace sfx {

// The file offset just past the image: its headers, every section's raw data
// and a COFF symbol table, whichever ends last, or past a certificate table
// that directly follows them. A certificate table further on (the signature of
// a package signed as a whole) is not part of the image.
// Empty when the headers are not those of a PE image or point past the file.
std::optional<uint64_t> peImageEnd(ByteSource& file);

}  // namespace sfx
