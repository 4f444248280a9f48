#include "imaging/readers/metafile_records.h"

#include <optional>

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/record_bitmaps.h"

namespace imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// The platform's loaders know a placeable metafile by the key's lower half alone.
constexpr std::uint16_t kPlaceableKeyLow = 0xCDD7;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::size_t kWindowsHeader = 18;
constexpr std::uint64_t kWindowsRecordHeader = 6;
constexpr std::uint16_t kWindowsEnd = 0x0000;
constexpr std::uint32_t kEnhancedHeader = 1;
constexpr std::uint32_t kEnhancedEnd = 14;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kEnhancedHeaderBytes = 88;          // through the reference device's millimetres
constexpr std::uint64_t kEnhancedRecordHeader = 8;
constexpr std::uint32_t kStockObject = 0x80000000;

// Whether `needed` bytes, counted in 64 bits so that no count wraps, fit the record.
bool fits(std::uint64_t needed, std::size_t recordBytes) { return needed <= recordBytes; }

// The first parameter of a Windows metafile record, once the record holds it.
std::uint64_t firstParameter(std::span<const std::uint8_t> record) { return Little16(record, kWindowsRecordHeader); }

ColourUsage windowsUsage(std::span<const std::uint8_t> record, std::size_t at) {
  return Little16(record, at) == 1 ? ColourUsage::PaletteIndices : ColourUsage::Rgb;
}

// The bitmap from `dibAt` to the record's end, its colour usage at `usageAt` when the
// kind gives one.
bool windowsBitmapSound(std::span<const std::uint8_t> record, std::size_t dibAt, std::optional<std::size_t> usageAt,
                        std::uint64_t lines = UINT64_MAX) {
  if (!fits(dibAt, record.size())) return false;
  return PackedBitmapSound(record.subspan(dibAt), usageAt ? windowsUsage(record, *usageAt) : ColourUsage::Rgb, lines);
}

// The bit-transfer kinds without a source bitmap are (function >> 8) + 3 words long.
bool windowsSourceless(std::span<const std::uint8_t> record, std::uint16_t function) {
  return record.size() == 2 * ((function >> 8) + 3u);
}

// A Windows metafile record whose kind the player reads counts, an object index or a
// bitmap from.
bool windowsRecordSound(std::span<const std::uint8_t> record, std::uint16_t function, std::uint64_t objects) {
  const std::size_t bytes = record.size();
  const std::uint64_t first = kWindowsRecordHeader + 2;
  switch (function) {
    case 0x0940:  // META_DIBBITBLT: the raster operation, source and destination, the bitmap
      return windowsSourceless(record, function) || windowsBitmapSound(record, 22, std::nullopt);
    case 0x0B41:  // META_DIBSTRETCHBLT
      return windowsSourceless(record, function) || windowsBitmapSound(record, 26, std::nullopt);
    case 0x0F43:  // META_STRETCHDIB: the raster operation, the colour usage, source and destination
      return windowsBitmapSound(record, 28, 10);
    case 0x0D33:  // META_SETDIBTODEV: the colour usage, the lines given, the first of them, ...
      return fits(24, bytes) && windowsBitmapSound(record, 24, 6, Little16(record, 8));
    case 0x0142:  // META_DIBCREATEPATTERNBRUSH: the style, the colour usage, the bitmap
      return windowsBitmapSound(record, 10, 8);
    case 0x012D:  // META_SELECTOBJECT
    case 0x01F0:  // META_DELETEOBJECT
    case 0x0234:  // META_SELECTPALETTE
      return fits(first, bytes) && firstParameter(record) < objects;
    case 0x0324:  // META_POLYGON
    case 0x0325:  // META_POLYLINE
      return fits(first, bytes) && fits(first + 4 * firstParameter(record), bytes);
    case 0x0538: {  // META_POLYPOLYGON: the polygon count, each polygon's point count, the points
      if (!fits(first, bytes)) return false;
      const std::uint64_t polygons = firstParameter(record);
      if (!fits(first + 2 * polygons, bytes)) return false;
      std::uint64_t points = 0;
      for (std::uint64_t i = 0; i < polygons; ++i) points += Little16(record, first + 2 * i);
      return fits(first + 2 * polygons + 4 * points, bytes);
    }
    case 0x0521:  // META_TEXTOUT: the length, the text padded to a word, then y and x
      return fits(first, bytes) && fits(first + (firstParameter(record) + 1) / 2 * 2 + 4, bytes);
    case 0x0A32: {  // META_EXTTEXTOUT: y, x, the length, the options, a rectangle when they ask, the text
      const std::uint64_t fixed = kWindowsRecordHeader + 8;
      if (!fits(fixed, bytes)) return false;
      constexpr std::uint16_t kOpaqueOrClipped = 0x0002 | 0x0004;
      const std::uint64_t rectangle = (Little16(record, 12) & kOpaqueOrClipped) != 0 ? 8 : 0;
      return fits(fixed + rectangle + Little16(record, 10), bytes);
    }
    default:
      return true;
  }
}

