// Small GIF, ICO/CUR and BMP files built byte by byte for the readers' tests, and the
// seed files the tests leave for the fuzzers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace imaging::test {

using Bytes = std::vector<std::uint8_t>;

// LZW-coded image data: the minimum code size byte, the data sub-blocks, the final 0.
Bytes EncodeGifData(const Bytes& indices, int minCodeSize);

// A GIF assembled block by block; tables are R, G, B triples.
class GifBuilder {
 public:
  GifBuilder(const std::string& signature, int screenWidth, int screenHeight, const Bytes& globalTable);
  GifBuilder& control(bool transparent, std::uint8_t index);
  GifBuilder& extension(std::uint8_t label, const Bytes& firstBlock);
  GifBuilder& zero();
  // Indices row by row from the top; an interlaced frame stores them in pass order.
  GifBuilder& frame(int left, int top, int width, int height, const Bytes& indices, const Bytes& localTable = {},
                    bool interlaced = false, int minCodeSize = 8);
  GifBuilder& trailer();
  Bytes bytes;
};

// A palette of `count` distinct colours as R, G, B triples.
Bytes Palette(int count);

// One image of an icon file: its directory size and bit count and its image data.
struct IconImage {
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::uint16_t directoryBitCount = 0;
  Bytes data;
  std::int64_t offsetShift = 0;  // moves the directory's offset away from the data
};

Bytes BuildIconFile(std::uint16_t idType, const std::vector<IconImage>& images);

// Bitmap entry data: header (height doubled), colour table, colour bits, AND mask.
// Pixel values are indices (bits <= 8) or B, G, R[, A] bytes, rows from the top;
// mask holds one 0/1 per pixel, rows from the top. A table shorter than the depth
// allows is declared by the header's colour count.
Bytes BitmapEntryData(int width, int height, int bits, const Bytes& table, const Bytes& pixels, const Bytes& mask,
                      std::uint16_t headerBitCount);

// The start of a PNG: signature and IHDR, enough for the icon directory.
Bytes PngHead(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType);

// The info header of a BMP: 12 (core), 40, 108 (V4) or 124 (V5) bytes. Bit-field masks
// (red, green, blue, alpha) go inside a V4 or V5 header, and after a 40-byte one when
// the compression is 3 (three masks) or 6 (four).
struct BmpHeader {
  std::uint32_t size = 40;
  std::uint32_t compression = 0;
  std::array<std::uint32_t, 4> masks{};
  std::uint32_t colorsUsed = 0;  // a colour table of this many entries (2^bits when 0 and bits <= 8)
  std::uint32_t sizeImage = 0;   // 0: the size of the pixel rows
};

// Bit-field masks red, green, blue, alpha of the common layouts with alpha.
inline constexpr std::array<std::uint32_t, 4> kArgb8888{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
inline constexpr std::array<std::uint32_t, 4> kRgba8888{0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
inline constexpr std::array<std::uint32_t, 4> kArgb4444{0x0F00, 0x00F0, 0x000F, 0xF000};
inline constexpr std::array<std::uint32_t, 4> kArgb1555{0x7C00, 0x03E0, 0x001F, 0x8000};

// A BMP file; pixels are bytes of `bits`-bit rows from the top, each row padded here.
Bytes BuildBmp(int width, int height, int bits, const Bytes& topDownRows, const BmpHeader& header = {});

// Writes `bytes` as a seed of the named fuzzer corpus when the test command asks for seeds.
void WriteSeed(const std::string& corpus, const std::string& name, const Bytes& bytes);

}  // namespace imaging::test
