/*
 * Tests the blend into 24-bit rows and 32-bit pictures, the clipping of a placement, the lightness
 * adjustment and the gray-scale weights. blendOne composes one source pixel over one destination
 * pixel of each kind, so every case checks both. Pictures come from the fixture, addressed
 * top-down and stored bottom-up.
 */
#include <gtest/gtest.h>

#include "imaging/render/composition.h"
#include "imaging/render/grayscale.h"
#include "imaging/render/lightness.h"
#include "pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

// One source pixel composed over one destination pixel of each kind.
struct Blended {
  Bgra rgb24;  // alpha byte unused
  Bgra argb32;
};

// The 24-bit result is read from the row's first three bytes and reported with alpha 0 to match
// the expected24 values.
Blended blendOne(Bgra source, Bgra destination, int alpha, int grayScale) {
  Picture src(1, 1);
  src.set(0, 0, source);
  const BlendPlacement place{0, 0, 0, 0, 1, 1};

  std::uint8_t row[4] = {destination.b, destination.g, destination.r, 0xEE};
  composeOnto(src.view(), place, alpha, grayScale, Rgb24View{row, 1, 1, rgb24Stride(1)});
  Picture dst(1, 1);
  dst.set(0, 0, destination);
  composeOnto(src.view(), place, alpha, grayScale, dst.view());
  return {{row[0], row[1], row[2], 0}, dst.at(0, 0)};
}

