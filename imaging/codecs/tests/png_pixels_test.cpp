// Row filters, pass geometry and sample conversion, on hand-made decoded data.
#include <gtest/gtest.h>

#include "imaging/codecs/png_pixels.h"
#include "imaging/codecs/tests/codec_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

PngSampleInfo sampleInfo(std::int32_t width, std::int32_t height, std::uint8_t depth, std::uint8_t colourType,
                         std::uint8_t interlace = 0) {
  PngSampleInfo info;
  info.header = {width, height, depth, colourType, interlace};
  PrepareGreyPalette(info);
  return info;
}

Bytes convertNonInterlaced(const PngSampleInfo& info, Bytes decoded, bool& ok) {
  Bytes bits(static_cast<std::size_t>(info.header.width) * info.header.height * 4, 0);
  ok = UnfilterNonInterlaced(decoded, info, bits.data());
  return bits;
}

TEST(PngPixels, DecodedDataSize) {
  struct Case {
    PngHeader header;
    std::size_t expected;
  };
  const Case cases[] = {
      {{3, 2, 8, 6, 0}, 2 * (12 + 1)},
      {{9, 1, 1, 0, 0}, 1 * (2 + 1)},
      // One row high, interlaced: passes 1, 2, 4 and 6 hold rows.
      {{8, 1, 8, 0, 1}, (1 + 1) + (1 + 1) + (2 + 1) + (4 + 1)},
      // Width 1: passes 2, 4 and 6 have rows but no columns, one byte per row each.
      {{1, 8, 8, 0, 1}, (1 + 1) + 1 + (1 + 1) + 2 + 2 * (1 + 1) + 4 + 4 * (1 + 1)},
      // Colour types 2, 4 and 6 exist only at 8 and 16 bits.
      {{4, 4, 4, 2, 0}, 0},
      {{4, 4, 16, 5, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodedDataSize(c.header), c.expected)
        << c.header.width << "x" << c.header.height << " depth " << int(c.header.bitDepth) << " type "
        << int(c.header.colourType) << " interlace " << int(c.header.interlaceMethod);
  }
}

TEST(PngPixels, LargestPassFitsTheWorkBuffer) {
  // 2 x 3 RGBA, interlaced: pass 6 (2 rows of 1 pixel, 10 bytes) is the largest.
  const PngSampleInfo info = sampleInfo(2, 3, 8, 6, 1);
  Bytes decoded(DecodedDataSize(info.header), 0);
  std::size_t at = 0;
  auto pixel = [&](std::uint8_t grey) {
    decoded[at++] = 0;
    for (int i = 0; i < 3; ++i) decoded[at++] = grey;
    decoded[at++] = 255;
  };
  pixel(1);           // pass 1: (0,0)
  pixel(2);           // pass 5: (0,2)
  decoded[at++] = 0;  // pass 6: (1,0)
  for (std::uint8_t v : {3, 3, 3, 255}) decoded[at++] = v;
  decoded[at++] = 0;  //          (1,2)
  for (std::uint8_t v : {4, 4, 4, 255}) decoded[at++] = v;
  decoded[at++] = 0;  // pass 7: row 1, both pixels
  for (std::uint8_t v : {5, 5, 5, 255, 6, 6, 6, 255}) decoded[at++] = v;
  // Passes 2 and 4 have a row but no column: counted in the size, never read.
  ASSERT_EQ(at + 2, decoded.size());
  Bytes bits(2 * 3 * 4, 0);
  ASSERT_TRUE(UnfilterInterlaced(decoded, info, bits.data()));
  // Rows bottom-up: y = 2, 1, 0.
  const Bytes expected = {2, 2, 2, 255, 4, 4, 4, 255, 5, 5, 5, 255, 6, 6, 6, 255, 1, 1, 1, 255, 3, 3, 3, 255};
  EXPECT_EQ(bits, expected);
}

TEST(PngPixels, UnknownFilterByte) {
  // Non-interlaced: the row stays as stored and decoding goes on.
  const PngSampleInfo flat = sampleInfo(2, 1, 8, 0);
  bool ok = false;
  EXPECT_EQ(convertNonInterlaced(flat, {7, 10, 20}, ok), (Bytes{10, 10, 10, 255, 20, 20, 20, 255}));
  EXPECT_TRUE(ok);
  // Interlaced: no image.
  const PngSampleInfo interlaced = sampleInfo(1, 1, 8, 0, 1);
  Bytes bits(4, 0);
  EXPECT_FALSE(UnfilterInterlaced(Bytes{7, 10}, interlaced, bits.data()));
}

TEST(PngPixels, FiltersUseThePreviousRowOfThePass) {
  // Sub, Up, Average and Paeth on a 2 x 4 grey image, each against known rows.
  const PngSampleInfo info = sampleInfo(2, 4, 8, 0);
  bool ok = false;
  const Bytes bits = convertNonInterlaced(info, {1, 10, 5, 2, 1, 1, 3, 4, 8, 4, 1, 250}, ok);
  ASSERT_TRUE(ok);
  // Rows: [10, 15], [11, 16], [4 + 5, 8 + (9 + 16) / 2] = [9, 20], [1 + 9, 250 + 20] = [10, 14].
  const Bytes expected = {10, 10, 10, 255, 14, 14, 14, 255, 9,  9,  9,  255, 20, 20, 20, 255,
                          11, 11, 11, 255, 16, 16, 16, 255, 10, 10, 10, 255, 15, 15, 15, 255};
  EXPECT_EQ(bits, expected);
}

TEST(PngPixels, GreyLevelsScaleToFullRange) {
  struct Case {
    std::uint8_t depth;
    std::uint8_t sample;
    std::uint8_t level;
  };
  for (const Case& c : {Case{4, 15, 255}, Case{4, 1, 17}, Case{2, 1, 85}, Case{2, 3, 255}, Case{1, 1, 255}}) {
    const PngSampleInfo info = sampleInfo(1, 1, c.depth, 0);
    bool ok = false;
    const Bytes bits = convertNonInterlaced(info, {0, static_cast<std::uint8_t>(c.sample << (8 - c.depth))}, ok);
    EXPECT_EQ(bits, (Bytes{c.level, c.level, c.level, 255})) << int(c.depth) << "-bit sample " << int(c.sample);
  }
}

TEST(PngPixels, SixteenBitKeysCompareAllBits) {
  PngSampleInfo info = sampleInfo(2, 1, 16, 2);
  info.alphaTable = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
  info.transparentKey = 0x34 * 65536 + 0x78 * 256 + 0xBC;
  bool ok = false;
  const Bytes bits =
      convertNonInterlaced(info, {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x12, 0xFF, 0x56, 0x00, 0x9A, 0x00}, ok);
  EXPECT_EQ(bits, (Bytes{0, 0, 0, 0, 0x9A, 0x56, 0x12, 255}));
}

TEST(PngPixels, PartialAlphaIsPremultipliedByTruncation) {
  const PngSampleInfo info = sampleInfo(1, 1, 8, 6);
  bool ok = false;
  EXPECT_EQ(convertNonInterlaced(info, {0, 200, 100, 50, 128}, ok), (Bytes{25, 50, 100, 128}));
}

TEST(PngPixels, PaletteEdges) {
  // An index past a short palette shows black; with tRNS it keeps its own alpha.
  PngSampleInfo shortPalette = sampleInfo(2, 1, 8, 3);
  shortPalette.palette = {1, 2, 3};
  bool ok = false;
  EXPECT_EQ(convertNonInterlaced(shortPalette, {0, 1, 0}, ok), (Bytes{0, 0, 0, 255, 3, 2, 1, 255}));
  EXPECT_TRUE(ok);
  shortPalette.alphaTable.assign(256, 255);
  shortPalette.alphaTable[1] = 0;
  shortPalette.transparentKey = 0;
  EXPECT_EQ(convertNonInterlaced(shortPalette, {0, 1, 0}, ok), (Bytes{0, 0, 0, 0, 3, 2, 1, 255}));
  // Without PLTE a 1-bit palette image is black and white.
  const PngSampleInfo bare = sampleInfo(2, 1, 1, 3);
  EXPECT_EQ(convertNonInterlaced(bare, {0, 0x40}, ok), (Bytes{0, 0, 0, 255, 255, 255, 255, 255}));
  // Palette at 16 bits is not PNG: the pixels stay transparent.
  const PngSampleInfo deep = sampleInfo(1, 1, 16, 3);
  EXPECT_EQ(convertNonInterlaced(deep, {0, 0, 1}, ok), (Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace imaging
