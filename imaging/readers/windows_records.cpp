#include "imaging/readers/metafile_extents.h"
#include "imaging/readers/metafile_walks.h"
#include "imaging/readers/record_bitmaps.h"
#include "imaging/readers/record_fields.h"

namespace imaging {

namespace {

constexpr std::size_t kHeaderBytes = 18;
constexpr std::uint64_t kRecordHeader = 6;
constexpr std::uint16_t kEnd = 0x0000;
constexpr std::uint64_t kPlaceableOvershoot = 22;

std::uint64_t parameter(std::span<const std::uint8_t> record, std::size_t at) { return Little16(record, at); }

// The bit transfers without a source bitmap are (function >> 8) + 3 words long.
bool sourceless(std::span<const std::uint8_t> record, std::uint16_t function) {
  return record.size() == 2 * ((function >> 8) + 3u);
}

// The bitmap from the row's offset to the record's end, its colour usage and the rows
// drawn where the kind gives them.
bool packedBitmapSound(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  if (rule.sourceOptional && sourceless(record, rule.function)) return true;
  const ColourUsage usage =
      rule.usageAt && parameter(record, *rule.usageAt) == 1 ? ColourUsage::PaletteIndices : ColourUsage::Rgb;
  const std::uint64_t lines = rule.linesAt ? parameter(record, *rule.linesAt) : UINT64_MAX;
  return PackedBitmapSound(record.subspan(rule.bitmapAt), usage, lines);
}

// The polygon count, each polygon's point count, the points.
bool polyPolygonFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  const std::uint64_t polygons = parameter(record, rule.fixed - 2);
  if (!Fits(rule.fixed + 2 * polygons, record.size())) return false;
  std::uint64_t points = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) points += parameter(record, rule.fixed + 2 * i);
  return Fits(rule.fixed + 2 * polygons + 4 * points, record.size());
}

// The length, the text padded to a word, then y and x.
bool textOutFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  return Fits(rule.fixed + (parameter(record, rule.fixed - 2) + 1) / 2 * 2 + 4, record.size());
}

// y, x, the length, the options, a rectangle when they ask, the text.
bool extTextOutFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  constexpr std::uint64_t kOpaqueOrClipped = 0x0002 | 0x0004;
  const std::uint64_t rectangle = (parameter(record, 12) & kOpaqueOrClipped) != 0 ? 8 : 0;
  return Fits(rule.fixed + rectangle + parameter(record, 10), record.size());
}

// The region's scans from the fixed part on, as many as it counts at 16: each its
// coordinate count, top and bottom, the coordinates in pairs, and the count again;
// the player steps from scan to scan by the counts.
bool regionFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  const std::uint64_t scans = parameter(record, 16);
  std::uint64_t at = rule.fixed;
  for (std::uint64_t i = 0; i < scans; ++i) {
    if (!Fits(at + 2, record.size())) return false;
    const std::uint64_t coordinates = parameter(record, at);
    const std::uint64_t end = at + 6 + 2 * coordinates;
    if (coordinates % 2 != 0 || !Fits(end + 2, record.size()) || parameter(record, end) != coordinates) return false;
    at = end + 2;
  }
  return true;
}

// The face name ends inside the record, or takes all of its 32 bytes.
bool faceNameFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  constexpr std::size_t kFaceName = 32;
  if (record.size() >= rule.fixed + kFaceName) return true;
  for (std::size_t at = rule.fixed; at < record.size(); ++at)
    if (record[at] == 0) return true;
  return false;
}

bool shapeFits(std::span<const std::uint8_t> record, const WindowsRecordRule& rule) {
  switch (rule.shape) {
    case WindowsShape::Plain:
      return true;
    case WindowsShape::PackedBitmap:
      return packedBitmapSound(record, rule);
    case WindowsShape::Sourceless:
      return sourceless(record, rule.function);
    case WindowsShape::PolyPolygon:
      return polyPolygonFits(record, rule);
    case WindowsShape::TextOut:
      return textOutFits(record, rule);
    case WindowsShape::ExtTextOut:
      return extTextOutFits(record, rule);
    case WindowsShape::Region:
      return regionFits(record, rule);
    case WindowsShape::FaceName:
      return faceNameFits(record, rule);
  }
  return false;
}

bool recordSound(std::span<const std::uint8_t> record, const WindowsRecordRule& rule, std::uint64_t objects) {
  if (!Fits(rule.fixed, record.size()) && !(rule.sourceOptional && sourceless(record, rule.function))) return false;
  return Fits(CountedBytes(record, rule.fixed, rule.counts), record.size()) && LimitsHold(record, rule.limits, 2) &&
         IndexesFit(record, rule.indexes, 2, objects, 0) && shapeFits(record, rule);
}

}  // namespace

bool IsWindowsHeader(std::span<const std::uint8_t> wmf) {
  if (wmf.size() < kHeaderBytes) return false;
  const std::uint16_t type = Little16(wmf, 0);  // 1 in memory, 2 on disk
  const std::uint16_t version = Little16(wmf, 4);
  return (type == 1 || type == 2) && Little16(wmf, 2) == kHeaderBytes / 2 && (version == 0x100 || version == 0x300);
}

// The header gives the file's size and its largest record in 16-bit words; the player
// reads records into a buffer of that largest size, and keeps a table of the objects
// the header counts.
bool WindowsRecordsSound(std::span<const std::uint8_t> wmf, const std::optional<PlaceableFrame>& frame) {
  if (!IsWindowsHeader(wmf)) return false;
  const std::uint64_t objects = Little16(wmf, 10);
  const std::uint64_t largest = std::uint64_t{Little32(wmf, 12)} * 2;
  // Writers of placeable metafiles count the placeable header in the size too; the
  // players read such a file to its end.
  std::uint64_t declared = std::uint64_t{Little32(wmf, 6)} * 2;
  if (declared > wmf.size() && declared - wmf.size() <= kPlaceableOvershoot) declared = wmf.size();
  if (declared < kHeaderBytes || declared > wmf.size() || largest > declared) return false;
  DrawingExtents extents = WindowsDrawingExtents(frame);
  std::uint64_t silent = 0;  // bytes of records that draw nothing
  for (std::uint64_t at = kHeaderBytes; at + kRecordHeader <= declared;) {
    const std::uint64_t bytes = std::uint64_t{Little32(wmf, at)} * 2;
    const std::uint16_t function = Little16(wmf, at + 4);
    if (bytes < kRecordHeader || bytes > declared - at || bytes > largest) return false;
    const WindowsRecordRule* rule = FindWindowsRule(function);
    const std::span<const std::uint8_t> record = wmf.subspan(at, bytes);
    if (!rule || !recordSound(record, *rule, objects) || !FollowWindowsRecord(record, *rule, extents)) return false;
    silent += rule->ink == Ink::None ? bytes : 0;
    if (silent > kMostSilentBytes) return false;
    if (function == kEnd) return true;
    at += bytes;
  }
  // Players stop only at the end record.
  return false;
}

}  // namespace imaging
