// Byte-order swap for the big-endian 32-bit fields of PNG data (chunk lengths, CRCs,
// sizes), shared by the PNG reader and writer and the icon reader.
#pragma once

#include <cstdint>

namespace imaging {

// The four bytes of `value` in reverse order; the sign bit travels with its byte.
std::int32_t SwapByteOrder(std::int32_t value);

}  // namespace imaging
