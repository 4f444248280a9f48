#include <algorithm>
#include <cmath>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_extents.h"

namespace imaging {

namespace {

enum : std::uint16_t {
  kSaveState = 0x001E,
  kSetMapMode = 0x0103,
  kRestoreState = 0x0127,
  kSetWindowExtent = 0x020C,
  kSetViewportExtent = 0x020E,
  kCreatePen = 0x02FA,
  kScaleWindowExtent = 0x0410,
  kScaleViewportExtent = 0x0412,
  kEllipse = 0x0418,
  kRoundRect = 0x061C,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
};

constexpr double kScreenPixelsPerInch = 96;
constexpr double kHimetricPerInch = 2540;

double signed16(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::int16_t>(Little16(record, at));
}

// The box from `at`: bottom, right, top, left.
bool boxFits(std::span<const std::uint8_t> record, std::size_t at, const DrawingExtents& extents) {
  return extents.CurveFits(std::fabs(signed16(record, at + 2) - signed16(record, at + 6)),
                           std::fabs(signed16(record, at) - signed16(record, at + 4)));
}

// Scalings give the y numerator's denominator first: y denominator, y numerator, x
// denominator, x numerator.
bool mappingFollowed(std::span<const std::uint8_t> record, std::uint16_t function, DeviceMapping& mapping) {
  switch (function) {
    case kSaveState:
      mapping.Save();
      return true;
    case kSetMapMode:
      return mapping.SetMapMode(Little16(record, 6));
    case kRestoreState:
      mapping.Restore(static_cast<std::int64_t>(signed16(record, 6)));
      return true;
    case kSetWindowExtent:
      return mapping.SetWindowExtent(signed16(record, 8), signed16(record, 6));
    case kSetViewportExtent:
      return mapping.SetViewportExtent(signed16(record, 8), signed16(record, 6));
    case kScaleWindowExtent:
      return mapping.ScaleWindowExtent(signed16(record, 12), signed16(record, 10), signed16(record, 8),
                                       signed16(record, 6));
    case kScaleViewportExtent:
      return mapping.ScaleViewportExtent(signed16(record, 12), signed16(record, 10), signed16(record, 8),
                                         signed16(record, 6));
  }
  return true;
}

}  // namespace

// Device units are the bounding box's own: GDI+ draws one pixel to each, the picture
// loader stretches the box to its size at the screen's resolution. Each player starts
// with the box as its viewport and the window of its own choosing (GDI+ the box, the
// loader the box in hundredths of a millimetre), and counts pixel extents in its own
// pixels; the larger scale of the two is followed.
DrawingExtents WindowsDrawingExtents(const std::optional<PlaceableFrame>& frame) {
  if (!frame || frame->unitsPerInch <= 0 || frame->box.width <= 0 || frame->box.height <= 0)
    return DrawingExtents(DeviceMapping(1, {}, {1, 1}, {1, 1}), {}, 1);
  const double perInch = frame->unitsPerInch;
  const DeviceSize box = frame->box;
  const double unitsPerPixel = std::max(1.0, perInch / kScreenPixelsPerInch);
  const double pixelsPerMillimetre = kScreenPixelsPerInch / 25.4;
  const double window = std::min(1.0, kHimetricPerInch / perInch);
  DeviceMapping mapping(unitsPerPixel, {pixelsPerMillimetre, pixelsPerMillimetre},
                        {box.width * window, box.height * window}, box);
  return DrawingExtents(mapping, box, std::max(1.0, kScreenPixelsPerInch / perInch));
}

bool FollowWindowsRecord(std::span<const std::uint8_t> record, std::uint16_t function, DrawingExtents& extents) {
  switch (function) {
    case kCreatePen:
      return extents.PenFits(std::fabs(signed16(record, 8)));
    case kEllipse:
      return boxFits(record, 6, extents);
    case kRoundRect:
      return boxFits(record, 10, extents) &&
             extents.CurveFits(std::fabs(signed16(record, 8)), std::fabs(signed16(record, 6)));
    case kArc:
    case kPie:
    case kChord:
      return boxFits(record, 14, extents);
  }
  return extents.Changed(mappingFollowed(record, function, extents.Mapping()));
}

}  // namespace imaging
