/*
 * Reverses a 32-bit value's bytes, shifting an unsigned copy so no sign bits spread.
 */
#include "imaging/platform/byte_order.h"

namespace imaging {

std::int32_t SwapByteOrder(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

}  // namespace imaging
