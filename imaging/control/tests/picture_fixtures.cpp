/*
 * Builds test pictures in memory. fill paints a c32bppDIB from a pixel rule, premultiplying each
 * colour by its alpha and writing rows in reverse. MakePng and MakeBmp then serialise that image
 * with the image object's own savers. MakeIco writes an icon file byte by byte without an image
 * object. PixelAt reads one stored pixel back, counting y from the top.
 */
#include "picture_fixtures.h"

#include <cstring>

namespace imaging::fixtures {

namespace {

// The image is marked as premultiplied with alpha if any pixel's alpha is below 255, and as a
// plain bitmap otherwise. For example, 0x80FFFFFF is stored with each colour byte 255 x 128 / 255
// = 128 and alpha 128.
void fill(c32bppDIB& image, int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
  image.InitializeDIB(width, height);
  bool alpha = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = rule(x, y);
      const std::uint32_t a = c >> 24;
      alpha = alpha || a != 255;
      // Stored rows run bottom-up, so rule row y lands in buffer row height - 1 - y. Each pixel
      // takes four bytes in B, G, R, A order.
      std::uint8_t* p = image.BitsPointer() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
      p[0] = static_cast<std::uint8_t>((c & 0xFF) * a / 255);
      p[1] = static_cast<std::uint8_t>(((c >> 8) & 0xFF) * a / 255);
      p[2] = static_cast<std::uint8_t>(((c >> 16) & 0xFF) * a / 255);
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
  image.SetHasAlpha(alpha);
  image.SetImageKind(alpha ? ikPremultipliedBitmap : ikBitmap);
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
  c32bppDIB image;
  fill(image, width, height, rule);
  std::vector<std::uint8_t> bytes;
  image.SaveToStream_PNG(bytes);
  return bytes;
}

std::vector<std::uint8_t> MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& rule) {
  c32bppDIB image;
  fill(image, width, height, rule);
  std::vector<std::uint8_t> bytes;
  image.SaveToStream(bytes);
  return bytes;
}

// The header holds reserved 0, type 1 and the entry count. After it come 16-byte directory
// entries, then each entry's data at the running offset. A data length is a 40-byte header, plus w
// x h x 4 colour bytes, plus an AND mask whose rows are padded to 4 bytes. For 16 x 16 that is 40
// + 1024 + 64 = 1128.
std::vector<std::uint8_t> MakeIco(const std::vector<std::pair<int, int>>& sizes, std::uint32_t argb) {
  std::vector<std::uint8_t> out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(0, 2);
  put(1, 2);
  put(static_cast<std::uint32_t>(sizes.size()), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  std::vector<std::uint32_t> lengths;
  for (auto [w, h] : sizes) {
    const std::uint32_t maskRow = ((w + 31) / 32) * 4;
    const std::uint32_t length = 40 + w * h * 4 + maskRow * h;
    // The directory stores sizes in one byte each, so a size of 256 is written as 0.
    put(w & 0xFF, 1);
    put(h & 0xFF, 1);
    put(0, 2);
    put(1, 2);
    put(32, 2);
    put(length, 4);
    put(offset, 4);
    offset += length;
  }
  for (auto [w, h] : sizes) {
    put(40, 4);
    put(w, 4);
    put(h * 2, 4);  // colour and mask rows
    put(1, 2);
    put(32, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int i = 0; i < w * h; ++i) put(argb, 4);
    // The AND mask is all zero bytes; the colour data carries the alpha.
    out.insert(out.end(), ((w + 31) / 32) * 4 * h, 0);
  }
  return out;
}

// Copies the four stored B, G, R, A bytes into a little-endian integer, which reads as 0xAARRGGBB.
// The buffer row is reversed, as in fill.
std::uint32_t PixelAt(const c32bppDIB& image, int x, int y) {
  std::uint32_t value = 0;
  std::memcpy(&value, image.BitsPointer() + (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4,
              4);
  return value;
}

}  // namespace imaging::fixtures
