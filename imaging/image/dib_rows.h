// Row arithmetic of device-independent bitmaps and little-endian field reads,
// shared by the readers, the writer and the image object's saving.
#pragma once

#include <cstdint>

namespace imaging {

// Bytes of one DIB row of `width` pixels at `bitCount` bits, rounded up to whole 32-bit words.
std::int32_t AlignedRowBytes(std::uint8_t bitCount, std::int32_t width);

// The 32-bit little-endian value stored at `address` (which need not be aligned).
std::int32_t ReadLongAt(const void* address);

}  // namespace imaging
