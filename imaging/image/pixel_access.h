// Reading and writing the image object's pixels one at a time or as byte blocks in the
// layouts callers ask for (BGR or RGB, 24 or 32 bits, packed or word-aligned rows, either row order).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/render/pixel_view.h"

namespace imaging {

// The colour as COLORREF (red in the low byte) and the alpha of the pixel at picture
// coordinates (row 0 at the top); -1 and alpha 0 outside the image. Without preMultiplied
// the colour is given back undivided by its alpha.
std::int32_t PixelColor(ConstPixelView image, std::int32_t x, std::int32_t y, bool preMultiplied, std::int32_t& alpha);

struct DIBbitsFormat {
  bool bgr = true;
  bool is32bpp = true;
  bool wordAligned = false;  // 24-bit rows padded to whole 32-bit words
  bool bottomUp = true;
  bool preMultiplied = true;
};

// An area in picture coordinates; sizes of 0 reach to the image's right or bottom edge.
struct PixelArea {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Fills in sizes of 0 and cuts the area to the image; false when it starts outside the image.
bool ClipPixelArea(ConstPixelView image, PixelArea& area);

std::int32_t DIBbitsRowBytes(const DIBbitsFormat& format, std::int32_t width);

// Writes the clipped area's pixels into `out` (rowBytes x height bytes, fill bytes 0).
void CopyPixelsOut(ConstPixelView image, const PixelArea& area, const DIBbitsFormat& format,
                   std::vector<std::uint8_t>& out);

// Writes `in` over the clipped area; false, changing nothing, when `in` is too short.
bool CopyPixelsIn(PixelView image, const PixelArea& area, const DIBbitsFormat& format,
                  std::span<const std::uint8_t> in);

}  // namespace imaging