TEST(Composition, VariantsOfAlphaAndGrayscale) {
  struct Case {
    const char* name;
    Bgra source, destination;
    int alpha, grayScale;
    Bgra expected24, expected32;
  };
  const Bgra white{255, 255, 255, 255};
  const Bgra red{0, 0, 255, 255};
  // Half opacity over white: green is 255 * (255 - 127) / 255 = 128, while red stays 255. Partial
  // source alpha over white gives 127 for blue and green and 128 + 127 = 255 for red. Grey at
  // alpha 127 is 76 * 127 / 255 = 37.8, floored to 37.
  const Case cases[] = {
      {"opaque at full alpha is copied", {10, 20, 30, 255}, white, 255, -1, {10, 20, 30, 0}, {10, 20, 30, 255}},
      {"half opacity red over white", red, white, 127, -1, {128, 128, 255, 0}, {128, 128, 255, 255}},
      {"BT601 red", red, white, 255, gsfBT601, {76, 76, 76, 0}, {76, 76, 76, 255}},
      {"partial source alpha over transparent", {0, 0, 128, 128}, {}, 255, -1, {0, 0, 128, 0}, {0, 0, 128, 128}},
      {"partial source alpha over white", {0, 0, 128, 128}, white, 255, -1, {127, 127, 255, 0}, {127, 127, 255, 255}},
      {"grey at partial opacity", red, {0, 0, 0, 0}, 127, gsfBT601, {37, 37, 37, 0}, {37, 37, 37, 127}},
      // Colour above alpha breaks the premultiplied rule: the overflowing byte keeps its value.
      {"overflow keeps destination byte",
       {200, 0, 0, 100},
       {200, 10, 10, 255},
       255,
       -1,
       {200, 6, 6, 0},
       {200, 6, 6, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Blended got = blendOne(c.source, c.destination, c.alpha, c.grayScale);
    EXPECT_EQ(got.rgb24, c.expected24);
    EXPECT_EQ(got.argb32, c.expected32);
  }
}

// Every alpha and every gray-scale mode, including 0 and 5, must leave both destinations
// untouched, including the 32-bit alpha of 4.
TEST(Composition, TransparentSourceLeavesDestinationInEveryVariant) {
  const Bgra destination{1, 2, 3, 4};
  for (int alpha : {255, 127, 1})
    for (int gray : {-1, 0, 5}) {
      const Blended got = blendOne({0, 0, 0, 0}, destination, alpha, gray);
      EXPECT_EQ(got.rgb24, (Bgra{1, 2, 3, 0}));
      EXPECT_EQ(got.argb32, destination);
    }
}

// Starting 5 columns left of and 2 rows above the origin leaves 18 - 5 = 13 columns and 5 - 2 = 3
// rows, read from source column 7 and row 3. With no destination size there is no right or bottom
// cut.
TEST(Composition, NegativePositionSkipsColumnsAndRows) {
  const Picture src = Picture::numbered(20, 6);
  BlendPlacement place{2, 1, -5, -2, 18, 5};
  ASSERT_TRUE(clipBlendPlacement(place, std::nullopt));
  EXPECT_EQ(place.destWidth, 13);
  EXPECT_EQ(place.destHeight, 3);

  Picture dst(20, 6);
  composeOnto(src.view(), place, 255, -1, dst.view());
  EXPECT_EQ(dst.at(0, 0), src.at(7, 3));  // source column SrcX + 5, row SrcY + 2
  EXPECT_EQ(dst.at(12, 2), src.at(19, 5));
  EXPECT_EQ(dst.at(13, 0).a, 0);
  EXPECT_EQ(dst.at(0, 3).a, 0);

  // A placement lying wholly left of column 0 clips to nothing.
  BlendPlacement gone{0, 0, -20, 0, 20, 6};
  EXPECT_FALSE(clipBlendPlacement(gone, std::nullopt));
}

// Placed at column 2 of a 6-wide picture, only 4 of the 10 source columns remain, so source (3, 2)
// lands at (5, 3).
TEST(Composition, NarrowDestinationImageCutsAtItsRightEdge) {
  const Picture src = Picture::numbered(10, 4);
  Picture dst(6, 4);
  BlendPlacement place{0, 0, 2, 1, 10, 4};
  ASSERT_TRUE(clipBlendPlacement(place, ImageSize{6, 4}));
  composeOnto(src.view(), place, 255, -1, dst.view());
  EXPECT_EQ(dst.at(2, 1), src.at(0, 0));
  EXPECT_EQ(dst.at(5, 3), src.at(3, 2));
  EXPECT_EQ(dst.at(1, 1).a, 0);
}

// Three pixels take 9 bytes, padded to 12. Stored rows run bottom-up, so the top row starts at
// byte 12, with blue there and red at byte 14.
TEST(Composition, ReadBackRowsArePaddedAndBottomUp) {
  Picture src(3, 2);
  src.set(0, 0, {9, 8, 7, 255});  // top-left
  std::uint8_t bits[2 * 12] = {};
  ASSERT_EQ(rgb24Stride(3), 12);
  composeOnto(src.view(), {0, 0, 0, 0, 3, 2}, 255, -1, Rgb24View{bits, 3, 2, 12});
  EXPECT_EQ(bits[12], 9);  // second stored row is the top row
  EXPECT_EQ(bits[14], 7);
  EXPECT_EQ(bits[0], 0);
}

// Channels stay between 0 and alpha. +100 on alpha 128 caps every channel at 128. On opaque
// pixels, +50 adds 127 (giving 137 and 127, with 200 capped at 255) and -50 takes 127 (200 gives
// 73, the rest stop at 0).
TEST(Lightness, OffsetIsScaledByAlphaAndLimited) {
  struct Case {
    float light;
    Bgra in, expected;
  };
  const Case cases[] = {
      {100, {10, 20, 30, 128}, {128, 128, 128, 128}},
      {-100, {10, 20, 30, 128}, {0, 0, 0, 128}},
      {50, {10, 200, 0, 255}, {137, 255, 127, 255}},
      {-50, {10, 200, 0, 255}, {0, 73, 0, 255}},
      {50, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light);
    Picture p(1, 1);
    p.set(0, 0, c.in);
    AdjustLightness(p.view(), c.light);
    EXPECT_EQ(p.at(0, 0), c.expected);
  }
}

// The copying form reads the source and writes a new buffer. With an empty source, the buffer
// keeps its earlier 1 x 1 size.
TEST(Lightness, CopyLeavesSourceAndSkipsEmptySource) {
  Picture src(2, 1);
  src.fill({0, 0, 0, 255});
  PixelBuffer copy;
  AdjustLightness(src.view(), 100, copy);
  EXPECT_EQ(Picture::read(copy.view(), 1, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(src.at(1, 0), (Bgra{0, 0, 0, 255}));

  PixelBuffer untouched;
  untouched.reset(1, 1);
  AdjustLightness(ConstPixelView{}, 100, untouched);
  EXPECT_EQ(untouched.view().width, 1);
}

// Formula 42 is unknown and must fall back to the BT601 weights.
TEST(GrayScale, UnknownFormulaUsesBT601) {
  const GrayScaleWeights unknown = GetGrayScaleWeights(42);
  const GrayScaleWeights bt601 = GetGrayScaleWeights(gsfBT601);
  EXPECT_EQ(unknown.red, bt601.red);
  EXPECT_EQ(unknown.blue, bt601.blue);
  EXPECT_EQ(grayValue(GetGrayScaleWeights(gsfAverage), 255, 255, 255), 255);
}

}  // namespace
}  // namespace imaging
