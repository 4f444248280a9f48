/*
 * Effects on 32-bit premultiplied pixels, read and written as whole words in the stored 0xAARRGGBB
 * order. Colour arguments arrive as COLORREF and are either converted to stored order by
 * OpaquePixelOf or split into channels. ReplacePixels compares whole stored words, so its
 * arguments must already be in stored order. BlurShadow needs a target already sized from
 * ShadowDepth, or it does nothing.
 */
#include "imaging/image/pixel_effects.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace imaging {

namespace {

// memcpy reads the four bytes with no alignment required of p.
std::uint32_t loadPixel(const std::uint8_t* p) {
  std::uint32_t value;
  std::memcpy(&value, p, 4);
  return value;
}

void storePixel(std::uint8_t* p, std::uint32_t value) { std::memcpy(p, &value, 4); }

std::size_t pixelCount(const PixelView& image) {
  return image.empty() ? 0 : static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

std::uint32_t OpaquePixelOf(std::uint32_t color) {
  const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  // COLORREF 0x00BBGGRR becomes 0xFFRRGGBB: red 0x0000FF gives 0xFFFF0000.
  return 0xFF000000u | r << 16 | g << 8 | b;
}

void FillCheckerBoard(PixelView image, std::int32_t size, std::uint32_t firstColor, std::uint32_t secondColor) {
  if (image.empty()) return;
  size = std::max(size, 1);
  const std::uint32_t colors[2] = {OpaquePixelOf(firstColor), OpaquePixelOf(secondColor)};
  for (std::int32_t y = 0; y < image.height; ++y) {
    std::uint8_t* row = image.pixel(0, image.height - 1 - y);
    const std::int32_t squareRow = y / size;
    // The square's parity is its row square plus its column square, mod 2: with size 8, pixel (10,
    // 3) lies in column square 1 and row square 0, so it gets the second colour.
    for (std::int32_t x = 0; x < image.width; ++x) storePixel(row + x * 4, colors[(squareRow + x / size) % 2]);
  }
}

void InvertPixels(PixelView image) {
  std::uint8_t* p = image.bits;
  for (std::size_t i = pixelCount(image); i > 0; --i, p += 4) {
    const std::uint8_t a = p[3];
    if (a == 0) continue;
    // Each channel is first clamped to alpha so alpha minus it never wraps; fully transparent
    // pixels are skipped.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(a - std::min(p[c], a));
  }
}

bool ReplacePixels(PixelView image, std::uint32_t from, std::uint32_t to) {
  bool changed = false;
  std::uint8_t* p = image.bits;
  for (std::size_t i = pixelCount(image); i > 0; --i, p += 4) {
    if (loadPixel(p) != from) continue;
    storePixel(p, to);
    changed = true;
  }
  return changed;
}

std::int32_t ShadowDepth(std::int32_t blurDepth) { return std::clamp(blurDepth, 0, kMaxShadowDepth); }

// Separable box sum: per source column a running sum over the rows in the box (one add and one
// subtract per row), then a running sum along the shadow row over those column sums.
void BlurShadow(ConstPixelView source, std::int32_t depth, std::uint32_t color, PixelView shadow) {
  const std::int32_t e = 2 * ShadowDepth(depth);
  const std::int32_t w = source.width, h = source.height;
  if (source.empty() || shadow.empty() || shadow.width != w + e || shadow.height != h + e) return;
  // Depth 10 gives e = 20 and a divisor of 441; the largest sum, 441 * 255, fits easily in 32
  // bits.
  const std::uint32_t divisor = static_cast<std::uint32_t>((e + 1) * (e + 1));
  const std::uint8_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;

  std::vector<std::uint32_t> columnSums(static_cast<std::size_t>(w), 0);
  for (std::int32_t y = 0; y < shadow.height; ++y) {
    // Source rows enter the column sums while y < h and leave e + 1 rows later, so row y sums
    // source rows y-e..y that exist; past h the sums only drain.
    if (y < h) {
      const std::uint8_t* row = source.pixel(0, y);
      for (std::int32_t x = 0; x < w; ++x) columnSums[x] += row[x * 4 + 3];
    }
    if (y - e - 1 >= 0) {
      const std::uint8_t* row = source.pixel(0, y - e - 1);
      for (std::int32_t x = 0; x < w; ++x) columnSums[x] -= row[x * 4 + 3];
    }
    std::uint8_t* out = shadow.pixel(0, y);
    std::uint32_t sum = 0;
    for (std::int32_t x = 0; x < shadow.width; ++x, out += 4) {
      // The same window along x: columns enter while x < w and leave e + 1 columns later.
      if (x < w) sum += columnSums[x];
      if (x - e - 1 >= 0) sum -= columnSums[x - e - 1];
      const std::uint32_t a = sum / divisor;
      if (a == 0) {
        storePixel(out, 0);
        continue;
      }
      // Colour is premultiplied by the averaged alpha: blue 200 at alpha 51 stores 200*51/255 =
      // 40.
      out[0] = static_cast<std::uint8_t>(blue * a / 255);
      out[1] = static_cast<std::uint8_t>(green * a / 255);
      out[2] = static_cast<std::uint8_t>(red * a / 255);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
}

}  // namespace imaging
