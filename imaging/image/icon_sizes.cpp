/*
 * Gives the colour count column of an icon size row from that entry's bit depth.
 */
#include "imaging/image/icon_sizes.h"

namespace imaging {

std::int32_t ColorCountOfDepth(std::int32_t bitDepth) {
  switch (bitDepth) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 4:
      return 16;
    case 8:
      return 256;
    case 24:
      return static_cast<std::int32_t>(0xFF000000u);
    default:
      return bitDepth < 24 ? 0xFFFF00 : -1;
  }
}

}  // namespace imaging
