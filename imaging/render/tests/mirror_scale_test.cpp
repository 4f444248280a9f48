/*
 * Checks MirrorPixels and ScalePixels on fixture pictures, reading each output back in top-down
 * coordinates and comparing it with the image pixel it should come from. Numbered pictures hold
 * the column in blue and the row in green, so each comparison also pins the position. The tests
 * also cover how the args are rewritten, when the calls refuse, and that a pending lightness is
 * applied once and then cleared.
 */
#include <gtest/gtest.h>

#include "imaging/render/mirror_scale.h"
#include "pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

// The rectangle starts at (2, 1) and is 10 x 5 in a 20 x 8 image. A horizontal flip makes column
// 20 - 1 - 2 = 17 the first one taken, and each later buffer column steps one to the left, ending
// at 8.
TEST(MirrorPixels, TakesTheRectangleFromTheFlippedImage) {
  const Picture image = Picture::numbered(20, 8);
  struct Case {
    int destWidth, destHeight;
    int fromX, fromY;  // image pixel that lands in buffer (0, 0)
    int stepX, stepY;  // direction through the image
  };
  const Case cases[] = {
      {-10, 5, 17, 1, -1, 1},    // horizontal: 20 - 1 - SrcX
      {10, -5, 2, 6, 1, -1},     // vertical: 8 - 1 - SrcY
      {-10, -5, 17, 6, -1, -1},  // both
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.destWidth << "x" << c.destHeight);
    MirrorArgs args{2, 1, 10, 5, c.destWidth, c.destHeight};
    float light = 0;
    PixelBuffer buffer;
    ASSERT_TRUE(MirrorPixels(image.view(), args, buffer, light));
    EXPECT_EQ(args.SrcX, 0);
    EXPECT_EQ(args.SrcY, 0);
    EXPECT_EQ(args.destWidth, 10);
    EXPECT_EQ(args.destHeight, 5);
    ASSERT_EQ(buffer.view().width, 10);
    ASSERT_EQ(buffer.view().height, 5);
    for (int k = 0; k < 5; ++k)
      for (int col = 0; col < 10; ++col)
        ASSERT_EQ(Picture::read(buffer.view(), col, k), image.at(c.fromX + c.stepX * col, c.fromY + c.stepY * k));
  }
}

// With positive sizes the call returns false, makes no buffer and leaves both the args and the
// pending lightness untouched.
TEST(MirrorPixels, PositiveSizesChangeNothing) {
  const Picture image = Picture::numbered(4, 4);
  MirrorArgs args{1, 1, 2, 2, 2, 2};
  float light = 30;
  PixelBuffer buffer;
  EXPECT_FALSE(MirrorPixels(image.view(), args, buffer, light));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(args.SrcX, 1);
  EXPECT_EQ(light, 30);
}

// Black plus lightness 50 becomes 127, and the lightness is reset to 0 so a later stage cannot add
// it again.
TEST(MirrorPixels, AppliesPendingLightnessOnce) {
  Picture image(2, 1);
  image.fill({0, 0, 0, 255});
  MirrorArgs args{0, 0, 2, 1, -2, 1};
  float light = 50;
  PixelBuffer buffer;
  ASSERT_TRUE(MirrorPixels(image.view(), args, buffer, light));
  EXPECT_EQ(light, 0);
  EXPECT_EQ(Picture::read(buffer.view(), 0, 0), (Bgra{127, 127, 127, 255}));
}

// Copies the output into a Picture so tests read it top-down. A refused call fails the test and
// yields whatever size the buffer has.
Picture scale(const Picture& source, ScaleArgs& args, bool highQuality, float light = 0) {
  PixelBuffer out;
  EXPECT_TRUE(ScalePixels(source.view(), args, highQuality, out, light));
  Picture result(out.view().width, out.view().height);
  for (int y = 0; y < result.height(); ++y)
    for (int x = 0; x < result.width(); ++x) result.set(x, y, Picture::read(out.view(), x, y));
  return result;
}

// Scaling by 2 turns each source pixel into a 2 x 2 block.
TEST(ScalePixels, NearestNeighbourDoublesIntoBlocks) {
  const Picture source = Picture::numbered(2, 2);
  ScaleArgs args{0, 0, 2, 2, 0, 0, 4, 4};
  const Picture out = scale(source, args, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.at(x, y), source.at(x / 2, y / 2));
}

