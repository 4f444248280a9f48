/*
 * Builds a BMP file in memory: a 14-byte file header and a 40-byte info header, written
 * little-endian, then the pixel rows. With alpha, the image's own bottom-up 32-bit rows are copied
 * unchanged. Without alpha, CopyPixelsOut converts them to 24-bit BGR rows, padded to whole words
 * and bottom row first. `out` is replaced only once the whole buffer is built.
 */
#include "imaging/image/bmp_bytes.h"

#include <cstring>
#include <utility>

#include "imaging/image/dib_rows.h"
#include "imaging/image/pixel_access.h"

namespace imaging {

namespace {

// Low byte first, as every BMP header field is stored.
void put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

}  // namespace

void BmpBytes(ConstPixelView image, bool alpha, std::vector<std::uint8_t>& out) {
  const std::uint8_t bitCount = alpha ? 32 : 24;
  const std::size_t imageSize =
      static_cast<std::size_t>(AlignedRowBytes(bitCount, image.width)) * static_cast<std::size_t>(image.height);
  // Zero-filled, so the fields never written (reserved bytes, compression BI_RGB, resolution,
  // colour counts) stay 0.
  std::vector<std::uint8_t> bytes(kBmpHeadersSize + imageSize, 0);
  std::uint8_t* h = bytes.data();
  h[0] = 'B';
  h[1] = 'M';
  put32(h + 2, static_cast<std::uint32_t>(bytes.size()));
  // 54 = the 14-byte file header plus the 40-byte info header.
  put32(h + 10, kBmpHeadersSize);
  put32(h + 14, 40);
  put32(h + 18, static_cast<std::uint32_t>(image.width));
  // A positive height marks the rows as bottom-up.
  put32(h + 22, static_cast<std::uint32_t>(image.height));
  put16(h + 26, 1);
  put16(h + 28, bitCount);
  put32(h + 34, static_cast<std::uint32_t>(imageSize));
  if (alpha) {
    // At 32 bits AlignedRowBytes gives width x 4, exactly the view's gapless row length, so the
    // bits copy straight. At 24 bits a 3-pixel row needs 12 bytes rather than 9, hence the
    // conversion below.
    std::memcpy(h + kBmpHeadersSize, image.bits, imageSize);
  } else {
    std::vector<std::uint8_t> rows;
    CopyPixelsOut(image, PixelArea{0, 0, image.width, image.height},
                  DIBbitsFormat{.bgr = true, .is32bpp = false, .wordAligned = true, .bottomUp = true}, rows);
    std::memcpy(h + kBmpHeadersSize, rows.data(), imageSize);
  }
  out = std::move(bytes);
}

}  // namespace imaging
