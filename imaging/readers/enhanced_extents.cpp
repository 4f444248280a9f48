#include <bit>
#include <cmath>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_extents.h"

namespace imaging {

namespace {

enum : std::uint32_t {
  kSetWindowExtent = 9,
  kSetViewportExtent = 11,
  kSetMapMode = 17,
  kScaleViewportExtent = 31,
  kScaleWindowExtent = 32,
  kSaveState = 33,
  kRestoreState = 34,
  kSetWorld = 35,
  kModifyWorld = 36,
  kCreatePen = 38,
  kAngleArc = 41,
  kEllipse = 42,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kArcTo = 55,
  kExtCreatePen = 95,
};

double signed32(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::int32_t>(Little32(record, at));
}

double float32(std::span<const std::uint8_t> record, std::size_t at) {
  return std::bit_cast<float>(Little32(record, at));
}

Linear world(std::span<const std::uint8_t> record) {
  return {float32(record, 8), float32(record, 12), float32(record, 16), float32(record, 20)};
}

// The box from `at`: left, top, right, bottom.
bool boxFits(std::span<const std::uint8_t> record, std::size_t at, const DrawingExtents& extents) {
  return extents.CurveFits(std::fabs(signed32(record, at + 8) - signed32(record, at)),
                           std::fabs(signed32(record, at + 12) - signed32(record, at + 4)));
}

bool mappingFollowed(std::span<const std::uint8_t> record, std::uint32_t type, DeviceMapping& mapping) {
  switch (type) {
    case kSetWindowExtent:
      return mapping.SetWindowExtent(signed32(record, 8), signed32(record, 12));
    case kSetViewportExtent:
      return mapping.SetViewportExtent(signed32(record, 8), signed32(record, 12));
    case kSetMapMode:
      return mapping.SetMapMode(Little32(record, 8));
    case kScaleViewportExtent:
      return mapping.ScaleViewportExtent(signed32(record, 8), signed32(record, 12), signed32(record, 16),
                                         signed32(record, 20));
    case kScaleWindowExtent:
      return mapping.ScaleWindowExtent(signed32(record, 8), signed32(record, 12), signed32(record, 16),
                                       signed32(record, 20));
    case kSaveState:
      mapping.Save();
      return true;
    case kRestoreState:
      mapping.Restore(static_cast<std::int32_t>(Little32(record, 8)));
      return true;
    case kSetWorld:
      return mapping.SetWorld(world(record));
    case kModifyWorld:
      return mapping.ModifyWorld(world(record), Little32(record, 32));
  }
  return true;
}

}  // namespace

// The header gives the frame in hundredths of a millimetre and the reference device's
// size in pixels and millimetres; its pixels are the device units the records count in.
DrawingExtents EnhancedDrawingExtents(std::span<const std::uint8_t> header) {
  const DeviceSize pixels{signed32(header, 72), signed32(header, 76)};
  const DeviceSize millimetres{signed32(header, 80), signed32(header, 84)};
  const auto perMillimetre = [](double pixels, double millimetres) {
    return pixels > 0 && millimetres > 0 ? pixels / millimetres : 0;
  };
  const DeviceSize pixelsPerMillimetre{perMillimetre(pixels.width, millimetres.width),
                                       perMillimetre(pixels.height, millimetres.height)};
  const DeviceSize frame{std::fabs(signed32(header, 32) - signed32(header, 24)) / 100 * pixelsPerMillimetre.width,
                         std::fabs(signed32(header, 36) - signed32(header, 28)) / 100 * pixelsPerMillimetre.height};
  DeviceMapping mapping(1, pixelsPerMillimetre, {1, 1}, {1, 1});
  constexpr std::uint32_t kText = 1;
  mapping.SetMapMode(kText);
  return DrawingExtents(mapping, frame, 1);
}

bool FollowEnhancedRecord(std::span<const std::uint8_t> record, std::uint32_t type, DrawingExtents& extents) {
  switch (type) {
    case kCreatePen:
      return extents.PenFits(std::fabs(signed32(record, 16)));
    case kExtCreatePen:
      return extents.PenFits(Little32(record, 32));
    case kAngleArc: {
      const double diameter = 2.0 * Little32(record, 16);
      return extents.CurveFits(diameter, diameter);
    }
    case kEllipse:
    case kArc:
    case kChord:
    case kPie:
    case kArcTo:
      return boxFits(record, 8, extents);
    case kRoundRect:
      return boxFits(record, 8, extents) &&
             extents.CurveFits(std::fabs(signed32(record, 24)), std::fabs(signed32(record, 28)));
  }
  return extents.Changed(mappingFollowed(record, type, extents.Mapping()));
}

}  // namespace imaging
