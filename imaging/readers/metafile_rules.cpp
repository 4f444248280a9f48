#include "imaging/readers/metafile_rules.h"

#include <algorithm>

namespace imaging {

namespace {

using Shape = EnhancedShape;

// Enhanced metafile records: type and size, then (for the drawing kinds) the bounds
// from 8 to 24. A stock object's index reaches the player only where it maps one.
std::vector<EnhancedRecordRule> enhancedRules() {
  constexpr std::uint32_t kBounds = 24;
  const std::vector<CountField> points32 = {{24, 4, 8}};
  const std::vector<CountField> points16 = {{24, 4, 4}};
  const std::vector<IndexField> created = {{8}};
  const std::vector<IndexField> selected = {{8, true}};
  const std::vector<CountField> regionAt24 = {{24, 4, 1}};
  const EnhancedBitmapField transferSource{80, 84, true};
  return {
      {.type = 1, .name = "EMR_HEADER", .fixed = 88, .spans = {{64, 60, 2}}},  // the description
      {.type = 2, .name = "EMR_POLYBEZIER", .fixed = 28, .counts = points32},
      {.type = 3, .name = "EMR_POLYGON", .fixed = 28, .counts = points32},
      {.type = 4, .name = "EMR_POLYLINE", .fixed = 28, .counts = points32},
      {.type = 5, .name = "EMR_POLYBEZIERTO", .fixed = 28, .counts = points32},
      {.type = 6, .name = "EMR_POLYLINETO", .fixed = 28, .counts = points32},
      // The polygon count, the total point count, each polygon's point count, the points.
      {.type = 7,
       .name = "EMR_POLYPOLYLINE",
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 8}},
       .shape = Shape::PolygonTotal},
      {.type = 8,
       .name = "EMR_POLYPOLYGON",
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 8}},
       .shape = Shape::PolygonTotal},
      {.type = 9, .name = "EMR_SETWINDOWEXTEX", .fixed = 16},
      {.type = 10, .name = "EMR_SETWINDOWORGEX", .fixed = 16},
      {.type = 11, .name = "EMR_SETVIEWPORTEXTEX", .fixed = 16},
      {.type = 12, .name = "EMR_SETVIEWPORTORGEX", .fixed = 16},
      {.type = 13, .name = "EMR_SETBRUSHORGEX", .fixed = 16},
      {.type = 14, .name = "EMR_EOF", .fixed = 20, .spans = {{12, 8, 4}}},  // the palette
      {.type = 15, .name = "EMR_SETPIXELV", .fixed = 20},
      {.type = 16, .name = "EMR_SETMAPPERFLAGS", .fixed = 12},
      {.type = 17, .name = "EMR_SETMAPMODE", .fixed = 12},
      {.type = 18, .name = "EMR_SETBKMODE", .fixed = 12},
      {.type = 19, .name = "EMR_SETPOLYFILLMODE", .fixed = 12},
      {.type = 20, .name = "EMR_SETROP2", .fixed = 12},
      {.type = 21, .name = "EMR_SETSTRETCHBLTMODE", .fixed = 12},
      {.type = 22, .name = "EMR_SETTEXTALIGN", .fixed = 12},
      {.type = 23, .name = "EMR_SETCOLORADJUSTMENT", .fixed = 32},
      {.type = 24, .name = "EMR_SETTEXTCOLOR", .fixed = 12},
      {.type = 25, .name = "EMR_SETBKCOLOR", .fixed = 12},
      {.type = 26, .name = "EMR_OFFSETCLIPRGN", .fixed = 16},
      {.type = 27, .name = "EMR_MOVETOEX", .fixed = 16},
      {.type = 28, .name = "EMR_SETMETARGN", .fixed = 8},
      {.type = 29, .name = "EMR_EXCLUDECLIPRECT", .fixed = 24},
      {.type = 30, .name = "EMR_INTERSECTCLIPRECT", .fixed = 24},
      {.type = 31, .name = "EMR_SCALEVIEWPORTEXTEX", .fixed = 24},
      {.type = 32, .name = "EMR_SCALEWINDOWEXTEX", .fixed = 24},
      {.type = 33, .name = "EMR_SAVEDC", .fixed = 8},
      {.type = 34, .name = "EMR_RESTOREDC", .fixed = 12},
      {.type = 35, .name = "EMR_SETWORLDTRANSFORM", .fixed = 32},
      {.type = 36, .name = "EMR_MODIFYWORLDTRANSFORM", .fixed = 36},
      {.type = 37, .name = "EMR_SELECTOBJECT", .fixed = 12, .indexes = selected},
      {.type = 38, .name = "EMR_CREATEPEN", .fixed = 28, .indexes = created},
      {.type = 39, .name = "EMR_CREATEBRUSHINDIRECT", .fixed = 24, .indexes = created},
      {.type = 40, .name = "EMR_DELETEOBJECT", .fixed = 12, .indexes = created},
      {.type = 41, .name = "EMR_ANGLEARC", .fixed = 28},
      {.type = 42, .name = "EMR_ELLIPSE", .fixed = kBounds},
      {.type = 43, .name = "EMR_RECTANGLE", .fixed = kBounds},
      {.type = 44, .name = "EMR_ROUNDRECT", .fixed = 32},
      {.type = 45, .name = "EMR_ARC", .fixed = 40},
      {.type = 46, .name = "EMR_CHORD", .fixed = 40},
      {.type = 47, .name = "EMR_PIE", .fixed = 40},
      {.type = 48, .name = "EMR_SELECTPALETTE", .fixed = 12, .indexes = selected},
      // The object, the palette's version and its 16-bit entry count, the entries.
      {.type = 49, .name = "EMR_CREATEPALETTE", .fixed = 16, .counts = {{14, 2, 4}}, .indexes = created},
      // The object, the first entry, the entry count, the entries.
      {.type = 50, .name = "EMR_SETPALETTEENTRIES", .fixed = 20, .counts = {{16, 4, 4}}, .indexes = created},
      // The object, the new entry count: no palette holds more entries than a 16-bit
      // count gives, and the player makes room for every one.
      {.type = 51, .name = "EMR_RESIZEPALETTE", .fixed = 16, .indexes = created, .limits = {{12, 0xFFFF}}},
      {.type = 52, .name = "EMR_REALIZEPALETTE", .fixed = 8},
      {.type = 53, .name = "EMR_EXTFLOODFILL", .fixed = 24},
      {.type = 54, .name = "EMR_LINETO", .fixed = 16},
      {.type = 55, .name = "EMR_ARCTO", .fixed = 40},
      // Each point has a type byte after the points.
      {.type = 56, .name = "EMR_POLYDRAW", .fixed = 28, .counts = {{24, 4, 8 + 1}}},
      {.type = 57, .name = "EMR_SETARCDIRECTION", .fixed = 12},
      {.type = 58, .name = "EMR_SETMITERLIMIT", .fixed = 12},
      {.type = 59, .name = "EMR_BEGINPATH", .fixed = 8},
      {.type = 60, .name = "EMR_ENDPATH", .fixed = 8},
      {.type = 61, .name = "EMR_CLOSEFIGURE", .fixed = 8},
      {.type = 62, .name = "EMR_FILLPATH", .fixed = kBounds},
      {.type = 63, .name = "EMR_STROKEANDFILLPATH", .fixed = kBounds},
      {.type = 64, .name = "EMR_STROKEPATH", .fixed = kBounds},
      {.type = 65, .name = "EMR_FLATTENPATH", .fixed = 8},
      {.type = 66, .name = "EMR_WIDENPATH", .fixed = 8},
      {.type = 67, .name = "EMR_SELECTCLIPPATH", .fixed = 12},
      {.type = 68, .name = "EMR_ABORTPATH", .fixed = 8},
      {.type = 70, .name = "EMR_GDICOMMENT", .fixed = 12, .counts = {{8, 4, 1}}},
      // The bounds, the region's length, the brush, (a frame's width,) the region. The
      // player takes the brush from its table even when the index marks a stock object.
      {.type = 71, .name = "EMR_FILLRGN", .fixed = 32, .counts = regionAt24, .indexes = {{28}}, .shape = Shape::Region},
      {.type = 72,
       .name = "EMR_FRAMERGN",
       .fixed = 40,
       .counts = regionAt24,
       .indexes = {{28}},
       .shape = Shape::Region},
      {.type = 73, .name = "EMR_INVERTRGN", .fixed = 28, .counts = regionAt24, .shape = Shape::Region},
      {.type = 74, .name = "EMR_PAINTRGN", .fixed = 28, .counts = regionAt24, .shape = Shape::Region},
      // The region's length, the mode, the region; none resets the clipping.
      {.type = 75, .name = "EMR_EXTSELECTCLIPRGN", .fixed = 16, .counts = {{8, 4, 1}}, .shape = Shape::OptionalRegion},
      {.type = 76, .name = "EMR_BITBLT", .fixed = 100, .bitmaps = {transferSource}},
      {.type = 77, .name = "EMR_STRETCHBLT", .fixed = 108, .bitmaps = {transferSource}},
      // The source, then the mask.
      {.type = 78, .name = "EMR_MASKBLT", .fixed = 128, .bitmaps = {transferSource, {108, 112, true}}},
      // Three destination points, the source, the mask.
      {.type = 79, .name = "EMR_PLGBLT", .fixed = 140, .bitmaps = {{92, 96, true}, {120, 124, true}}},
      // The lines given follow the bitmap's fields.
      {.type = 80, .name = "EMR_SETDIBITSTODEVICE", .fixed = 76, .bitmaps = {{64, 48, false, 72}}},
      {.type = 81, .name = "EMR_STRETCHDIBITS", .fixed = 80, .bitmaps = {{64, 48}}},
      // The object, then at least a whole logical font.
      {.type = 82, .name = "EMR_EXTCREATEFONTINDIRECTW", .fixed = 104, .indexes = created},
      // The bounds, the mode and scales, then one text element.
      {.type = 83, .name = "EMR_EXTTEXTOUTA", .fixed = 76, .shape = Shape::Text, .textAt = 36, .charBytes = 1},
      {.type = 84, .name = "EMR_EXTTEXTOUTW", .fixed = 76, .shape = Shape::Text, .textAt = 36, .charBytes = 2},
      {.type = 85, .name = "EMR_POLYBEZIER16", .fixed = 28, .counts = points16},
      {.type = 86, .name = "EMR_POLYGON16", .fixed = 28, .counts = points16},
      {.type = 87, .name = "EMR_POLYLINE16", .fixed = 28, .counts = points16},
      {.type = 88, .name = "EMR_POLYBEZIERTO16", .fixed = 28, .counts = points16},
      {.type = 89, .name = "EMR_POLYLINETO16", .fixed = 28, .counts = points16},
      {.type = 90,
       .name = "EMR_POLYPOLYLINE16",
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 4}},
       .shape = Shape::PolygonTotal},
      {.type = 91,
       .name = "EMR_POLYPOLYGON16",
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 4}},
       .shape = Shape::PolygonTotal},
      {.type = 92, .name = "EMR_POLYDRAW16", .fixed = 28, .counts = {{24, 4, 4 + 1}}},
      // The object, the colour usage, the bitmap's fields.
      {.type = 93, .name = "EMR_CREATEMONOBRUSH", .fixed = 32, .indexes = created, .bitmaps = {{12, 16}}},
      {.type = 94, .name = "EMR_CREATEDIBPATTERNBRUSHPT", .fixed = 32, .indexes = created, .bitmaps = {{12, 16}}},
      // The object, a pattern pen's bitmap (whose usage its brush style gives), the pen
      // and its style entries.
      {.type = 95,
       .name = "EMR_EXTCREATEPEN",
       .fixed = 52,
       .counts = {{48, 4, 4}},
       .indexes = created,
       .bitmaps = {{std::nullopt, 12, true}}},
      // The bounds, the mode and scales, the element count, the elements.
      {.type = 96,
       .name = "EMR_POLYTEXTOUTA",
       .fixed = 40,
       .counts = {{36, 4, 40}},
       .shape = Shape::PolyText,
       .charBytes = 1},
      {.type = 97,
       .name = "EMR_POLYTEXTOUTW",
       .fixed = 40,
       .counts = {{36, 4, 40}},
       .shape = Shape::PolyText,
       .charBytes = 2},
      {.type = 98, .name = "EMR_SETICMMODE", .fixed = 12},
      // The object, then a whole logical colour space.
      {.type = 99, .name = "EMR_CREATECOLORSPACE", .fixed = 340, .indexes = created},
      {.type = 100, .name = "EMR_SETCOLORSPACE", .fixed = 12, .indexes = created},
      {.type = 101, .name = "EMR_DELETECOLORSPACE", .fixed = 12, .indexes = created},
      {.type = 102, .name = "EMR_GLSRECORD", .played = false, .fixed = 12, .counts = {{8, 4, 1}}},
      {.type = 103, .name = "EMR_GLSBOUNDEDRECORD", .played = false, .fixed = 28, .counts = {{24, 4, 1}}},
      {.type = 104, .name = "EMR_PIXELFORMAT", .played = false, .fixed = 48},
      {.type = 105, .name = "EMR_DRAWESCAPE", .played = false, .fixed = 16, .counts = {{12, 4, 1}}},
      {.type = 106, .name = "EMR_EXTESCAPE", .played = false, .fixed = 16, .counts = {{12, 4, 1}}},
      // Position, character count, options, mode and scales; then the text.
      {.type = 108, .name = "EMR_SMALLTEXTOUT", .fixed = 36, .shape = Shape::SmallText},
      {.type = 109, .name = "EMR_FORCEUFIMAPPING", .played = false, .fixed = 16},
      {.type = 110, .name = "EMR_NAMEDESCAPE", .played = false, .fixed = 20, .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 111, .name = "EMR_COLORCORRECTPALETTE", .fixed = 24, .indexes = created},
      {.type = 112, .name = "EMR_SETICMPROFILEA", .fixed = 20, .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 113, .name = "EMR_SETICMPROFILEW", .fixed = 20, .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 114, .name = "EMR_ALPHABLEND", .fixed = 108, .bitmaps = {{80, 84}}},
      {.type = 115, .name = "EMR_SETLAYOUT", .fixed = 12},
      {.type = 116, .name = "EMR_TRANSPARENTBLT", .fixed = 108, .bitmaps = {{80, 84}}},
      // The bounds, the vertex count, the element count and the mode; the vertices.
      {.type = 118, .name = "EMR_GRADIENTFILL", .fixed = 36, .counts = {{24, 4, 16}}, .shape = Shape::Gradient},
      {.type = 119, .name = "EMR_SETLINKEDUFIS", .played = false, .fixed = 12, .counts = {{8, 4, 8}}},
      {.type = 120, .name = "EMR_SETTEXTJUSTIFICATION", .fixed = 16},
      {.type = 121,
       .name = "EMR_COLORMATCHTOTARGETW",
       .played = false,
       .fixed = 24,
       .counts = {{16, 4, 1}, {20, 4, 1}}},
      // The object, a whole logical colour space, the flags, the data's length, the data.
      {.type = 122, .name = "EMR_CREATECOLORSPACEW", .fixed = 608, .counts = {{604, 4, 1}}, .indexes = created},
  };
}

