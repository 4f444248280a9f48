/*
 * Checks pixel reads, area clipping, row sizes and the copy-out and copy-in conversions against
 * the Picture fixture. The "as stored" case shows the fixture keeps premultiplied BGRA rows
 * bottom-up, and a default DIBbitsFormat describes exactly that layout. PixelColor packs a colour
 * as R, G << 8, B << 16. Every other format field lets a copy reorder channels, flip rows, drop
 * alpha, pad rows or undo premultiplication.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/image/pixel_access.h"
#include "imaging/render/tests/pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

TEST(PixelAccess, PixelColorUndoesPremultiplicationOnRequest) {
  Picture picture(2, 2);
  // Stored as B, G, R, A: red at 128 with alpha 128.
  picture.set(1, 0, {0, 0, 128, 128});  // half-transparent pure red
  picture.set(0, 1, {10, 20, 30, 255});
  struct Case {
    int x, y;
    bool preMultiplied;
    std::int32_t color, alpha;
  };
  // At (1, 0), straight colour brings red back to 255 (128 * 255 / 128), while the premultiplied
  // read keeps 128. Coordinates outside 0..1 give colour -1 and alpha 0.
  const Case cases[] = {
      {1, 0, false, 255, 128}, {1, 0, true, 128, 128}, {0, 1, false, 30 | 20 << 8 | 10 << 16, 255},
      {0, 0, false, 0, 0},     {-1, 0, true, -1, 0},   {2, 0, true, -1, 0},
      {0, 2, true, -1, 0},     {0, -1, true, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " premultiplied " << c.preMultiplied);
    // The 99 marker shows that every call writes alpha, including calls outside the image.
    std::int32_t alpha = 99;
    EXPECT_EQ(PixelColor(picture.view(), c.x, c.y, c.preMultiplied, alpha), c.color);
    EXPECT_EQ(alpha, c.alpha);
  }
}

TEST(PixelAccess, AreasFillInZeroSizesAndAreCutToTheImage) {
  Picture picture(5, 4);
  struct Case {
    PixelArea in;
    bool ok;
    PixelArea out;
  };
  // A zero width or height means "to the image edge", so (2, 1) gives 5 - 2 = 3 by 4 - 1 = 3. A
  // size of 9 x 9 is cut to what remains, 2 x 2. Origins below 0, or at or beyond the width or
  // height, fail.
  const Case cases[] = {
      {{0, 0, 0, 0}, true, {0, 0, 5, 4}}, {{2, 1, 0, 0}, true, {2, 1, 3, 3}}, {{3, 2, 9, 9}, true, {3, 2, 2, 2}},
      {{1, 1, 2, 2}, true, {1, 1, 2, 2}}, {{-1, 0, 0, 0}, false, {}},         {{0, -1, 0, 0}, false, {}},
      {{5, 0, 0, 0}, false, {}},          {{0, 4, 1, 1}, false, {}},
  };
  for (const Case& c : cases) {
    PixelArea area = c.in;
    SCOPED_TRACE(testing::Message() << area.x << "," << area.y << " " << area.width << "x" << area.height);
    ASSERT_EQ(ClipPixelArea(picture.view(), area), c.ok);
    // After a refused area its contents are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(area.x, c.out.x);
    EXPECT_EQ(area.y, c.out.y);
    EXPECT_EQ(area.width, c.out.width);
    EXPECT_EQ(area.height, c.out.height);
  }
}

TEST(PixelAccess, RowBytesOfEachLayout) {
  // 32-bit rows take 4 bytes a pixel, so 5 pixels give 20.
  EXPECT_EQ(DIBbitsRowBytes({.is32bpp = true}, 5), 20);
  // Packed 24-bit rows take 3 bytes a pixel, so 5 pixels give 15.
  EXPECT_EQ(DIBbitsRowBytes({.is32bpp = false, .wordAligned = false}, 5), 15);
  EXPECT_EQ(DIBbitsRowBytes({.is32bpp = false, .wordAligned = true}, 5), 16);  // 15 + 1 fill byte
  // 4 x 3 = 12 is already a multiple of 4, so no fill byte is added.
  EXPECT_EQ(DIBbitsRowBytes({.is32bpp = false, .wordAligned = true}, 4), 12);
}

// A 2 x 2 picture: top row red (opaque), half-transparent green; bottom row blue, transparent.
Picture quarters() {
  Picture p(2, 2);
  p.set(0, 0, {0, 0, 200, 255});
  // The green is premultiplied. Straightened it becomes 64 * 255 / 128 = 127, truncated, as the
  // RGBA case below expects.
  p.set(1, 0, {0, 64, 0, 128});
  p.set(0, 1, {90, 0, 0, 255});
  return p;
}

TEST(PixelAccess, CopyOutInEveryLayout) {
  const Picture picture = quarters();
  struct Case {
    const char* name;
    DIBbitsFormat format;
    std::vector<std::uint8_t> bytes;
  };
  // The 24-bit cases keep premultiplied values (64, not 127) and drop alpha. The aligned case pads
  // each 6-byte row with 2 zero bytes to reach 8.
  const Case cases[] = {
      {"whole image as stored", {}, {90, 0, 0, 255, 0, 0, 0, 0, /* top row */ 0, 0, 200, 255, 0, 64, 0, 128}},
      {"top-down RGBA straight",
       {.bgr = false, .bottomUp = false, .preMultiplied = false},
       {200, 0, 0, 255, 0, 127, 0, 128, 0, 0, 90, 255, 0, 0, 0, 0}},
      {"24-bit packed BGR top-down", {.is32bpp = false, .bottomUp = false}, {0, 0, 200, 0, 64, 0, 90, 0, 0, 0, 0, 0}},
      {"24-bit aligned bottom-up RGB",
       {.bgr = false, .is32bpp = false, .wordAligned = true},
       {0, 0, 90, 0, 0, 0, 0, 0, 200, 0, 0, 0, 64, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector starts non-empty so the test can show that CopyPixelsOut replaces the contents
    // rather than appending.
    std::vector<std::uint8_t> out{1, 2, 3};
    CopyPixelsOut(picture.view(), {0, 0, 2, 2}, c.format, out);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(PixelAccess, CopyOutOfAnInnerArea) {
  const Picture picture = Picture::numbered(4, 3);
  std::vector<std::uint8_t> out;
  CopyPixelsOut(picture.view(), {1, 1, 2, 2}, {.bottomUp = false}, out);
  // The expected bytes read pixel (x, y) as B x, G y, R 0, A 255, taken top-down over columns 1-2
  // and rows 1-2.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 1, 0, 255, 2, 1, 0, 255, 1, 2, 0, 255, 2, 2, 0, 255}));
}

TEST(PixelAccess, CopyInIsTheReverseOfCopyOut) {
  const Picture source = Picture::numbered(3, 3);
  // Each format, including the 24-bit ones, must round-trip. The source and the black fill are
  // both opaque, so the comparison holds whether or not alpha is written back.
  for (const DIBbitsFormat format :
       {DIBbitsFormat{.bgr = false, .bottomUp = false}, DIBbitsFormat{.is32bpp = false, .wordAligned = true},
        DIBbitsFormat{.bgr = false, .is32bpp = false}}) {
    std::vector<std::uint8_t> bytes;
    CopyPixelsOut(source.view(), {1, 0, 2, 3}, format, bytes);
    Picture target(3, 3);
    target.fill({0, 0, 0, 255});
    ASSERT_TRUE(CopyPixelsIn(target.view(), {1, 0, 2, 3}, format, bytes));
    for (int y = 0; y < 3; ++y) {
      // Column 0 lies outside the area and must keep the fill.
      EXPECT_EQ(target.at(0, y), (Bgra{0, 0, 0, 255}));
      for (int x = 1; x < 3; ++x) EXPECT_EQ(target.at(x, y), source.at(x, y));
    }
  }
}

TEST(PixelAccess, CopyInRefusesAShortArrayAndChangesNothing) {
  Picture target(5, 2);
  const DIBbitsFormat format{.is32bpp = false, .wordAligned = true};
  // Five pixels at 3 bytes is 15, aligned to 16 per row. Two rows need 32 bytes, and this array
  // holds 31.
  const std::vector<std::uint8_t> bytes(16 * 2 - 1, 0xFF);
  EXPECT_FALSE(CopyPixelsIn(target.view(), {0, 0, 5, 2}, format, bytes));
  // The top row is still all zero, so the short array was refused before any pixel of that row was
  // written.
  for (int x = 0; x < 5; ++x) EXPECT_EQ(target.at(x, 0), Bgra{});
}

}  // namespace
}  // namespace imaging
