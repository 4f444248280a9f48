/*
 * Follows an enhanced metafile's records in order through one DrawingExtents, judging each
 * record's ink before the record is played. EnhancedDrawingExtents builds the starting mapping and
 * frame from the header. For each record, FollowEnhancedRecord first applies what the record
 * makes, selects, moves or maps (stateFollowed). It then turns what the record draws into a
 * LogicalInk by the ink kind of its rule row (inkOf), and Inked accepts or refuses it. The extents
 * object carries the mapping, object table, selected pen and font, current position and open path
 * from record to record, so records must be followed in file order.
 */
#include <bit>
#include <cmath>
#include <optional>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/metafile_extents.h"

namespace imaging {

namespace {

// Record types acted on by number; a type with no case in stateFollowed is handed to
// mappingFollowed, whose default accepts it.
enum : std::uint32_t {
  kSetWindowExtent = 9,
  kSetViewportExtent = 11,
  kSetMapMode = 17,
  kMoveTo = 27,
  kScaleViewportExtent = 31,
  kScaleWindowExtent = 32,
  kSaveState = 33,
  kRestoreState = 34,
  kSetWorld = 35,
  kModifyWorld = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrush = 39,
  kDeleteObject = 40,
  kCreatePalette = 49,
  kRoundRect = 44,
  kBeginPath = 59,
  kEndPath = 60,
  kAbortPath = 68,
  kCreateFont = 82,
  kCreateMonoBrush = 93,
  kCreatePatternBrush = 94,
  kExtCreatePen = 95,
  kCreateColorSpace = 99,
  kCreateColorSpaceW = 122,
};

// Reads the 32 bits as two's complement, so all bits set give -1 rather than 4294967295.
double signed32(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::int32_t>(Little32(record, at));
}

// Reinterprets the bits as a float and widens it to double; a NaN or infinity passes through as it
// is.
double float32(std::span<const std::uint8_t> record, std::size_t at) {
  return std::bit_cast<float>(Little32(record, at));
}

// Four floats at bytes 8, 12, 16 and 20, in that order, for the mapping's world transform.
Linear world(std::span<const std::uint8_t> record) {
  return {float32(record, 8), float32(record, 12), float32(record, 16), float32(record, 20)};
}

LogicalPoint pointAt(std::span<const std::uint8_t> record, std::size_t at) {
  return {signed32(record, at), signed32(record, at + 4)};
}

// The box from `at`: left, top, right, bottom.
DeviceSize boxAt(std::span<const std::uint8_t> record, std::size_t at) {
  // fabs makes the size the same whichever way the corners come: left 10 and right 4 give width 6.
  return {std::fabs(signed32(record, at + 8) - signed32(record, at)),
          std::fabs(signed32(record, at + 12) - signed32(record, at + 4))};
}

// The points after the fixed part (and each polygon's count), of 32 or 16 bits: their
// box and the length through them, polygon by polygon, closed where `closed`; from the
// current position on where `continued`, which moves to the last point.
LogicalInk pointsInk(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule, DrawingExtents& extents,
                     bool closed, bool continued) {
  // A polygon record counts its figures at 24 and its points at 28, with each figure's point count
  // at the start of the variable part; any other point record is one figure of the count at 24.
  const bool polygons = rule.shape == EnhancedShape::PolygonTotal;
  const std::uint64_t figures = polygons ? Little32(record, 24) : 1;
  const std::uint64_t total = Little32(record, polygons ? 28 : 24);
  // Units of 8 bytes or more are pairs of 32-bit coordinates; smaller units are pairs of 16-bit
  // values, sign-extended.
  const std::size_t pointBytes = rule.counts.back().unitBytes >= 8 ? 8 : 4;
  const auto point = [&](std::uint64_t i) -> LogicalPoint {
    // Polygon points start past the list of per-figure counts: with 3 figures and a fixed part of
    // 32 bytes, point 0 is at 44.
    const std::size_t at = rule.fixed + 4 * (polygons ? figures : 0) + pointBytes * i;
    if (pointBytes == 8) return pointAt(record, at);
    return {double(static_cast<std::int16_t>(Little16(record, at))),
            double(static_cast<std::int16_t>(Little16(record, at + 2)))};
  };
  PointRun run;
  // The current position opens the run, so the segment from it counts in both length and box.
  if (continued) run.Add(extents.Position());
  std::uint64_t next = 0;
  for (std::uint64_t figure = 0; figure < figures; ++figure) {
    const std::uint64_t count = polygons ? Little32(record, rule.fixed + 4 * figure) : total;
    // Only the first figure of a continued run joins the current position; each later figure
    // starts unjoined, adding no length to its first point.
    run.Begin(continued && figure == 0);
    for (std::uint64_t i = 0; i < count; ++i) run.Add(point(next + i));
    // Close adds the segment back to the figure's first point.
    if (closed) run.Close();
    next += count;
  }
  // The new position is the last point read; with no points at all, it stays where it was.
  if (continued && next > 0) extents.Position() = point(next - 1);
  return run.Drawn(closed);
}

// Applies a mapping record to `mapping`. False means the change could not be followed, which
// stateFollowed passes to Changed so that the record is refused. Types with no case leave the
// mapping alone and return true.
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
      return mapping.Save();
    case kRestoreState:
      // Restore returns nothing here, so a restore always counts as followed; the value is cast to
      // signed first, so a negative one reaches Restore as negative.
      mapping.Restore(static_cast<std::int32_t>(Little32(record, 8)));
      return true;
    case kSetWorld:
      return mapping.SetWorld(world(record));
    case kModifyWorld:
      return mapping.ModifyWorld(world(record), Little32(record, 32));
  }
  return true;
}