bool isWindowsHeader(std::span<const std::uint8_t> wmf) {
  if (wmf.size() < kWindowsHeader) return false;
  const std::uint16_t type = Little16(wmf, 0);  // 1 in memory, 2 on disk
  const std::uint16_t version = Little16(wmf, 4);
  return (type == 1 || type == 2) && Little16(wmf, 2) == kWindowsHeader / 2 && (version == 0x100 || version == 0x300);
}

// The header gives the file's size and its largest record in 16-bit words; the player
// reads records into a buffer of that largest size, and keeps a table of the objects
// the header counts.
bool windowsRecordsSound(std::span<const std::uint8_t> wmf) {
  if (!isWindowsHeader(wmf)) return false;
  const std::uint64_t declared = std::uint64_t{Little32(wmf, 6)} * 2;
  const std::uint64_t objects = Little16(wmf, 10);
  const std::uint64_t largest = std::uint64_t{Little32(wmf, 12)} * 2;
  if (declared < kWindowsHeader || declared > wmf.size() || largest > declared) return false;
  for (std::uint64_t at = kWindowsHeader; at + kWindowsRecordHeader <= declared;) {
    const std::uint64_t bytes = std::uint64_t{Little32(wmf, at)} * 2;
    const std::uint16_t function = Little16(wmf, at + 4);
    if (bytes < kWindowsRecordHeader || bytes > declared - at || bytes > largest) return false;
    if (function == kWindowsEnd) return true;
    if (!windowsRecordSound(wmf.subspan(at, bytes), function, objects)) return false;
    at += bytes;
  }
  // Players stop only at the end record.
  return false;
}

std::uint64_t recordField(std::span<const std::uint8_t> record, std::size_t at) { return Little32(record, at); }

// Poly records: bounds, then the point count, then points of `pointBytes` each and,
// for the drawn kinds, `typeBytes` of point types.
bool pointsFit(std::span<const std::uint8_t> record, std::uint64_t pointBytes) {
  constexpr std::size_t kCount = 24;
  return fits(kCount + 4, record.size()) && fits(kCount + 4 + pointBytes * recordField(record, kCount), record.size());
}

// Poly-poly records: bounds, the polygon count, the total point count, each polygon's
// point count, then the points; the player steps through the points by the polygons' counts.
bool polygonsFit(std::span<const std::uint8_t> record, std::uint64_t pointBytes) {
  constexpr std::size_t kPolygons = 24;
  constexpr std::uint64_t kCounts = 32;
  if (!fits(kCounts, record.size())) return false;
  const std::uint64_t polygons = recordField(record, kPolygons);
  const std::uint64_t points = recordField(record, kPolygons + 4);
  if (!fits(kCounts + 4 * polygons + pointBytes * points, record.size())) return false;
  std::uint64_t counted = 0;
  for (std::uint64_t i = 0; i < polygons; ++i) counted += recordField(record, kCounts + 4 * i);
  return counted <= points;
}

// Text records: bounds, the mode and scales, then the text's reference point, its
// length, where the text begins, the options, a rectangle and where the spacing begins.
bool textFits(std::span<const std::uint8_t> record, std::uint64_t charBytes) {
  constexpr std::size_t kLength = 44;
  constexpr std::uint64_t kFixed = 76;
  if (!fits(kFixed, record.size())) return false;
  const std::uint64_t length = recordField(record, kLength);
  const std::uint64_t spacing = recordField(record, kLength + 28);
  return fits(recordField(record, kLength + 4) + charBytes * length, record.size()) &&
         (spacing == 0 || fits(spacing + 4 * length, record.size()));
}

