/*
 * Turns the alpha bytes of a 32-bit image into rectangles, treating any non-zero alpha as visible.
 * Output row p is read from view row height - 1 - p, so rectangles count down from the top. The
 * three styles range from one bounding box, to one span per row, to every run of visible pixels.
 * Rectangles are appended, and the right and bottom edges are exclusive.
 */
#include "imaging/image/alpha_region.h"

#include <algorithm>

namespace imaging {

namespace {

bool visible(const std::uint8_t* row, std::int32_t column) { return row[column * 4 + 3] != 0; }

// Each run of visible pixels in a row gives a one-row rectangle. Visible columns 2 to 4 and 7 give
// {2, p, 5, p+1} and {7, p, 8, p+1}.
void exactShape(ConstPixelView image, std::vector<RegionRect>& rects) {
  for (std::int32_t p = 0; p < image.height; ++p) {
    const std::uint8_t* row = image.pixel(0, image.height - 1 - p);
    std::int32_t c = 0;
    while (c < image.width) {
      if (!visible(row, c)) {
        ++c;
        continue;
      }
      const std::int32_t first = c;
      while (c < image.width && visible(row, c)) ++c;
      rects.push_back({first, p, c, p + 1});
    }
  }
}

// One rectangle per row, from the first to the last visible column, covering any gaps between
// them. The right scan cannot run off, because the left scan found a visible pixel.
void rowSpans(ConstPixelView image, std::vector<RegionRect>& rects) {
  for (std::int32_t p = 0; p < image.height; ++p) {
    const std::uint8_t* row = image.pixel(0, image.height - 1 - p);
    std::int32_t left = 0;
    while (left < image.width && !visible(row, left)) ++left;
    if (left == image.width) continue;
    std::int32_t right = image.width - 1;
    while (!visible(row, right)) --right;
    rects.push_back({left, p, right + 1, p + 1});
  }
}

void boundingBox(ConstPixelView image, std::vector<RegionRect>& rects) {
  // The box starts inverted so the first visible pixel sets every edge. Rows ascend, so bottom is
  // simply overwritten.
  RegionRect box{image.width, image.height, -1, -1};
  for (std::int32_t p = 0; p < image.height; ++p) {
    const std::uint8_t* row = image.pixel(0, image.height - 1 - p);
    for (std::int32_t c = 0; c < image.width; ++c) {
      if (!visible(row, c)) continue;
      box.left = std::min(box.left, c);
      box.right = std::max(box.right, c + 1);
      box.top = std::min(box.top, p);
      box.bottom = p + 1;
    }
  }
  // right stays -1 when no pixel is visible, so a fully transparent image adds nothing.
  if (box.right > 0) rects.push_back(box);
}

}  // namespace

// An empty view adds nothing, and existing rects are never cleared.
void AlphaRegionRects(ConstPixelView image, RegionStyle style, std::vector<RegionRect>& rects) {
  if (image.empty()) return;
  switch (style) {
    case rsBoundingBox:
      boundingBox(image, rects);
      break;
    case rsRowSpans:
      rowSpans(image, rects);
      break;
    case rsExactShape:
      exactShape(image, rects);
      break;
  }
}

}  // namespace imaging