// Characters of a text record: one text element, each of its elements, or its own count.
double characters(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  // Each text element takes 40 bytes and holds its character count 8 bytes in.
  constexpr std::size_t kTextElement = 40;
  switch (rule.shape) {
    case EnhancedShape::Text:
      return Little32(record, rule.textAt + 8);
    case EnhancedShape::PolyText: {
      // Sums the counts of as many elements as the first count field gives, the elements laid one
      // after another from the end of the fixed part.
      double count = 0;
      for (std::uint64_t i = 0; i < Little32(record, rule.counts[0].at); ++i)
        count += Little32(record, rule.fixed + kTextElement * i + 8);
      return count;
    }
    case EnhancedShape::SmallText:
      return Little32(record, 16);
    default:
      // -1 marks a text row of another shape, which inkOf turns into a refused record.
      return -1;
  }
}

// The vertices from the fixed part on, 16 bytes each, their position first.
DeviceSize gradientBox(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  PointRun run;
  // Only the first 8 bytes of each 16-byte vertex, its position, enter the box.
  for (std::uint64_t i = 0; i < Little32(record, 24); ++i) run.Add(pointAt(record, rule.fixed + 16 * i));
  return run.Drawn(false).box;
}

// How much of the box of the vertices the triangles after them cover, each three
// vertex indices: the player shades a triangle's pixels, not its box.
double triangleShare(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule, DeviceSize box) {
  const std::uint64_t vertices = Little32(record, 24);
  const std::size_t first = rule.fixed + 16 * vertices;
  double area = 0;
  for (std::uint64_t i = 0; i < Little32(record, 28); ++i) {
    const std::size_t at = first + 12 * i;
    const LogicalPoint a = pointAt(record, rule.fixed + 16 * Little32(record, at));
    const LogicalPoint b = pointAt(record, rule.fixed + 16 * Little32(record, at + 4));
    const LogicalPoint c = pointAt(record, rule.fixed + 16 * Little32(record, at + 8));
    // Half the absolute cross product is the triangle's area: (0,0), (4,0), (0,3) give |4·3 − 0·0|
    // / 2 = 6.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  // A box of no area, as when all vertices lie on one line, takes a share of 1.
  const double boxArea = box.width * box.height;
  // Triangles that overlap are each shaded in full.
  return boxArea > 0 ? area / boxArea : 1.0;
}

// The rectangles of the region after the fixed part, after its header of 32 bytes.
DeviceSize regionBox(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  constexpr std::size_t kRegionHeader = 32;
  PointRun run;
  // The rectangle count sits 8 bytes into the region header; both corners of each rectangle enter
  // the run, so the box spans every rectangle.
  for (std::uint64_t i = 0; i < Little32(record, rule.fixed + 8); ++i) {
    const std::size_t at = rule.fixed + kRegionHeader + 16 * i;
    run.Add(pointAt(record, at));
    run.Add(pointAt(record, at + 8));
  }
  return run.Drawn(false).box;
}

// What the record draws by its row; nullopt for a row whose ink has no rule, which is
// refused.
std::optional<LogicalInk> inkOf(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule,
                                DrawingExtents& extents) {
  // The ink kind of the rule row picks how the record's bytes become a LogicalInk; most kinds read
  // their points or box at the row's inkAt offset.
  switch (rule.ink) {
    case Ink::None:
      return LogicalInk{};
    case Ink::Pixel:
      // One set pixel, charged directly through `pixels` in Inked.
      return LogicalInk{.box = {}, .pixels = 1};
    case Ink::Lines:
      return pointsInk(record, rule, extents, false, false);
    case Ink::LinesOn:
      return pointsInk(record, rule, extents, false, true);
    case Ink::Polygons:
      return pointsInk(record, rule, extents, true, false);
    case Ink::LineTo:
      return extents.LineTo(pointAt(record, rule.inkAt));
    case Ink::Outline:
      return Outlined(boxAt(record, rule.inkAt), false);
    case Ink::Shape:
      return Outlined(boxAt(record, rule.inkAt), true);
    case Ink::Circle: {
      // The field, read unsigned, is half the diameter: 50 gives a 100 x 100 box.
      const double diameter = 2.0 * Little32(record, rule.inkAt);
      return Outlined({diameter, diameter}, false);
    }
    case Ink::Transfer: {
      // The box is the absolute size at inkAt. A row with a source offset is a masked transfer,
      // whose source rectangle adds its own pixel count at the masks' weight.
      LogicalInk ink{.box = {std::fabs(signed32(record, rule.inkAt)), std::fabs(signed32(record, rule.inkAt + 4))},
                     .filled = true,
                     .filling = rule.sourceAt ? Filling::Masked : Filling::Transfer};
      if (rule.sourceAt)
        ink.sourcePixels =
            std::fabs(signed32(record, *rule.sourceAt)) * std::fabs(signed32(record, *rule.sourceAt + 4));
      return ink;
    }
    case Ink::Text: {
      const double count = characters(record, rule);
      if (count < 0) return std::nullopt;
      return LogicalInk{.box = {}, .characters = count};
    }
    case Ink::Gradient: {
      constexpr std::uint32_t kTriangles = 2;
      LogicalInk ink{.box = gradientBox(record, rule), .filled = true, .filling = Filling::Gradient};
      // Only triangle mode changes the filling and the share; any other mode is costed as a
      // gradient over the whole vertex box.
      if (Little32(record, 32) == kTriangles) {
        ink.filling = Filling::Triangles;
        ink.share = triangleShare(record, rule, ink.box);
      }
      return ink;
    }
    case Ink::Path:
      // A path record has no box of its own; Inked charges what the records since BeginPath
      // covered, capped at the picture.
      return LogicalInk{.box = {}, .path = true};
    case Ink::Region:
      return LogicalInk{.box = regionBox(record, rule), .filled = true, .filling = Filling::Region};
    case Ink::Picture:
      // Charged in Inked as the whole picture at the floods' weight.
      return LogicalInk{.box = {}, .wholePicture = true};
    case Ink::Unstated:
      return std::nullopt;
  }
  return std::nullopt;
}

// What a record makes, selects, moves or maps before what it draws is judged.
bool stateFollowed(std::span<const std::uint8_t> record, std::uint32_t type, DrawingExtents& extents) {
  // Create records put the object at the index read at byte 8, so a later select finds that pen's
  // width or font's cell; of all these cases, only a pen or a rounded rectangle can be refused.
  switch (type) {
    case kCreatePen:
      // This pen's width is signed and taken absolute; the extended pen's width, at 32, is read
      // unsigned.
      return extents.PenMade(Little32(record, 8), std::fabs(signed32(record, 16)));
    case kExtCreatePen:
      return extents.PenMade(Little32(record, 8), Little32(record, 32));
    case kCreateFont:
      // Width at 16 and height at 12; FontMade keeps the larger magnitude as the cell.
      extents.FontMade(Little32(record, 8), signed32(record, 16), signed32(record, 12));
      return true;
    case kCreateBrush:
    case kCreatePalette:
    case kCreateMonoBrush:
    case kCreatePatternBrush:
    case kCreateColorSpace:
    case kCreateColorSpaceW:
      extents.OtherMade(Little32(record, 8));
      return true;
    case kSelectObject:
      extents.Selected(Little32(record, 8));
      return true;
    case kDeleteObject:
      extents.Deleted(Little32(record, 8));
      return true;
    case kMoveTo:
      extents.Position() = pointAt(record, 8);
      return true;
    case kBeginPath:
      extents.BeginPath();
      return true;
    case kEndPath:
      extents.EndPath();
      return true;
    case kAbortPath:  // a dropped path covers nothing
      // Begin then end leaves the path sum at 0 and no path open.
      extents.BeginPath();
      extents.EndPath();
      return true;
    case kRoundRect:
      // The size at 24 and 28 must fit the curve bound before the outline is judged as ink.
      return extents.CurveFits(std::fabs(signed32(record, 24)), std::fabs(signed32(record, 28)));
  }
  // Every other type goes to the mapping; a type that leaves the mapping alone still rechecks the
  // widest pen at the unchanged mapping.
  return extents.Changed(mappingFollowed(record, type, extents.Mapping()));
}

}  // namespace

