// Pictures the image control's tests load: PNG bytes made from a pixel rule, and the
// pixel of an image object as straight ARGB.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "imaging/image/c32bpp_dib.h"

namespace imaging::fixtures {

// rule(x, y) gives straight 0xAARRGGBB with y = 0 the top row.
std::vector<std::uint8_t> MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& rule);
// The same picture as BMP bytes (24-bit when it is opaque).
std::vector<std::uint8_t> MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& rule);
// An icon file with one 32-bit entry per size (width, height), all in one colour.
std::vector<std::uint8_t> MakeIco(const std::vector<std::pair<int, int>>& sizes, std::uint32_t argb);
// The premultiplied pixel at (x, y from the top) as 0xAARRGGBB.
std::uint32_t PixelAt(const c32bppDIB& image, int x, int y);

}  // namespace imaging::fixtures