TEST(ScalePixels, NearestNeighbourIsNotPixelCentred) {
  // 4 -> 3 samples at 0, 1.33, 2.67: columns 0, 1, 2 (a centred sampler would pick 0, 2, 3).
  const Picture source = Picture::numbered(4, 1);
  ScaleArgs args{0, 0, 4, 1, 0, 0, 3, 1};
  const Picture out = scale(source, args, false);
  EXPECT_EQ(out.at(0, 0).b, 0);
  EXPECT_EQ(out.at(1, 0).b, 1);
  EXPECT_EQ(out.at(2, 0).b, 2);
}

// At scale 1 with origin (-3, -2), 8 - 3 = 5 columns and 8 - 2 = 6 rows stay visible, starting
// from source (3, 2). At destX -8 or -9 no column reaches 0, so the call refuses and leaves
// destWidth at 8.
TEST(ScalePixels, NegativeOriginDropsTheHiddenPart) {
  const Picture source = Picture::numbered(8, 8);
  ScaleArgs args{0, 0, 8, 8, -3, -2, 8, 8};
  const Picture out = scale(source, args, false);
  EXPECT_EQ(args.destWidth, 5);
  EXPECT_EQ(args.destHeight, 6);
  EXPECT_EQ(out.at(0, 0), source.at(3, 2));  // starts with the fourth column and the third row
  EXPECT_EQ(out.at(4, 5), source.at(7, 7));

  for (int destX : {-8, -9}) {
    ScaleArgs hidden{0, 0, 8, 8, destX, 0, 8, 8};
    PixelBuffer none;
    float light = 0;
    EXPECT_FALSE(ScalePixels(source.view(), hidden, false, none, light));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(hidden.destWidth, 8);
  }
}

TEST(ScalePixels, BilinearKeepsToTheRectangle) {
  // Rectangle columns 2..5, rows 1..3 of a red picture; inside it blue rising to the right.
  Picture source(8, 6);
  source.fill({0, 0, 255, 255});
  for (int y = 1; y <= 3; ++y)
    for (int x = 2; x <= 5; ++x) source.set(x, y, {std::uint8_t(40 * x), 0, 0, 255});

  // At the same size, bilinear sampling must reproduce the rectangle exactly.
  ScaleArgs same{2, 1, 4, 3, 0, 0, 4, 3};
  const Picture copy = scale(source, same, true);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(copy.at(x, y), source.at(x + 2, y + 1)) << x << "," << y;

  // Doubling makes output column k sample rectangle column k / 2. No output pixel may hold red,
  // which lies only outside the rectangle.
  ScaleArgs up{2, 1, 4, 3, 0, 0, 8, 6};
  const Picture big = scale(source, up, true);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(big.at(x, y).r, 0) << x << "," << y;
  // Output columns 6 and 7 sample at 3 and 3.5: the last source column alone.
  EXPECT_EQ(big.at(6, 0).b, 200);
  EXPECT_EQ(big.at(7, 0).b, 200);
  EXPECT_EQ(big.at(5, 0).b, 180);  // halfway between 160 and 200
}

// Scaling 2 x 2 to 3 x 3 with lightness 50 must give 127 at the far corner and clear the pending
// value.
TEST(ScalePixels, AppliesPendingLightnessOnceToTheOutput) {
  Picture source(2, 2);
  source.fill({0, 0, 0, 255});
  ScaleArgs args{0, 0, 2, 2, 0, 0, 3, 3};
  float light = 50;
  PixelBuffer out;
  ASSERT_TRUE(ScalePixels(source.view(), args, false, out, light));
  EXPECT_EQ(light, 0);
  EXPECT_EQ(Picture::read(out.view(), 2, 2), (Bgra{127, 127, 127, 255}));
}

// The requested 99 x 99 is replaced by the 4 x 4 target size, so the 2 x 2 source doubles into it.
TEST(ScalePixels, WritesIntoADestinationImageAtItsSize) {
  const Picture source = Picture::numbered(2, 2);
  Picture target(4, 4);
  ScaleArgs args{0, 0, 2, 2, 0, 0, 99, 99};
  float light = 0;
  ASSERT_TRUE(ScalePixels(source.view(), args, false, target.view(), light));
  EXPECT_EQ(args.destWidth, 4);
  EXPECT_EQ(target.at(3, 3), source.at(1, 1));
  EXPECT_EQ(target.at(0, 0), source.at(0, 0));
}

}  // namespace
}  // namespace imaging