// The header gives the frame in hundredths of a millimetre and the reference device's
// size in pixels and millimetres; its pixels are the device units the records count in.
DrawingExtents EnhancedDrawingExtents(std::span<const std::uint8_t> header) {
  // The reference device's pixels and millimetres give pixels per millimetre on each axis; a zero
  // or negative value on either axis gives 0.
  const DeviceSize pixels{signed32(header, 72), signed32(header, 76)};
  const DeviceSize millimetres{signed32(header, 80), signed32(header, 84)};
  const auto perMillimetre = [](double pixels, double millimetres) {
    return pixels > 0 && millimetres > 0 ? pixels / millimetres : 0;
  };
  const DeviceSize pixelsPerMillimetre{perMillimetre(pixels.width, millimetres.width),
                                       perMillimetre(pixels.height, millimetres.height)};
  // Hundredths of a millimetre divided by 100, then scaled: a frame 21000 wide at 4 pixels per
  // millimetre is 210 × 4 = 840 device units.
  const DeviceSize frame{std::fabs(signed32(header, 32) - signed32(header, 24)) / 100 * pixelsPerMillimetre.width,
                         std::fabs(signed32(header, 36) - signed32(header, 28)) / 100 * pixelsPerMillimetre.height};
  // Starts from the header's pixels per millimetre in the mode the code names kText; pixelsPerUnit
  // is 1 because the records count in the reference device's pixels.
  DeviceMapping mapping(1, pixelsPerMillimetre, {1, 1}, {1, 1});
  constexpr std::uint32_t kText = 1;
  mapping.SetMapMode(kText);
  return DrawingExtents(mapping, frame, 1);
}

// State comes before ink, so a record is judged with the pen, font, position and mapping that it
// and earlier records set. A refused state change stops the record before its ink is read.
bool FollowEnhancedRecord(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule,
                          DrawingExtents& extents) {
  if (!stateFollowed(record, rule.type, extents)) return false;
  const std::optional<LogicalInk> ink = inkOf(record, rule, extents);
  // A row with no ink rule (nullopt) refuses the record.
  return ink && extents.Inked(*ink);
}

}  // namespace imaging
