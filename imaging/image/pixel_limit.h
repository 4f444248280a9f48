// The largest picture the library decodes: width x height x 32 must fit a signed
// 32-bit value. Sources that declare more reach no decoder, ours or the platform's.
#pragma once

#include <cstdint>

namespace imaging {

inline constexpr std::int64_t kMaxImagePixels = 67108863;

inline bool WithinPixelLimit(std::int64_t width, std::int64_t height) {
  return width >= 0 && height >= 0 && (height == 0 || width <= kMaxImagePixels / height);
}

}  // namespace imaging