// Windows metafile records: size in words and function, then the parameters from 6 on.
std::vector<WindowsRecordRule> windowsRules() {
  const std::vector<IndexField> object = {{6}};
  const std::vector<CountField> palette = {{8, 2, 4}};  // the first entry, the entry count, the entries
  return {
      {.function = 0x0000, .name = "META_EOF"},
      {.function = 0x001E, .name = "META_SAVEDC"},
      {.function = 0x0035, .name = "META_REALIZEPALETTE"},
      {.function = 0x0037, .name = "META_SETPALENTRIES", .fixed = 10, .counts = palette},
      {.function = 0x00F7, .name = "META_CREATEPALETTE", .fixed = 10, .counts = palette},
      {.function = 0x0102, .name = "META_SETBKMODE", .fixed = 8},
      {.function = 0x0103, .name = "META_SETMAPMODE", .fixed = 8},
      {.function = 0x0104, .name = "META_SETROP2", .fixed = 8},
      {.function = 0x0105, .name = "META_SETRELABS", .played = false, .fixed = 8},
      {.function = 0x0106, .name = "META_SETPOLYFILLMODE", .fixed = 8},
      {.function = 0x0107, .name = "META_SETSTRETCHBLTMODE", .fixed = 8},
      {.function = 0x0108, .name = "META_SETTEXTCHAREXTRA", .fixed = 8},
      {.function = 0x0127, .name = "META_RESTOREDC", .fixed = 8},
      {.function = 0x012A, .name = "META_INVERTREGION", .fixed = 8, .indexes = object},
      {.function = 0x012B, .name = "META_PAINTREGION", .fixed = 8, .indexes = object},
      {.function = 0x012C, .name = "META_SELECTCLIPREGION", .fixed = 8, .indexes = object},
      {.function = 0x012D, .name = "META_SELECTOBJECT", .fixed = 8, .indexes = object},
      {.function = 0x012E, .name = "META_SETTEXTALIGN", .fixed = 8},
      {.function = 0x0139, .name = "META_RESIZEPALETTE", .fixed = 8},
      // The style, the colour usage, the bitmap.
      {.function = 0x0142,
       .name = "META_DIBCREATEPATTERNBRUSH",
       .fixed = 10,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 10,
       .usageAt = 8},
      {.function = 0x0149, .name = "META_SETLAYOUT", .fixed = 8},
      {.function = 0x01F0, .name = "META_DELETEOBJECT", .fixed = 8, .indexes = object},
      {.function = 0x0201, .name = "META_SETBKCOLOR", .fixed = 10},
      {.function = 0x0209, .name = "META_SETTEXTCOLOR", .fixed = 10},
      {.function = 0x020A, .name = "META_SETTEXTJUSTIFICATION", .fixed = 10},
      {.function = 0x020B, .name = "META_SETWINDOWORG", .fixed = 10},
      {.function = 0x020C, .name = "META_SETWINDOWEXT", .fixed = 10},
      {.function = 0x020D, .name = "META_SETVIEWPORTORG", .fixed = 10},
      {.function = 0x020E, .name = "META_SETVIEWPORTEXT", .fixed = 10},
      {.function = 0x020F, .name = "META_OFFSETWINDOWORG", .fixed = 10},
      {.function = 0x0211, .name = "META_OFFSETVIEWPORTORG", .fixed = 10},
      {.function = 0x0213, .name = "META_LINETO", .fixed = 10},
      {.function = 0x0214, .name = "META_MOVETO", .fixed = 10},
      {.function = 0x0220, .name = "META_OFFSETCLIPRGN", .fixed = 10},
      // The region, the brush.
      {.function = 0x0228, .name = "META_FILLREGION", .fixed = 10, .indexes = {{6}, {8}}},
      {.function = 0x0231, .name = "META_SETMAPPERFLAGS", .fixed = 10},
      {.function = 0x0234, .name = "META_SELECTPALETTE", .fixed = 8, .indexes = object},
      {.function = 0x02FA, .name = "META_CREATEPENINDIRECT", .fixed = 16},
      // The fixed part of a logical font, then its face name.
      {.function = 0x02FB, .name = "META_CREATEFONTINDIRECT", .fixed = 24, .shape = WindowsShape::FaceName},
      {.function = 0x02FC, .name = "META_CREATEBRUSHINDIRECT", .fixed = 14},
      {.function = 0x0324, .name = "META_POLYGON", .fixed = 8, .counts = {{6, 2, 4}}},
      {.function = 0x0325, .name = "META_POLYLINE", .fixed = 8, .counts = {{6, 2, 4}}},
      {.function = 0x0410, .name = "META_SCALEWINDOWEXT", .fixed = 14},
      {.function = 0x0412, .name = "META_SCALEVIEWPORTEXT", .fixed = 14},
      {.function = 0x0415, .name = "META_EXCLUDECLIPRECT", .fixed = 14},
      {.function = 0x0416, .name = "META_INTERSECTCLIPRECT", .fixed = 14},
      {.function = 0x0418, .name = "META_ELLIPSE", .fixed = 14},
      {.function = 0x0419, .name = "META_FLOODFILL", .fixed = 14},
      {.function = 0x041B, .name = "META_RECTANGLE", .fixed = 14},
      {.function = 0x041F, .name = "META_SETPIXEL", .fixed = 14},
      // The region, the brush, the frame's height and width.
      {.function = 0x0429, .name = "META_FRAMEREGION", .fixed = 14, .indexes = {{6}, {8}}},
      {.function = 0x0436, .name = "META_ANIMATEPALETTE", .fixed = 10, .counts = palette},
      {.function = 0x0521, .name = "META_TEXTOUT", .fixed = 8, .shape = WindowsShape::TextOut},
      {.function = 0x0538, .name = "META_POLYPOLYGON", .fixed = 8, .shape = WindowsShape::PolyPolygon},
      {.function = 0x0548, .name = "META_EXTFLOODFILL", .fixed = 16},
      {.function = 0x061C, .name = "META_ROUNDRECT", .fixed = 18},
      {.function = 0x061D, .name = "META_PATBLT", .fixed = 18},
      // The escape, the data's length, the data.
      {.function = 0x0626, .name = "META_ESCAPE", .fixed = 10, .counts = {{8, 2, 1}}},
      // The region's header, then its scans.
      {.function = 0x06FF, .name = "META_CREATEREGION", .fixed = 28, .shape = WindowsShape::Region},
      {.function = 0x0817, .name = "META_ARC", .fixed = 22},
      {.function = 0x081A, .name = "META_PIE", .fixed = 22},
      {.function = 0x0830, .name = "META_CHORD", .fixed = 22},
      // The old bit transfers: only their form without a source, as the bitmap they
      // could carry is read differently by different players.
      {.function = 0x0922, .name = "META_BITBLT", .fixed = 24, .shape = WindowsShape::Sourceless},
      // The raster operation, source and destination, then the bitmap.
      {.function = 0x0940,
       .name = "META_DIBBITBLT",
       .fixed = 22,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 22,
       .sourceOptional = true},
      {.function = 0x0A32, .name = "META_EXTTEXTOUT", .fixed = 14, .shape = WindowsShape::ExtTextOut},
      {.function = 0x0B23, .name = "META_STRETCHBLT", .fixed = 28, .shape = WindowsShape::Sourceless},
      {.function = 0x0B41,
       .name = "META_DIBSTRETCHBLT",
       .fixed = 26,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 26,
       .sourceOptional = true},
      // The colour usage, the lines given, the first of them, source and destination.
      {.function = 0x0D33,
       .name = "META_SETDIBTODEV",
       .fixed = 24,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 24,
       .usageAt = 6,
       .linesAt = 8},
      // The raster operation, the colour usage, source and destination.
      {.function = 0x0F43,
       .name = "META_STRETCHDIB",
       .fixed = 28,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 28,
       .usageAt = 10},
  };
}

template <typename Rule, typename Key>
const Rule* findRule(const std::vector<Rule>& rules, Key Rule::*key, Key value) {
  const auto found =
      std::lower_bound(rules.begin(), rules.end(), value, [&](const Rule& rule, Key k) { return rule.*key < k; });
  return found != rules.end() && (*found).*key == value ? &*found : nullptr;
}

}  // namespace

const std::vector<EnhancedRecordRule>& EnhancedRecordRules() {
  static const std::vector<EnhancedRecordRule> rules = enhancedRules();
  return rules;
}

const std::vector<WindowsRecordRule>& WindowsRecordRules() {
  static const std::vector<WindowsRecordRule> rules = windowsRules();
  return rules;
}

const EnhancedRecordRule* FindEnhancedRule(std::uint32_t type) {
  return findRule(EnhancedRecordRules(), &EnhancedRecordRule::type, type);
}

const WindowsRecordRule* FindWindowsRule(std::uint16_t function) {
  return findRule(WindowsRecordRules(), &WindowsRecordRule::function, function);
}

}  // namespace imaging
