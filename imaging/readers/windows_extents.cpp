#include <algorithm>
#include <cmath>
#include <optional>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_extents.h"

namespace imaging {

namespace {

enum : std::uint16_t {
  kSaveState = 0x001E,
  kCreatePalette = 0x00F7,
  kSelectObject = 0x012D,
  kCreatePatternBrush = 0x0142,
  kDeleteObject = 0x01F0,
  kSetMapMode = 0x0103,
  kRestoreState = 0x0127,
  kSetWindowExtent = 0x020C,
  kSetViewportExtent = 0x020E,
  kMoveTo = 0x0214,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kCreateRegion = 0x06FF,
  kScaleWindowExtent = 0x0410,
  kScaleViewportExtent = 0x0412,
  kRoundRect = 0x061C,
};

constexpr double kScreenPixelsPerInch = 96;
constexpr double kHimetricPerInch = 2540;

double signed16(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::int16_t>(Little16(record, at));
}

// A point as the records give it: y, then x.
LogicalPoint pointAt(std::span<const std::uint8_t> record, std::size_t at) {
  return {signed16(record, at + 2), signed16(record, at)};
}

// The box from `at`: bottom, right, top, left.
DeviceSize boxAt(std::span<const std::uint8_t> record, std::size_t at) {
  return {std::fabs(signed16(record, at + 2) - signed16(record, at + 6)),
          std::fabs(signed16(record, at) - signed16(record, at + 4))};
}

// The points of a polygon or polyline (count, then x and y each), or of a polygon set
// (the polygon count, each one's point count, the points).
LogicalInk pointsInk(std::span<const std::uint8_t> record, const WindowsRecordRule& rule, bool closed) {
  const bool polygons = rule.shape == WindowsShape::PolyPolygon;
  const std::uint64_t figures = polygons ? Little16(record, 6) : 1;
  std::size_t at = polygons ? 8 + 2 * figures : 8;
  PointRun run;
  for (std::uint64_t figure = 0; figure < figures; ++figure) {
    const std::uint64_t count = Little16(record, polygons ? 8 + 2 * figure : 6);
    run.Begin(false);
    for (std::uint64_t i = 0; i < count; ++i, at += 4) run.Add({signed16(record, at), signed16(record, at + 2)});
    if (closed) run.Close();
  }
  return run.Drawn(closed);
}

// A bit transfer's destination height and width; the forms without a source bitmap
// keep a reserved word before them.
DeviceSize transferBox(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  const bool sourceless = rule.sourceOptional && record.size() == 2 * ((rule.function >> 8) + 3u);
  const std::size_t at = rule.inkAt + (sourceless ? 2 : 0);
  return {std::fabs(signed16(record, at + 2)), std::fabs(signed16(record, at))};
}

// What the record draws by its row; nullopt for a row whose ink has no rule, which is
// refused. The text kinds give their length first, or after the position.
std::optional<LogicalInk> inkOf(std::span<const std::uint8_t> record, const WindowsRecordRule& rule,
                                DrawingExtents& extents) {
  switch (rule.ink) {
    case Ink::None:
      return LogicalInk{};
    case Ink::Pixel:
      return LogicalInk{.box = {}, .pixels = 1};
    case Ink::Lines:
      return pointsInk(record, rule, false);
    case Ink::Polygons:
      return pointsInk(record, rule, true);
    case Ink::LineTo:
      return extents.LineTo(pointAt(record, rule.inkAt));
    case Ink::Outline:
      return Outlined(boxAt(record, rule.inkAt), false);
    case Ink::Shape:
      return Outlined(boxAt(record, rule.inkAt), true);
    case Ink::Transfer:
      return LogicalInk{.box = transferBox(record, rule), .filled = true, .filling = Filling::Transfer};
    case Ink::Text:
      if (rule.shape == WindowsShape::TextOut) return LogicalInk{.box = {}, .characters = double(Little16(record, 6))};
      if (rule.shape == WindowsShape::ExtTextOut)
        return LogicalInk{.box = {}, .characters = double(Little16(record, 10))};
      return std::nullopt;
    case Ink::Picture:
      return LogicalInk{.box = {}, .wholePicture = true};
    case Ink::LinesOn:
    case Ink::Circle:
    case Ink::Gradient:
    case Ink::Path:
    case Ink::Region:
    case Ink::Unstated:
      return std::nullopt;
  }
  return std::nullopt;
}

// Scalings give the y numerator's denominator first: y denominator, y numerator, x
// denominator, x numerator.
bool mappingFollowed(std::span<const std::uint8_t> record, std::uint16_t function, DeviceMapping& mapping) {
  switch (function) {
    case kSaveState:
      return mapping.Save();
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

// What a record makes, selects, moves or maps before what it draws is judged. The
// player puts each object it makes at the lowest free place of its table.
bool stateFollowed(std::span<const std::uint8_t> record, std::uint16_t function, DrawingExtents& extents) {
  switch (function) {
    case kCreatePen:
      return extents.PenMade(extents.FreePlace(), std::fabs(signed16(record, 8)));
    case kCreateFont:
      extents.FontMade(extents.FreePlace(), signed16(record, 8), signed16(record, 6));
      return true;
    case kCreatePalette:
    case kCreatePatternBrush:
    case kCreateBrush:
    case kCreateRegion:
      extents.OtherMade(extents.FreePlace());
      return true;
    case kSelectObject:
      extents.Selected(Little16(record, 6));
      return true;
    case kDeleteObject:
      extents.Deleted(Little16(record, 6));
      return true;
    case kMoveTo:
      extents.Position() = pointAt(record, 6);
      return true;
    case kRoundRect:
      return extents.CurveFits(std::fabs(signed16(record, 8)), std::fabs(signed16(record, 6)));
  }
  return extents.Changed(mappingFollowed(record, function, extents.Mapping()));
}

}  // namespace

// Device units are the bounding box's own; the players draw the box at its size in
// inches at the screen's resolution, GDI+ and the picture loader alike. Each starts with
// the box as its viewport and the window of its own choosing (GDI+ the box, the loader
// the box in hundredths of a millimetre), and counts pixel extents in screen pixels; the
// larger scale of the two is followed.
DrawingExtents WindowsDrawingExtents(const std::optional<PlaceableFrame>& frame) {
  if (!frame || frame->unitsPerInch <= 0 || frame->box.width <= 0 || frame->box.height <= 0)
    return DrawingExtents(DeviceMapping(1, {}, {1, 1}, {1, 1}), {}, 1);
  const double perInch = frame->unitsPerInch;
  const DeviceSize box = frame->box;
  const double pixelsPerMillimetre = kScreenPixelsPerInch / 25.4;
  const double window = std::min(1.0, kHimetricPerInch / perInch);
  DeviceMapping mapping(perInch / kScreenPixelsPerInch, {pixelsPerMillimetre, pixelsPerMillimetre},
                        {box.width * window, box.height * window}, box);
  return DrawingExtents(mapping, box, kScreenPixelsPerInch / perInch);
}

bool FollowWindowsRecord(std::span<const std::uint8_t> record, const WindowsRecordRule& rule, DrawingExtents& extents) {
  if (!stateFollowed(record, rule.function, extents)) return false;
  const std::optional<LogicalInk> ink = inkOf(record, rule, extents);
  return ink && extents.Inked(*ink);
}

}  // namespace imaging
