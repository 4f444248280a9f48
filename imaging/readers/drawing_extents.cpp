#include "imaging/readers/drawing_extents.h"

#include <algorithm>
#include <utility>

namespace imaging {

namespace {

// The players fail on arcs, ellipses and pens about 2^21 device pixels across (an arc
// faults, an ellipse or a pen does not finish), and a curve or pen costs time and
// memory in proportion to its size: a curve 2^18 pixels across some 15 ms and 7 MB, a
// pen 2^16 wide 7 ms and 4 MB. Real pictures stay within a few times their own size.
constexpr double kCurvePixels = 1 << 18;
constexpr double kPenPixels = 1 << 16;
constexpr double kFrames = 16;

}  // namespace

DrawingExtents::DrawingExtents(DeviceMapping mapping, DeviceSize frame, double pixelsPerUnit)
    : mapping_(std::move(mapping)),
      curveBound_{std::min(kCurvePixels / pixelsPerUnit, kFrames * frame.width),
                  std::min(kCurvePixels / pixelsPerUnit, kFrames * frame.height)},
      penBound_(std::min(kPenPixels / pixelsPerUnit, kFrames * std::min(frame.width, frame.height))) {}

bool DrawingExtents::Changed(bool followed) { return followed && widestPenFits(); }

bool DrawingExtents::CurveFits(double width, double height) const {
  const DeviceSize drawn = mapping_.BoxSize(width, height);
  return drawn.width <= curveBound_.width && drawn.height <= curveBound_.height;
}

bool DrawingExtents::PenFits(double width) {
  widestPen_ = std::max(widestPen_, width);
  return widestPenFits();
}

// A pen is drawn at the mapping of the moment it draws, so the widest one made is held
// to its bound at every mapping that follows.
bool DrawingExtents::widestPenFits() const { return mapping_.Length(widestPen_) <= penBound_; }

}  // namespace imaging
