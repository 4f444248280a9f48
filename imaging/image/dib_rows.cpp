/*
 * Computes DIB row sizes in 64-bit arithmetic and reads fields byte by byte, so no unaligned
 * access occurs.
 */
#include "imaging/image/dib_rows.h"

#include <cstring>

namespace imaging {

std::int32_t AlignedRowBytes(std::uint8_t bitCount, std::int32_t width) {
  const std::int64_t bits = static_cast<std::int64_t>(bitCount) * width + 31;
  // For 24 bits x 5 pixels: 151 rounds down to 128 bits, which is 16 bytes.
  return static_cast<std::int32_t>((bits & ~std::int64_t{31}) / 8);
}

std::int32_t ReadLongAt(const void* address) {
  std::uint8_t b[4];
  std::memcpy(b, address, 4);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace imaging