// The object index every kind that creates, selects or deletes an object gives first;
// a selected stock object has the high bit set instead.
bool objectFits(std::span<const std::uint8_t> record, std::uint64_t handles, bool stockAllowed) {
  if (!fits(kEnhancedRecordHeader + 4, record.size())) return false;
  const std::uint64_t index = recordField(record, kEnhancedRecordHeader);
  return index < handles || (stockAllowed && (index & kStockObject) != 0);
}

// Where a record keeps one bitmap: its colour usage, then (from `fields` on) the offset
// and size of its header and colour table and the offset and size of its bits.
struct EnhancedBitmap {
  std::optional<std::size_t> usage;  // none: RGB quads
  std::size_t fields = 0;
  bool optional = false;  // bit-transfer kinds whose operation takes no source
};

// The record's fixed part reaches through `fixed` bytes; the bitmap lies inside the record.
bool enhancedBitmapSound(std::span<const std::uint8_t> record, std::uint64_t fixed, EnhancedBitmap bitmap,
                         std::uint64_t lines = UINT64_MAX) {
  const std::size_t bytes = record.size();
  if (!fits(fixed, bytes)) return false;
  const std::uint64_t infoAt = recordField(record, bitmap.fields);
  const std::uint64_t infoBytes = recordField(record, bitmap.fields + 4);
  const std::uint64_t bitsAt = recordField(record, bitmap.fields + 8);
  const std::uint64_t bitsBytes = recordField(record, bitmap.fields + 12);
  // Without a header the record carries no bitmap; its offsets still point no further
  // than its end, for players that go by them.
  if (infoBytes == 0) return bitmap.optional && bitsBytes == 0 && fits(infoAt, bytes) && fits(bitsAt, bytes);
  if (!fits(infoAt + infoBytes, bytes) || !fits(bitsAt + bitsBytes, bytes)) return false;
  const ColourUsage usage =
      bitmap.usage && recordField(record, *bitmap.usage) == 1 ? ColourUsage::PaletteIndices : ColourUsage::Rgb;
  return RecordBitmapSound(record.subspan(infoAt, infoBytes), bitsBytes, usage, lines);
}

