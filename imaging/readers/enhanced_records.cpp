#include <optional>

#include "imaging/readers/metafile_extents.h"
#include "imaging/readers/metafile_walks.h"
#include "imaging/readers/record_bitmaps.h"
#include "imaging/readers/record_fields.h"

namespace imaging {

namespace {

constexpr std::uint32_t kHeader = 1;
constexpr std::uint32_t kEnd = 14;
constexpr std::size_t kHeaderBytes = 88;  // through the reference device's millimetres
constexpr std::uint64_t kRecordHeader = 8;
constexpr std::uint64_t kStockObject = 0x80000000;

std::uint64_t field(std::span<const std::uint8_t> record, std::size_t at) { return Little32(record, at); }

// The bitmap lies inside the record; without a header the record carries none, and its
// offsets still point no further than its end, for players that go by them.
bool bitmapSound(std::span<const std::uint8_t> record, const EnhancedBitmapField& bitmap) {
  const std::size_t bytes = record.size();
  const std::uint64_t infoAt = field(record, bitmap.fields);
  const std::uint64_t infoBytes = field(record, bitmap.fields + 4);
  const std::uint64_t bitsAt = field(record, bitmap.fields + 8);
  const std::uint64_t bitsBytes = field(record, bitmap.fields + 12);
  if (infoBytes == 0) return bitmap.optional && bitsBytes == 0 && Fits(infoAt, bytes) && Fits(bitsAt, bytes);
  if (!Fits(infoAt + infoBytes, bytes) || !Fits(bitsAt + bitsBytes, bytes)) return false;
  const ColourUsage usage =
      bitmap.usageAt && field(record, *bitmap.usageAt) == 1 ? ColourUsage::PaletteIndices : ColourUsage::Rgb;
  const std::uint64_t lines = bitmap.linesAt ? field(record, *bitmap.linesAt) : UINT64_MAX;
  return RecordBitmapSound(record.subspan(infoAt, infoBytes), bitsBytes, usage, lines);
}

// Each polygon's point count, after the fixed part; the player steps through the points by them.
bool polygonTotalFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  const std::uint64_t polygons = field(record, 24);
  std::uint64_t counted = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) counted += field(record, rule.fixed + 4 * i);
  return counted <= field(record, 28);
}

// A text element: reference point, length, where the text begins, options, rectangle,
// where the spacing begins; both inside the record. Spacing of two values a character
// when the options ask for vertical spacing too; an offset of 0 where `spacingOptional`
// gives none.
bool textFits(std::span<const std::uint8_t> record, std::size_t at, std::uint64_t charBytes, bool spacingOptional) {
  constexpr std::uint64_t kVerticalSpacing = 0x2000;
  const std::uint64_t length = field(record, at + 8);
  const std::uint64_t text = field(record, at + 12);
  const std::uint64_t spacing = field(record, at + 36);
  const std::uint64_t spacingBytes = (field(record, at + 16) & kVerticalSpacing) != 0 ? 8 : 4;
  return Fits(text + charBytes * length, record.size()) &&
         ((spacingOptional && spacing == 0) || Fits(spacing + spacingBytes * length, record.size()));
}

constexpr std::size_t kTextElement = 40;

bool polyTextFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  const std::uint64_t elements = field(record, rule.counts[0].at);
  for (std::uint64_t i = 0; i < elements; ++i)
    if (!textFits(record, rule.fixed + kTextElement * i, rule.charBytes, false)) return false;
  return true;
}

// Region data after the fixed part: a header of its own size, of rectangles, and as
// many rectangles as it counts within the length the record gives.
bool regionFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule, bool optional) {
  constexpr std::uint64_t kRegionHeader = 32;
  constexpr std::uint32_t kRectangles = 1;
  const std::uint64_t length = field(record, rule.counts[0].at);
  if (length == 0) return optional;
  if (length < kRegionHeader) return false;
  const std::span<const std::uint8_t> region = record.subspan(rule.fixed, length);
  return field(region, 0) == kRegionHeader && field(region, 4) == kRectangles &&
         kRegionHeader + 16 * field(region, 8) <= length;
}

