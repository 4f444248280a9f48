// The drop shadow computed the plain way, summing the whole (2d + 1) x (2d + 1) box for every
// pixel: the reference the fast blur is checked and timed against.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/image/pixel_effects.h"

namespace imaging::reference {

inline void NaiveShadow(ConstPixelView source, std::int32_t depth, std::uint32_t color, PixelView shadow) {
  const int e = 2 * ShadowDepth(depth);
  const unsigned divisor = static_cast<unsigned>((e + 1) * (e + 1));
  const unsigned channel[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};  // B, G, R
  for (int y = 0; y < shadow.height; ++y) {
    for (int x = 0; x < shadow.width; ++x) {
      unsigned sum = 0;
      for (int sy = std::max(0, y - e); sy <= std::min(y, source.height - 1); ++sy)
        for (int sx = std::max(0, x - e); sx <= std::min(x, source.width - 1); ++sx) sum += source.pixel(sx, sy)[3];
      const unsigned a = sum / divisor;
      std::uint8_t* out = shadow.pixel(x, y);
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(channel[c] * a / 255);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
}

}  // namespace imaging::reference
