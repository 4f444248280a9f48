// The fields of a BMP header that decide how it is read, the check that the data holds
// what the header declares, the copy of directly read rows into bottom-up pixels, and
// picture sizes in pixels.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/readers/bitmap_header.h"

namespace imaging {

enum class BmpRoute {
  Refused,   // no width or height, more pixels than the limit, run-length rows stored
             // top-down or without their size, or less data than the header declares:
             // nobody reads it, neither here nor on the platform
  Direct,    // 32 bits uncompressed, or 16 or 32 bits with an alpha mask: read here
  Platform,  // anything else goes to the platform's picture decoder
};

struct BmpLayout {
  BmpRoute route = BmpRoute::Platform;
  bool isBmp = false;  // begins with BM
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top-down
  std::int16_t bitCount = 0;
  std::uint32_t pixelOffset = 0;
  BitmapMasks masks;  // for the Direct route
};

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> data);

// Copies the rows of a Direct layout into width x |height| bottom-up 32-bit pixels,
// B, G, R, A, each component scaled from its mask to a full byte.
void CopyBmpRows(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint8_t* pixels);

// HIMETRIC (0.01 mm) to pixels at `pixelsPerInch`, rounded to nearest with halves to even.
std::int32_t HimetricToPixels(std::int32_t value, std::int32_t pixelsPerInch);

}  // namespace imaging
