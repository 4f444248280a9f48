// The fields of a BMP header that decide how it is read, the copy of a 32-bit
// uncompressed BMP's rows into bottom-up pixels, and picture sizes in pixels.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

enum class BmpRoute {
  Refused,   // a BM header with no width or no height: nobody reads it
  Direct,    // 32 bits, uncompressed, all rows inside the data
  Platform,  // anything else goes to the platform's picture decoder
};

struct BmpLayout {
  BmpRoute route = BmpRoute::Platform;
  bool isBmp = false;  // begins with BM
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top-down
  std::int16_t bitCount = 0;
  std::uint32_t pixelOffset = 0;
};

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> data);

// Copies the rows of a Direct layout into width x |height| bottom-up 32-bit pixels.
void CopyBmpRows(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint8_t* pixels);

// HIMETRIC (0.01 mm) to pixels at `pixelsPerInch`, rounded to nearest with halves to even.
std::int32_t HimetricToPixels(std::int32_t value, std::int32_t pixelsPerInch);

}  // namespace imaging
