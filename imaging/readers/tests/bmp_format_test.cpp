/*
 * Tests that ReadBmpLayout sends each BMP down one of three routes. Direct means CopyBmpRows reads
 * 32-bit rows and alpha-masked rows itself. Platform leaves the file to the system decoder.
 * Refused means the data cannot hold what the header declares. Files come from test::BuildBmp,
 * with single fields overwritten or bytes cut from the end, and each is handed to test::WriteSeed
 * under its case's name. Further tests check that both row orders copy alike and how
 * HimetricToPixels rounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "imaging/readers/bmp_format.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

TEST(BmpFormat, RouteByHeader) {
  const Bytes rows32(2 * 2 * 4, 0x55);
  const Bytes good = test::BuildBmp(2, 2, 32, rows32);
  Bytes cut = good;
  cut.resize(cut.size() - 1);
  Bytes farPixels = good;
  // Byte 13 is the high byte of the pixel offset at 10, so the offset becomes at least 0x7F000000.
  farPixels[13] = 0x7F;  // bfOffBits far past the end

  struct Case {
    const char* name;
    Bytes file;
    BmpRoute route;
    bool isBmp;
  };
  // Only uncompressed 32-bit rows go Direct; 24-bit rows and bit fields without alpha go to the
  // platform. Losing one byte of the last row, or a zero width or height, is refused. Bytes not
  // starting with BM still go to the platform, with isBmp false.
  const Case cases[] = {
      {"32-bit bottom-up", good, BmpRoute::Direct, true},
      {"32-bit top-down", test::BuildBmp(2, -2, 32, rows32), BmpRoute::Direct, true},
      {"24-bit", test::BuildBmp(2, 2, 24, Bytes(12, 1)), BmpRoute::Platform, true},
      {"bit fields without alpha", test::BuildBmp(2, 2, 32, rows32, {40, 3}), BmpRoute::Platform, true},
      {"cut before the last row ends", cut, BmpRoute::Refused, true},
      {"pixel offset beyond the data", farPixels, BmpRoute::Refused, true},
      {"width 0", test::BuildBmp(0, 2, 32, {}), BmpRoute::Refused, true},
      {"height 0", test::BuildBmp(2, 0, 32, {}), BmpRoute::Refused, true},
      {"not BM", Bytes{'J', 'F', 0, 0}, BmpRoute::Platform, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BmpLayout layout = ReadBmpLayout(c.file);
    EXPECT_EQ(layout.route, c.route);
    EXPECT_EQ(layout.isBmp, c.isBmp);
    test::WriteSeed("bmp", std::string(c.name) + ".bmp", c.file);
  }
}

// Sets the 32-bit little-endian field at `at`.
Bytes withField(Bytes file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

Bytes cutBy(Bytes file, std::size_t bytes) {
  file.resize(file.size() - bytes);
  return file;
}

TEST(BmpFormat, DataThatCannotHoldWhatTheHeaderDeclaresIsRefused) {
  struct Case {
    std::string name;
    Bytes file;
    BmpRoute route;
  };
  std::vector<Case> cases;
  // Rows of 5 pixels: the last row's padding is not data any decoder reads.
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    const Bytes whole = test::BuildBmp(5, 3, bits, Bytes(5 * 3 * 4, 0x11));
    const BmpRoute readable = bits == 32 ? BmpRoute::Direct : BmpRoute::Platform;
    // Stored rows round bits up to 4 bytes, while a decoder reads them only up to the byte. For 5
    // pixels at 4 bits that is (20 + 31) / 32 * 4 = 4 stored and (20 + 7) / 8 = 3 read, so the
    // padding is 1. Cutting exactly the padding keeps the route; one byte more is refused.
    const std::size_t padding = static_cast<std::size_t>((5 * bits + 31) / 32 * 4 - (5 * bits + 7) / 8);
    cases.push_back({std::to_string(bits) + "-bit whole", whole, readable});
    cases.push_back({std::to_string(bits) + "-bit without the last padding", cutBy(whole, padding), readable});
    cases.push_back({std::to_string(bits) + "-bit one pixel byte short", cutBy(whole, padding + 1), BmpRoute::Refused});
  }
  // 70 bytes declaring 20000 x 5 at 32 bits; 200 bytes declaring 32 x 32 at 24.
  cases.push_back({"tiny file, wide rows", withField(cutBy(test::BuildBmp(1, 5, 32, Bytes(20, 0)), 4), 18, 20000),
                   BmpRoute::Refused});
  // 54 bytes of headers plus 146 pixel bytes make 200, against 32 rows of 96 bytes declared.
  cases.push_back({"200 bytes for 32 x 32", cutBy(test::BuildBmp(32, 32, 24, Bytes(32 * 32 * 3, 0)), 32 * 32 * 3 - 146),
                   BmpRoute::Refused});
  // Pixels right after the header and the file cut 100 bytes in: 256 colours do not fit, 2 do.
  const Bytes eightBit = test::BuildBmp(2, 2, 8, {0, 1, 2, 3});
  // Sets the pixel offset to 54, right after the headers, on a copy cut to its first 100 bytes.
  const Bytes shortTable = Bytes(eightBit.begin(), eightBit.begin() + 100);
  cases.push_back({"colour table beyond the data", withField(shortTable, 10, 14 + 40), BmpRoute::Refused});
  // Offset 46 is 14 + 32, the header's count of colours. Naming 2 makes the table 8 bytes, which
  // fits in 100.
  cases.push_back(
      {"short colour table declared", withField(withField(shortTable, 10, 14 + 40), 46, 2), BmpRoute::Platform});
  // Offset 14 is the info header's own size field; 0x1000 bytes run past the whole file.
  cases.push_back({"header size beyond the data", withField(eightBit, 14, 0x1000), BmpRoute::Refused});
  cases.push_back({"header cut", Bytes(eightBit.begin(), eightBit.begin() + 30), BmpRoute::Refused});
  const Bytes core = test::BuildBmp(3, 2, 24, Bytes(18, 5), {12});
  cases.push_back({"core header", core, BmpRoute::Platform});
  // Each row of 3 pixels at 24 bits is 9 bytes padded to 12. Cutting the 3 padding bytes and one
  // more leaves the last row a byte short.
  cases.push_back({"core header one pixel byte short", cutBy(core, 3 + 1), BmpRoute::Refused});
  // Compressed rows are as long as the header says.
  const Bytes rle = test::BuildBmp(1, 1, 8, {0}, {40, 1, {}, 0, 4});
  cases.push_back({"RLE inside the data", rle, BmpRoute::Platform});
  // Offset 34 is 14 + 20, the declared compressed size. Raising it to 5 makes it run past the
  // data, which the test expects to be refused.
  cases.push_back({"RLE longer than the data", withField(rle, 34, 5), BmpRoute::Refused});
  // The pixel limit holds whatever the data: 8191 x 8192 is the largest square-ish size.
  cases.push_back({"RLE at the pixel limit", withField(withField(rle, 18, 8191), 22, 8192), BmpRoute::Platform});
  cases.push_back({"RLE over the pixel limit", withField(withField(rle, 18, 8192), 22, 8192), BmpRoute::Refused});
  // 0u - 8192 is the height -8192: top-down, with its magnitude still counted against the limit.
  cases.push_back(
      {"top-down over the pixel limit", withField(withField(rle, 18, 8192), 22, 0u - 8192), BmpRoute::Refused});
  // Run-length rows run bottom-up only and carry the size of their data: no format
  // defines them otherwise.
  const Bytes rle4 = test::BuildBmp(1, 1, 4, {0}, {40, 2, {}, 0, 4});
  cases.push_back({"RLE4 inside the data", rle4, BmpRoute::Platform});
  // 0u - 1 stores the height -1, which makes the rows top-down.
  cases.push_back({"RLE8 top-down", withField(rle, 22, 0u - 1), BmpRoute::Refused});
  cases.push_back({"RLE4 top-down", withField(rle4, 22, 0u - 1), BmpRoute::Refused});
  cases.push_back({"RLE8 of no size", withField(rle, 34, 0), BmpRoute::Refused});
  cases.push_back({"RLE4 of no size", withField(rle4, 34, 0), BmpRoute::Refused});
  // Top-down rows without run lengths are not refused; they go to the platform.
  cases.push_back({"24-bit top-down", test::BuildBmp(2, -2, 24, Bytes(12, 1)), BmpRoute::Platform});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadBmpLayout(c.file).route, c.route);
    test::WriteSeed("bmp", c.name + ".bmp", c.file);
  }
}

// Pixels whose masks include alpha are read Direct into B, G, R, A bytes, at heights 1 and -1
// alike. In the ARGB4444 case the word 0x8F41 splits into alpha 8, red F, green 4 and blue 1, each
// widened by 17 to give 136, 255, 68 and 17. Cases with no expected bytes must go to the platform
// instead.
TEST(BmpFormat, AlphaMasksAreReadDirectly) {
  using test::kArgb1555, test::kArgb4444, test::kArgb8888, test::kRgba8888;
  struct Case {
    const char* name;
    int bits;
    test::BmpHeader header;
    Bytes row;       // two pixels as stored
    Bytes expected;  // B, G, R, A of both; empty: not read here
  };
  const Case cases[] = {
      {"V5, 32 bits, ARGB", 32, {124, 3, kArgb8888}, {10, 20, 30, 128, 1, 2, 3, 255}, {10, 20, 30, 128, 1, 2, 3, 255}},
      {"V4, 32 bits, RGBA", 32, {108, 3, kRgba8888}, {128, 30, 20, 10, 0, 0, 0, 0}, {30, 20, 10, 128, 0, 0, 0, 0}},
      {"V5, ARGB4444", 16, {124, 3, kArgb4444}, {0x41, 0x8F, 0, 0}, {17, 68, 255, 136, 0, 0, 0, 0}},
      {"V4, ARGB1555", 16, {108, 3, kArgb1555}, {0x10, 0xFC, 0x1F, 0}, {132, 0, 255, 255, 255, 0, 0, 0}},
      {"alpha bit fields after a plain header",
       16,
       {40, 6, kArgb4444},
       {0x41, 0x8F, 0, 0},
       {17, 68, 255, 136, 0, 0, 0, 0}},
      {"V5, 32 bits uncompressed", 32, {124, 0}, {10, 20, 30, 128, 1, 2, 3, 255}, {10, 20, 30, 128, 1, 2, 3, 255}},
      {"bit fields without an alpha mask", 32, {40, 3, kArgb8888}, {10, 20, 30, 128, 1, 2, 3, 255}, {}},
      {"V5, 16 bits uncompressed", 16, {124, 0}, {0x41, 0x8F, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int height : {1, -1}) {
      const Bytes file = test::BuildBmp(2, height, c.bits, c.row, c.header);
      const BmpLayout layout = ReadBmpLayout(file);
      test::WriteSeed("bmp", std::string(c.name) + ".bmp", file);
      if (c.expected.empty()) {
        EXPECT_EQ(layout.route, BmpRoute::Platform);
        continue;
      }
      ASSERT_EQ(layout.route, BmpRoute::Direct);
      // Two pixels of one row at 4 bytes each.
      Bytes pixels(8);
      CopyBmpRows(file, layout, pixels.data());
      EXPECT_EQ(pixels, c.expected);
    }
  }
}

// The same row bytes are given to BuildBmp for heights 3 x 2 and 3 x -2. Their copies must match,
// so the height's sign never changes the pixels that come out.
TEST(BmpFormat, TopDownAndBottomUpGiveTheSamePixels) {
  Bytes rows;
  for (int i = 0; i < 3 * 2 * 4; ++i) rows.push_back(static_cast<std::uint8_t>(i * 9));
  const Bytes up = test::BuildBmp(3, 2, 32, rows);
  const Bytes down = test::BuildBmp(3, -2, 32, rows);
  Bytes fromUp(rows.size()), fromDown(rows.size());
  CopyBmpRows(up, ReadBmpLayout(up), fromUp.data());
  CopyBmpRows(down, ReadBmpLayout(down), fromDown.data());
  EXPECT_EQ(fromUp, fromDown);
  EXPECT_EQ(Bytes(fromUp.begin(), fromUp.begin() + 12), Bytes(rows.begin() + 12, rows.end()))
      << "the first row in memory is the bottom one";
}

// Himetric values are hundredths of a millimetre, 2540 to the inch. At 1 per inch, 1270, 3810,
// 6350 and 8890 are 0.5, 1.5, 2.5 and 3.5, and they round to the even neighbours 0, 2, 2 and 4.
TEST(BmpFormat, HimetricToPixelsRoundsHalvesToEven) {
  struct Case {
    std::int32_t value, perInch, expected;
  };
  const Case cases[] = {
      {2540, 96, 96}, {2540, 120, 120}, {1270, 1, 0}, {3810, 1, 2}, {6350, 1, 2}, {8890, 1, 4}, {0, 96, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HimetricToPixels(c.value, c.perInch), c.expected) << c.value << " at " << c.perInch;
}

}  // namespace
}  // namespace imaging
