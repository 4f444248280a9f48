// The rectangles that outline an image's visible pixels (alpha above 0), row by row or as one
// bounding box; the Win32 side turns them into a window region.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/render/pixel_view.h"

namespace imaging {

enum RegionStyle : std::int32_t {
  rsBoundingBox = 0,  // one rectangle around every visible pixel
  rsRowSpans = 1,     // per row, leftmost to rightmost visible pixel
  rsExactShape = 2,   // per row, one rectangle per run of visible pixels
};

struct RegionRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const RegionRect&) const = default;
};

// Appends the style's rectangles in picture coordinates (row 0 at the top), top row first;
// nothing for an image without visible pixels or a style outside 0..2.
void AlphaRegionRects(ConstPixelView image, RegionStyle style, std::vector<RegionRect>& rects);

}  // namespace imaging
