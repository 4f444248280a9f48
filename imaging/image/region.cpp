/*
 * Turns an image's alpha channel into a GDI region. RegionFromAlpha collects rectangles from
 * AlphaRegionRects into a RECT vector that leaves two spare slots in front. RegionFromRectBatches
 * builds a region from each slice of that vector and ORs the results together. RegionFromRects
 * writes each slice's RGNDATA header into the two RECTs just before the slice.
 */
#include "imaging/image/region.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/services/handles.h"
#include "imaging/image/c32bpp_dib.h"

namespace imaging {

HRGN RegionFromRects(std::vector<RECT>& rects, std::size_t firstIndex, std::size_t lastIndex, std::int32_t left,
                     std::int32_t width) {
  // A firstIndex below 2 would leave no room for the header in front of the slice.
  if (firstIndex < 2 || lastIndex < firstIndex || lastIndex >= rects.size()) return nullptr;
  // Two 16-byte RECTs make room for the 32-byte header right in front of the batch.
  static_assert(sizeof(RGNDATAHEADER) == 2 * sizeof(RECT));
  RGNDATAHEADER header{};
  header.dwSize = sizeof(RGNDATAHEADER);
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(lastIndex - firstIndex + 1);
  header.nRgnSize = header.nCount * sizeof(RECT);
  header.rcBound = {left, rects[firstIndex].top, left + width, rects[lastIndex].bottom};
  // For the first batch the header fills the spare slots; for later ones it overwrites rectangles
  // an earlier batch has already used.
  std::memcpy(&rects[firstIndex - 2], &header, sizeof(header));
  return ExtCreateRegion(nullptr, static_cast<DWORD>((header.nCount + 2) * sizeof(RECT)),
                         reinterpret_cast<const RGNDATA*>(&rects[firstIndex - 2]));
}

HRGN RegionFromRectBatches(std::vector<RECT>& rects, std::size_t lastIndex, std::int32_t left, std::int32_t width) {
  core::UniqueRegion result;
  for (std::size_t first = 2; first <= lastIndex; first += kRegionBatchStep) {
    // Neighbouring batches share one index: with step S they cover [2, 2+S] and [2+S, 2+2S], and
    // the OR absorbs the rectangle given twice.
    const std::size_t last = std::min(first + kRegionBatchStep, lastIndex);
    core::UniqueRegion batch(RegionFromRects(rects, first, last, left, width));
    if (!batch) return nullptr;
    if (!result) {
      result = std::move(batch);
    } else {
      CombineRgn(result.get(), result.get(), batch.get(), RGN_OR);
    }
    if (last == lastIndex) break;
  }
  return result.release();
}

HRGN RegionFromAlpha(const c32bppDIB& image, RegionStyle style) {
  if (image.Width() < 1 || image.Height() < 1) return nullptr;
  // An image without alpha is its whole rectangle.
  if (!image.Alpha()) return CreateRectRgn(0, 0, image.Width(), image.Height());
  try {
    std::vector<RegionRect> found;
    AlphaRegionRects({image.BitsPointer(), image.Width(), image.Height()}, style, found);
    // No rectangles found gives null rather than an empty region.
    if (found.empty()) return nullptr;
    if (style == rsBoundingBox) {
      const RegionRect& box = found.front();
      return CreateRectRgn(box.left, box.top, box.right, box.bottom);
    }
    std::vector<RECT> rects(found.size() + 2);
    std::transform(found.begin(), found.end(), rects.begin() + 2, [](const RegionRect& r) {
      return RECT{r.left, r.top, r.right, r.bottom};
    });
    return RegionFromRectBatches(rects, found.size() + 1, 0, image.Width());
  } catch (const std::bad_alloc&) {
    return nullptr;  // a shape too large for memory has no region
  }
}

}  // namespace imaging