// Vertices, then rectangles of two vertex numbers or triangles of three, each naming a vertex.
bool gradientFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  const std::uint64_t vertices = field(record, 24);
  const std::uint64_t elements = field(record, 28);
  const std::uint64_t mode = field(record, 32);
  constexpr std::uint64_t kTriangles = 2;
  if (mode > kTriangles) return false;
  const std::uint64_t corners = mode == kTriangles ? 3 : 2;
  const std::uint64_t first = rule.fixed + 16 * vertices;
  if (!Fits(first + 4 * corners * elements, record.size())) return false;
  for (std::uint64_t i = 0; i < corners * elements; ++i)
    if (field(record, first + 4 * i) >= vertices) return false;
  return true;
}

// The text of one- or two-byte characters as the options say, after a rectangle unless
// they say there is none.
bool smallTextFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  constexpr std::uint64_t kNoRectangle = 0x100;
  constexpr std::uint64_t kSmallCharacters = 0x200;
  const std::uint64_t length = field(record, 16);
  const std::uint64_t options = field(record, 20);
  const std::uint64_t rectangle = (options & kNoRectangle) != 0 ? 0 : 16;
  const std::uint64_t charBytes = (options & kSmallCharacters) != 0 ? 1 : 2;
  return Fits(rule.fixed + rectangle + charBytes * length, record.size());
}

bool shapeFits(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule) {
  switch (rule.shape) {
    case EnhancedShape::Plain:
      return true;
    case EnhancedShape::PolygonTotal:
      return polygonTotalFits(record, rule);
    case EnhancedShape::Text:
      return textFits(record, rule.textAt, rule.charBytes, true);
    case EnhancedShape::PolyText:
      return polyTextFits(record, rule);
    case EnhancedShape::Region:
      return regionFits(record, rule, false);
    case EnhancedShape::OptionalRegion:
      return regionFits(record, rule, true);
    case EnhancedShape::Gradient:
      return gradientFits(record, rule);
    case EnhancedShape::SmallText:
      return smallTextFits(record, rule);
  }
  return false;
}

bool recordSound(std::span<const std::uint8_t> record, const EnhancedRecordRule& rule, std::uint64_t handles) {
  if (!Fits(rule.fixed, record.size()) || !Fits(CountedBytes(record, rule.fixed, rule.counts), record.size()) ||
      !IndexesFit(record, rule.indexes, 4, handles, kStockObject))
    return false;
  for (const SpanField& span : rule.spans)
    if (!Fits(field(record, span.offsetAt) + span.unitBytes * field(record, span.countAt), record.size())) return false;
  if (!LimitsHold(record, rule.limits, 4)) return false;
  for (const EnhancedBitmapField& bitmap : rule.bitmaps)
    if (!bitmapSound(record, bitmap)) return false;
  return shapeFits(record, rule);
}

}  // namespace

// The header gives the file's size in bytes, its record count and the size of its
// object table. Every record is a multiple of 4 bytes; one of 0 bytes would have the
// player replay it for ever. The header comes first and only there.
bool EnhancedRecordsSound(std::span<const std::uint8_t> emf) {
  if (emf.size() < kHeaderBytes) return false;
  const std::uint64_t headerBytes = Little32(emf, 4);
  const std::uint64_t declared = Little32(emf, 48);
  const std::uint64_t records = Little32(emf, 52);
  const std::uint64_t handles = Little16(emf, 56);
  if (headerBytes < kHeaderBytes || declared > emf.size() || headerBytes > declared || declared % 4 != 0 ||
      records == 0 || records > declared / kRecordHeader)
    return false;
  DrawingExtents extents = EnhancedDrawingExtents(emf);
  std::uint64_t silent = 0;  // bytes of records that draw nothing
  for (std::uint64_t at = 0; at + kRecordHeader <= declared;) {
    const std::uint32_t type = Little32(emf, at);
    const std::uint64_t bytes = Little32(emf, at + 4);
    if (bytes < kRecordHeader || bytes % 4 != 0 || bytes > declared - at || (type == kHeader) != (at == 0))
      return false;
    const EnhancedRecordRule* rule = FindEnhancedRule(type);
    const std::span<const std::uint8_t> record = emf.subspan(at, bytes);
    if (!rule || !recordSound(record, *rule, handles) || !FollowEnhancedRecord(record, *rule, extents)) return false;
    silent += rule->ink == Ink::None ? bytes : 0;
    if (silent > kMostSilentBytes) return false;
    if (type == kEnd) return true;
    at += bytes;
  }
  return false;
}

}  // namespace imaging
