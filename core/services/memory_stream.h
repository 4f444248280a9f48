// A COM stream over a copy of some bytes, for the interfaces that read pictures
// from an IStream.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <span>

#include "core/services/com_ptr.h"

namespace core {

// A stream over its own copy of the bytes, positioned at the start; no bytes give an
// empty stream. Null when memory cannot be had.
ComPtr<IStream> StreamOnBytes(std::span<const std::uint8_t> bytes);

}  // namespace core
