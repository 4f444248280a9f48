/*
 * Tests the square canvas size for a rotation and what rotateIntoCanvas draws into it. Each test
 * builds a picture of known colours, rotates it into a canvas, and finds where a colour landed
 * with extentOf. It checks quarter turns in both directions at both quality settings, angles small
 * enough to draw unturned, and that only the chosen source rectangle is sampled.
 */
#include <gtest/gtest.h>

#include "imaging/render/rotation.h"
#include "pixel_fixture.h"

namespace imaging {
namespace {

using test::Bgra;
using test::Picture;

const Bgra kRed{0, 0, 255, 255};
const Bgra kBlue{255, 0, 0, 255};

// A 10 x 20 picture whose top row is red and the rest blue.
Picture redTopped() {
  Picture p(10, 20);
  p.fill(kBlue);
  for (int x = 0; x < 10; ++x) p.set(x, 0, kRed);
  return p;
}

struct Extent {
  // Left and top start very large and right and bottom start at -1, so a colour that never appears
  // leaves right at -1.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Extent extentOf(const Picture& canvas, Bgra colour) {
  Extent e;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y) == colour) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      }
  return e;
}

Picture rotate(const Picture& source, float angle, bool highQuality = false) {
  const int side = rotationCanvasSize(source.width(), source.height());
  Picture canvas(side, side);
  // Passes the angle, origin 0,0 and the source's size twice, so the whole picture is the sampled
  // rectangle.
  rotateIntoCanvas(source.view(), {angle, 0, 0, source.width(), source.height(), source.width(), source.height()},
                   highQuality, canvas.view());
  return canvas;
}

TEST(Rotation, CanvasIsTheRoundedDiagonal) {
  // The diagonal is rounded: sqrt(10² + 20²) ≈ 22.36 gives 22, 3-4 gives exactly 5, and sqrt(2) ≈
  // 1.41 gives 1.
  EXPECT_EQ(rotationCanvasSize(10, 20), 22);
  EXPECT_EQ(rotationCanvasSize(3, 4), 5);
  EXPECT_EQ(rotationCanvasSize(1, 1), 1);
}

TEST(Rotation, QuarterTurnsMoveTheTopEdge) {
  const Picture source = redTopped();
  for (bool highQuality : {false, true}) {
    SCOPED_TRACE(highQuality);
    const Extent clockwise = extentOf(rotate(source, 90, highQuality), kRed);
    // Turned 90 degrees clockwise, the 10-pixel red row becomes a one-pixel-wide column.
    EXPECT_GE(clockwise.left, 11);  // right half of the 22-wide canvas
    EXPECT_EQ(clockwise.right - clockwise.left, 0);
    EXPECT_GE(clockwise.bottom - clockwise.top, 8);  // an edge pixel may fall out by rounding

    const Extent counter = extentOf(rotate(source, -90, highQuality), kRed);
    // A counter-clockwise turn puts that column in the left half instead.
    EXPECT_LE(counter.right, 10);
    EXPECT_EQ(counter.right - counter.left, 0);
    EXPECT_GE(counter.bottom - counter.top, 8);
  }
}

TEST(Rotation, FractionBelowHalfADegreeDrawsUnturnedAndCentred) {
  const Picture source = Picture::numbered(10, 20);
  const Picture canvas = rotate(source, 0.4f);
  // (22 - 10) / 2 = 6 columns and (22 - 20) / 2 = 1 row of margin.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.at(x + 6, y + 1), source.at(x, y)) << x << "," << y;
  // Column 5 is the last margin column on the left and column 16 the first on the right, so both
  // must stay at alpha 0.
  EXPECT_EQ(canvas.at(5, 5).a, 0);
  EXPECT_EQ(canvas.at(16, 5).a, 0);
}

TEST(Rotation, SamplesOnlyTheSourceRectangle) {
  // A sub-rectangle away from every edge of a larger picture; its surroundings are red.
  Picture source(12, 12);
  source.fill(kRed);
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x) source.set(x, y, kBlue);
  for (float angle : {30.0f, 45.0f, 180.0f})
    for (bool highQuality : {false, true}) {
      Picture canvas(9, 9);
      rotateIntoCanvas(source.view(), {angle, 3, 3, 6, 6, 6, 6}, highQuality, canvas.view());
      const Extent red = extentOf(canvas, kRed);
      // No red pixel may be drawn anywhere on the canvas.
      EXPECT_EQ(red.right, -1) << angle << " " << highQuality;
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(canvas.at(x, y).r, 0);
    }
}

}  // namespace
}  // namespace imaging
