// The size table an image made from an icon or cursor reports about its source: one row
// per stored entry with its width, height, bit depth and the colour count of that depth.
#pragma once

#include <array>
#include <cstdint>

namespace imaging {

// Width, height, bit depth, colour count.
using IconSizeRow = std::array<std::int32_t, 4>;

// 2, 4, 16 or 256 for palette depths; 0xFFFF00 for other depths below 24; 0xFF000000 for 24
// and -1 above (both read as signed 32-bit values).
std::int32_t ColorCountOfDepth(std::int32_t bitDepth);

}  // namespace imaging
