/*
 * Checks AlphaRegionRects on pictures drawn as text rows. The three styles give one rectangle per
 * horizontal run of visible pixels, one per row from its first to its last visible pixel, or a
 * single bounding box.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image/alpha_region.h"
#include "imaging/render/tests/pixel_fixture.h"

namespace imaging {
namespace {

using test::Picture;

// '#' visible, '.' transparent; faint alpha counts as visible.
Picture fromRows(const std::vector<const char*>& rows) {
  // The width comes from the first row string, so every row must be at least that long.
  Picture p(static_cast<int>(std::strlen(rows[0])), static_cast<int>(rows.size()));
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (rows[y][x] == '#') p.set(x, y, {0, 0, 0, 1});
  return p;
}

std::vector<RegionRect> rectsOf(const Picture& p, RegionStyle style) {
  std::vector<RegionRect> rects;
  AlphaRegionRects(p.view(), style, rects);
  return rects;
}

TEST(AlphaRegion, EachStyleOutlinesTheVisiblePixels) {
  const Picture shape = fromRows({
      ".....",
      "#.#..",
      "..##.",
      ".....",
  });
  // Rectangles read left, top, right, bottom, with right and bottom exclusive: the lone pixel at
  // (0, 1) gives {0, 1, 1, 2}.
  EXPECT_EQ(rectsOf(shape, rsExactShape), (std::vector<RegionRect>{{0, 1, 1, 2}, {2, 1, 3, 2}, {2, 2, 4, 3}}));
  // Row 1 has pixels at columns 0 and 2, so its span {0, 1, 3, 2} also covers the transparent
  // column 1 between them.
  EXPECT_EQ(rectsOf(shape, rsRowSpans), (std::vector<RegionRect>{{0, 1, 3, 2}, {2, 2, 4, 3}}));
  EXPECT_EQ(rectsOf(shape, rsBoundingBox), (std::vector<RegionRect>{{0, 1, 4, 3}}));
}

TEST(AlphaRegion, RunsReachingTheRowEnds) {
  const Picture shape = fromRows({"##.##"});
  EXPECT_EQ(rectsOf(shape, rsExactShape), (std::vector<RegionRect>{{0, 0, 2, 1}, {3, 0, 5, 1}}));
  EXPECT_EQ(rectsOf(shape, rsRowSpans), (std::vector<RegionRect>{{0, 0, 5, 1}}));
}

TEST(AlphaRegion, BoundingBoxOfOneColumnIsOnePixelWide) {
  const Picture shape = fromRows({"...", ".#.", "...", ".#."});
  EXPECT_EQ(rectsOf(shape, rsBoundingBox), (std::vector<RegionRect>{{1, 1, 2, 4}}));
}

TEST(AlphaRegion, NothingVisibleOrUnknownStyleGivesNoRectangles) {
  const Picture empty(3, 2);
  for (RegionStyle style : {rsBoundingBox, rsRowSpans, rsExactShape}) EXPECT_TRUE(rectsOf(empty, style).empty());
  // The unlisted style value 3 yields no rectangles, even for a picture with a visible pixel.
  EXPECT_TRUE(rectsOf(fromRows({"#"}), static_cast<RegionStyle>(3)).empty());
}

}  // namespace
}  // namespace imaging
