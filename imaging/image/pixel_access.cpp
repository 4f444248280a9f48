/*
 * Moves pixels between the image's premultiplied 32-bit BGRA memory, stored with the picture's
 * bottom row first, and the layouts callers ask for. Picture coordinates count rows from the top,
 * so pictureRow flips each y before indexing, and outputRow flips again when the output is
 * bottom-up. CopyPixelsOut and CopyPixelsIn do not check the area's bounds, so the area must first
 * pass through ClipPixelArea.
 */
#include "imaging/image/pixel_access.h"

#include <algorithm>
#include <cstring>

#include "imaging/image/dib_rows.h"

namespace imaging {

namespace {

// Straight colour from a premultiplied channel; alpha 0 keeps colour 0, opaque needs no division.
std::uint8_t unpremultiplied(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0 || alpha == 255) return channel;
  // Divides the alpha back out with truncation, capped at 255 in case a channel exceeds its alpha:
  // channel 64 at alpha 128 gives 64*255/128 = 127.
  return static_cast<std::uint8_t>(std::min(255, channel * 255 / alpha));
}

const std::uint8_t* pictureRow(ConstPixelView image, std::int32_t y) { return image.pixel(0, image.height - 1 - y); }

std::size_t outputRow(const PixelArea& area, const DIBbitsFormat& format, std::int32_t k) {
  // k counts rows from the area's top; bottom-up output puts that row last, so a height of 3 maps
  // k 0, 1, 2 to rows 2, 1, 0.
  return static_cast<std::size_t>(format.bottomUp ? area.height - 1 - k : k);
}

}  // namespace

std::int32_t PixelColor(ConstPixelView image, std::int32_t x, std::int32_t y, bool preMultiplied, std::int32_t& alpha) {
  alpha = 0;
  if (image.empty() || x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
  const std::uint8_t* p = pictureRow(image, y) + static_cast<std::size_t>(x) * 4;
  alpha = p[3];
  std::uint8_t b = p[0], g = p[1], r = p[2];
  if (!preMultiplied) {
    b = unpremultiplied(b, p[3]);
    g = unpremultiplied(g, p[3]);
    r = unpremultiplied(r, p[3]);
  }
  // Packed as COLORREF, red in the low byte: opaque pure red gives 0x0000FF.
  return r | g << 8 | b << 16;
}

bool ClipPixelArea(ConstPixelView image, PixelArea& area) {
  if (image.empty() || area.x < 0 || area.y < 0 || area.width < 0 || area.height < 0) return false;
  if (area.x >= image.width || area.y >= image.height) return false;
  if (area.width == 0) area.width = image.width;
  if (area.height == 0) area.height = image.height;
  area.width = std::min(area.width, image.width - area.x);
  area.height = std::min(area.height, image.height - area.y);
  return true;
}

std::int32_t DIBbitsRowBytes(const DIBbitsFormat& format, std::int32_t width) {
  // 32-bit rows never need padding; 24-bit rows are padded only on request, so a width of 5 gives
  // 15 bytes packed or 16 word-aligned.
  if (format.is32bpp) return width * 4;
  return format.wordAligned ? AlignedRowBytes(24, width) : width * 3;
}

void CopyPixelsOut(ConstPixelView image, const PixelArea& area, const DIBbitsFormat& format,
                   std::vector<std::uint8_t>& out) {
  const std::size_t rowBytes = static_cast<std::size_t>(DIBbitsRowBytes(format, area.width));
  // assign zero-fills first, so any word-alignment padding comes out as 0.
  out.assign(rowBytes * static_cast<std::size_t>(area.height), 0);
  const bool wholeImage = area.x == 0 && area.y == 0 && area.width == image.width && area.height == image.height;
  // The image's own layout matches this format only over the whole image, where every row is
  // contiguous, so a single memcpy replaces the pixel loop; any sub-area takes the loop.
  if (format.is32bpp && format.bgr && format.bottomUp && format.preMultiplied && wholeImage) {
    std::memcpy(out.data(), image.bits, out.size());
    return;
  }
  const std::size_t step = format.is32bpp ? 4 : 3;
  for (std::int32_t k = 0; k < area.height; ++k) {
    const std::uint8_t* from = pictureRow(image, area.y + k) + static_cast<std::size_t>(area.x) * 4;
    std::uint8_t* to = out.data() + outputRow(area, format, k) * rowBytes;
    for (std::int32_t c = 0; c < area.width; ++c, from += 4, to += step) {
      const std::uint8_t a = from[3];
      const std::uint8_t b = format.preMultiplied ? from[0] : unpremultiplied(from[0], a);
      const std::uint8_t g = format.preMultiplied ? from[1] : unpremultiplied(from[1], a);
      const std::uint8_t r = format.preMultiplied ? from[2] : unpremultiplied(from[2], a);
      to[0] = format.bgr ? b : r;
      to[1] = g;
      to[2] = format.bgr ? r : b;
      if (format.is32bpp) to[3] = a;
    }
  }
}

bool CopyPixelsIn(PixelView image, const PixelArea& area, const DIBbitsFormat& format,
                  std::span<const std::uint8_t> in) {
  const std::size_t rowBytes = static_cast<std::size_t>(DIBbitsRowBytes(format, area.width));
  // The length check comes before any write, so a short input leaves the image untouched.
  if (in.size() < rowBytes * static_cast<std::size_t>(area.height)) return false;
  const std::size_t step = format.is32bpp ? 4 : 3;
  for (std::int32_t k = 0; k < area.height; ++k) {
    const std::uint8_t* from = in.data() + outputRow(area, format, k) * rowBytes;
    // The format's preMultiplied field is never read here, so 32-bit bytes are stored exactly as
    // supplied, and 24-bit input leaves each destination alpha byte as it was.
    std::uint8_t* to = image.pixel(area.x, image.height - 1 - (area.y + k));
    for (std::int32_t c = 0; c < area.width; ++c, from += step, to += 4) {
      to[0] = format.bgr ? from[0] : from[2];
      to[1] = from[1];
      to[2] = format.bgr ? from[2] : from[0];
      if (format.is32bpp) to[3] = from[3];
    }
  }
  return true;
}

}  // namespace imaging
