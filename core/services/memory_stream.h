// COM streams over bytes in memory, for the interfaces that read pictures from an
// IStream and the encoders that write one.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <span>

#include "core/services/com_ptr.h"

namespace core {

// A read-only stream over its own copy of the bytes, positioned at the start: a seek
// past the end lands on the end, and a read there gives nothing, so a reader that
// trusts an offset inside the bytes never reaches memory outside them. No bytes give
// an empty stream on global memory that grows as it is written. Null when memory
// cannot be had.
ComPtr<IStream> StreamOnBytes(std::span<const std::uint8_t> bytes);

}  // namespace core
