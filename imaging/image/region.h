// Window regions shaped by an image's alpha channel, built with ExtCreateRegion from
// rectangle lists in batches small enough for every system.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "imaging/image/alpha_region.h"

namespace imaging {

class c32bppDIB;

// Rectangles per ExtCreateRegion call: a batch holds kRegionBatchStep + 1 rectangles.
constexpr std::size_t kRegionBatchStep = 2000;

// 0 when no region can be made; the caller owns the region.
HRGN RegionFromAlpha(const c32bppDIB& image, RegionStyle style);

// `rects` holds the rectangles from index 2 on; the two elements in front of firstIndex are
// overwritten with the region header. Rectangles run from `left` over `width` columns.
HRGN RegionFromRects(std::vector<RECT>& rects, std::size_t firstIndex, std::size_t lastIndex, std::int32_t left,
                     std::int32_t width);

// Indexes 2 .. lastIndex in batches that share their boundary rectangle, combined into one region.
HRGN RegionFromRectBatches(std::vector<RECT>& rects, std::size_t lastIndex, std::int32_t left, std::int32_t width);

}  // namespace imaging
