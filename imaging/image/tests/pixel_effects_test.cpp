/*
 * Checks the pixel effects on the Picture fixture: checkerboard fill, premultiplied inversion,
 * exact-colour replacement and the blurred drop shadow. Colours are passed as COLORREF values (red
 * in the low byte), while pixels are compared as B, G, R, A. The shadow is checked two ways:
 * against a plain reference blur at many depths, and by hand-worked values at depths 0 and 1.
 */
#include <gtest/gtest.h>

#include <random>

#include "imaging/image/benchmark/box_blur_reference.h"
#include "imaging/image/pixel_effects.h"
#include "imaging/render/tests/pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

// COLORREF layout puts red in the low byte.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kTeal = 0x808000;  // R 0, G 128, B 128

TEST(PixelEffects, CheckerBoardAlternatesAlongRowsAndFromRowToRow) {
  Picture picture(5, 3);
  FillCheckerBoard(picture.view(), 2, kRed, kTeal);
  const Bgra red{0, 0, 255, 255}, teal{128, 128, 0, 255};
  // Cells are 2 pixels wide. Along a row the colour flips every 2 pixels, so x = 4 starts a third
  // cell and is red again. Row 2 starts the second band of cells, so its pattern is shifted.
  const char* expected[] = {"rrttr", "rrttr", "ttrrt"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(picture.at(x, y), expected[y][x] == 'r' ? red : teal);
    }
}

TEST(PixelEffects, CheckerSizeBelowOneIsOnePixel) {
  for (int size : {0, -5}) {
    Picture picture(3, 2);
    // A size of 0 or -5 must act as 1, so colours alternate per pixel: (2, 1) has an odd
    // coordinate sum and is black.
    FillCheckerBoard(picture.view(), size, 0xFFFFFF, 0);
    EXPECT_EQ(picture.at(0, 0), (Bgra{255, 255, 255, 255}));
    EXPECT_EQ(picture.at(1, 0), (Bgra{0, 0, 0, 255}));
    EXPECT_EQ(picture.at(0, 1), (Bgra{0, 0, 0, 255}));
    EXPECT_EQ(picture.at(2, 1), (Bgra{0, 0, 0, 255}));
  }
}

TEST(PixelEffects, InverseStaysPremultipliedAndSkipsTransparentPixels) {
  Picture picture(3, 1);
  picture.set(0, 0, {10, 20, 30, 255});
  picture.set(1, 0, {0, 64, 100, 128});
  picture.set(2, 0, {0, 0, 0, 0});
  InvertPixels(picture.view());
  EXPECT_EQ(picture.at(0, 0), (Bgra{245, 235, 225, 255}));
  // Each channel becomes alpha minus value: 128 - 0, 128 - 64 and 128 - 100 give 128, 64 and 28,
  // so the pixel stays premultiplied.
  EXPECT_EQ(picture.at(1, 0), (Bgra{128, 64, 28, 128}));
  EXPECT_EQ(picture.at(2, 0), Bgra{});
}

TEST(PixelEffects, KeyOfAColorrefIsItsOpaquePixel) {
  // COLORREF R 0x11, G 0x22, B 0x33 becomes the 32-bit pixel A FF, R 11, G 22, B 33.
  EXPECT_EQ(OpaquePixelOf(0x00332211), 0xFF112233u);
  EXPECT_EQ(OpaquePixelOf(0xFF000000), 0xFF000000u);  // the top byte of the COLORREF is ignored
}

TEST(PixelEffects, ReplacePixelsReportsWhetherAnyChanged) {
  Picture picture(2, 1);
  picture.set(0, 0, {0x33, 0x22, 0x11, 255});
  picture.set(1, 0, {0x33, 0x22, 0x11, 254});
  EXPECT_TRUE(ReplacePixels(picture.view(), OpaquePixelOf(0x332211), 0));
  EXPECT_EQ(picture.at(0, 0), Bgra{});
  // Alpha 254 differs from the key's 255, so this pixel is not replaced.
  EXPECT_EQ(picture.at(1, 0), (Bgra{0x33, 0x22, 0x11, 254}));
  // Nothing matches any more, so the second call reports no change.
  EXPECT_FALSE(ReplacePixels(picture.view(), OpaquePixelOf(0x332211), 0));
}

TEST(PixelEffects, ShadowOfDepthZeroIsTheAlphaInTheShadowColour) {
  Picture source(2, 1);
  source.set(0, 0, {1, 2, 3, 255});
  source.set(1, 0, {0, 0, 0, 51});
  Picture shadow(2, 1);
  BlurShadow(source.view(), 0, 0x0A14FF, shadow.view());  // R 255, G 20, B 10
  EXPECT_EQ(shadow.at(0, 0), (Bgra{10, 20, 255, 255}));
  // Alpha 51 scales each channel by 51 / 255: 10 gives 2, 20 gives 4 and 255 gives 51.
  EXPECT_EQ(shadow.at(1, 0), (Bgra{2, 4, 51, 51}));
}

TEST(PixelEffects, ShadowMatchesThePlainBoxBlurAtEveryDepth) {
  // A fixed seed makes the random alphas the same on every run.
  std::mt19937 random(11);
  Picture source(13, 7);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) source.set(x, y, {0, 0, 0, static_cast<std::uint8_t>(random())});
  // Pixel (0, 0) is forced opaque so at least one full-alpha source pixel is present.
  source.set(0, 0, {0, 0, 0, 255});
  // Depths 15 and -2 exercise the clamping in ShadowDepth.
  for (int depth : {0, 1, 3, 10, 15, -2}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    // The shadow canvas grows by the clamped depth on each side.
    const int grow = 2 * ShadowDepth(depth);
    Picture fast(13 + grow, 7 + grow), plain(13 + grow, 7 + grow);
    BlurShadow(source.view(), depth, 0x446688, fast.view());
    reference::NaiveShadow(source.view(), depth, 0x446688, plain.view());
    for (int y = 0; y < fast.height(); ++y)
      for (int x = 0; x < fast.width(); ++x) ASSERT_EQ(fast.at(x, y), plain.at(x, y)) << x << "," << y;
  }
  EXPECT_EQ(ShadowDepth(15), 10);
  EXPECT_EQ(ShadowDepth(-1), 0);
}

TEST(PixelEffects, FullyOpaqueShadowCentreTakesTheColourUnscaled) {
  Picture source(5, 5);
  source.fill({0, 0, 0, 255});
  Picture shadow(7, 7);
  BlurShadow(source.view(), 1, 0x123456, shadow.view());
  EXPECT_EQ(shadow.at(3, 3), (Bgra{0x12, 0x34, 0x56, 255}));
  // At depth 1 the corner's 3 x 3 box covers a single opaque source pixel of 9, so alpha is 255 /
  // 9 = 28. Each channel is scaled by 28 / 255.
  EXPECT_EQ(shadow.at(0, 0), (Bgra{0x12 * 28 / 255, 0x34 * 28 / 255, 0x56 * 28 / 255, 28}));  // 255 / 9
}

}  // namespace
}  // namespace imaging