bool enhancedRecordSound(std::span<const std::uint8_t> record, std::uint32_t type, std::uint64_t handles) {
  constexpr EnhancedBitmap kTransferSource{80, 84, true};
  switch (type) {
    case 76:  // EMR_BITBLT
      return enhancedBitmapSound(record, 100, kTransferSource);
    case 77:  // EMR_STRETCHBLT
      return enhancedBitmapSound(record, 108, kTransferSource);
    case 78:  // EMR_MASKBLT: the source, then the mask
      return enhancedBitmapSound(record, 128, kTransferSource) && enhancedBitmapSound(record, 128, {108, 112, true});
    case 79:  // EMR_PLGBLT: three destination points, the source, the mask
      return enhancedBitmapSound(record, 140, {92, 96, true}) && enhancedBitmapSound(record, 140, {120, 124, true});
    case 80:  // EMR_SETDIBITSTODEVICE: the lines given follow the bitmap's fields
      return fits(76, record.size()) && enhancedBitmapSound(record, 76, {64, 48}, recordField(record, 72));
    case 81:  // EMR_STRETCHDIBITS
      return enhancedBitmapSound(record, 80, {64, 48});
    case 114:  // EMR_ALPHABLEND
    case 116:  // EMR_TRANSPARENTBLT
      return enhancedBitmapSound(record, 108, {80, 84});
    case 93:  // EMR_CREATEMONOBRUSH
    case 94:  // EMR_CREATEDIBPATTERNBRUSHPT
      return objectFits(record, handles, false) && enhancedBitmapSound(record, 32, {12, 16});
    case 95:  // EMR_EXTCREATEPEN: a pattern pen's bitmap, whose usage its brush style gives
      return objectFits(record, handles, false) && enhancedBitmapSound(record, 28, {std::nullopt, 12, true});
    case 2:  // EMR_POLYBEZIER
    case 3:  // EMR_POLYGON
    case 4:  // EMR_POLYLINE
    case 5:  // EMR_POLYBEZIERTO
    case 6:  // EMR_POLYLINETO
      return pointsFit(record, 8);
    case 85:  // EMR_POLYBEZIER16
    case 86:  // EMR_POLYGON16
    case 87:  // EMR_POLYLINE16
    case 88:  // EMR_POLYBEZIERTO16
    case 89:  // EMR_POLYLINETO16
      return pointsFit(record, 4);
    case 56:  // EMR_POLYDRAW
      return pointsFit(record, 8 + 1);
    case 92:  // EMR_POLYDRAW16
      return pointsFit(record, 4 + 1);
    case 7:  // EMR_POLYPOLYLINE
    case 8:  // EMR_POLYPOLYGON
      return polygonsFit(record, 8);
    case 90:  // EMR_POLYPOLYLINE16
    case 91:  // EMR_POLYPOLYGON16
      return polygonsFit(record, 4);
    case 83:  // EMR_EXTTEXTOUTA
      return textFits(record, 1);
    case 84:  // EMR_EXTTEXTOUTW
      return textFits(record, 2);
    case 37:  // EMR_SELECTOBJECT
    case 48:  // EMR_SELECTPALETTE
      return objectFits(record, handles, true);
    case 38:   // EMR_CREATEPEN
    case 39:   // EMR_CREATEBRUSHINDIRECT
    case 40:   // EMR_DELETEOBJECT
    case 49:   // EMR_CREATEPALETTE
    case 50:   // EMR_SETPALETTEENTRIES
    case 51:   // EMR_RESIZEPALETTE
    case 82:   // EMR_EXTCREATEFONTINDIRECTW
    case 99:   // EMR_CREATECOLORSPACE
    case 100:  // EMR_SETCOLORSPACE
    case 101:  // EMR_DELETECOLORSPACE
    case 122:  // EMR_CREATECOLORSPACEW
      return objectFits(record, handles, false);
    default:
      return true;
  }
}

// The header gives the file's size in bytes, its record count and the size of its
// object table. Every record is a multiple of 4 bytes; one of 0 bytes would have the
// player replay it for ever.
bool enhancedRecordsSound(std::span<const std::uint8_t> emf) {
  if (emf.size() < kEnhancedHeaderBytes) return false;
  const std::uint64_t headerBytes = Little32(emf, 4);
  const std::uint64_t declared = Little32(emf, 48);
  const std::uint64_t records = Little32(emf, 52);
  const std::uint64_t handles = Little16(emf, 56);
  const std::uint64_t descriptionLength = Little32(emf, 60);
  const std::uint64_t description = Little32(emf, 64);
  if (headerBytes < kEnhancedHeaderBytes || declared > emf.size() || headerBytes > declared || declared % 4 != 0 ||
      records == 0 || records > declared / kEnhancedRecordHeader)
    return false;
  if (descriptionLength != 0 && description + 2 * descriptionLength > declared) return false;
  for (std::uint64_t at = 0; at + kEnhancedRecordHeader <= declared;) {
    const std::uint32_t type = Little32(emf, at);
    const std::uint64_t bytes = Little32(emf, at + 4);
    if (bytes < kEnhancedRecordHeader || bytes % 4 != 0 || bytes > declared - at) return false;
    if (type == kEnhancedEnd) return true;
    if (!enhancedRecordSound(emf.subspan(at, bytes), type, handles)) return false;
    at += bytes;
  }
  return false;
}

}  // namespace

bool MetafileRecordsSound(std::span<const std::uint8_t> data) {
  if (data.size() >= 2 && Little16(data, 0) == kPlaceableKeyLow)
    return data.size() >= kPlaceableHeader && Little32(data, 0) == kPlaceableKey &&
           windowsRecordsSound(data.subspan(kPlaceableHeader));
  if (data.size() >= 44 && Little32(data, 0) == kEnhancedHeader && Little32(data, 40) == kEnhancedSignature)
    return enhancedRecordsSound(data);
  if (isWindowsHeader(data)) return windowsRecordsSound(data);
  return true;
}

}  // namespace imaging
