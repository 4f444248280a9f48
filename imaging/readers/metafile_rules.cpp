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
      {.type = 1, .name = "EMR_HEADER", .ink = Ink::None, .fixed = 88, .spans = {{64, 60, 2}}},  // the description
      {.type = 2, .name = "EMR_POLYBEZIER", .ink = Ink::Lines, .fixed = 28, .counts = points32},
      {.type = 3, .name = "EMR_POLYGON", .ink = Ink::Polygons, .fixed = 28, .counts = points32},
      {.type = 4, .name = "EMR_POLYLINE", .ink = Ink::Lines, .fixed = 28, .counts = points32},
      {.type = 5, .name = "EMR_POLYBEZIERTO", .ink = Ink::LinesOn, .fixed = 28, .counts = points32},
      {.type = 6, .name = "EMR_POLYLINETO", .ink = Ink::LinesOn, .fixed = 28, .counts = points32},
      // The polygon count, the total point count, each polygon's point count, the points.
      {.type = 7,
       .name = "EMR_POLYPOLYLINE",
       .ink = Ink::Lines,
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 8}},
       .shape = Shape::PolygonTotal},
      {.type = 8,
       .name = "EMR_POLYPOLYGON",
       .ink = Ink::Polygons,
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 8}},
       .shape = Shape::PolygonTotal},
      {.type = 9, .name = "EMR_SETWINDOWEXTEX", .ink = Ink::None, .fixed = 16},
      {.type = 10, .name = "EMR_SETWINDOWORGEX", .ink = Ink::None, .fixed = 16},
      {.type = 11, .name = "EMR_SETVIEWPORTEXTEX", .ink = Ink::None, .fixed = 16},
      {.type = 12, .name = "EMR_SETVIEWPORTORGEX", .ink = Ink::None, .fixed = 16},
      {.type = 13, .name = "EMR_SETBRUSHORGEX", .ink = Ink::None, .fixed = 16},
      {.type = 14, .name = "EMR_EOF", .ink = Ink::None, .fixed = 20, .spans = {{12, 8, 4}}},  // the palette
      {.type = 15, .name = "EMR_SETPIXELV", .ink = Ink::Pixel, .fixed = 20},
      {.type = 16, .name = "EMR_SETMAPPERFLAGS", .ink = Ink::None, .fixed = 12},
      {.type = 17, .name = "EMR_SETMAPMODE", .ink = Ink::None, .fixed = 12},
      {.type = 18, .name = "EMR_SETBKMODE", .ink = Ink::None, .fixed = 12},
      {.type = 19, .name = "EMR_SETPOLYFILLMODE", .ink = Ink::None, .fixed = 12},
      {.type = 20, .name = "EMR_SETROP2", .ink = Ink::None, .fixed = 12},
      {.type = 21, .name = "EMR_SETSTRETCHBLTMODE", .ink = Ink::None, .fixed = 12},
      {.type = 22, .name = "EMR_SETTEXTALIGN", .ink = Ink::None, .fixed = 12},
      {.type = 23, .name = "EMR_SETCOLORADJUSTMENT", .ink = Ink::None, .fixed = 32},
      {.type = 24, .name = "EMR_SETTEXTCOLOR", .ink = Ink::None, .fixed = 12},
      {.type = 25, .name = "EMR_SETBKCOLOR", .ink = Ink::None, .fixed = 12},
      {.type = 26, .name = "EMR_OFFSETCLIPRGN", .ink = Ink::None, .fixed = 16},
      {.type = 27, .name = "EMR_MOVETOEX", .ink = Ink::None, .fixed = 16},
      {.type = 28, .name = "EMR_SETMETARGN", .ink = Ink::None, .fixed = 8},
      {.type = 29, .name = "EMR_EXCLUDECLIPRECT", .ink = Ink::None, .fixed = 24},
      {.type = 30, .name = "EMR_INTERSECTCLIPRECT", .ink = Ink::None, .fixed = 24},
      {.type = 31, .name = "EMR_SCALEVIEWPORTEXTEX", .ink = Ink::None, .fixed = 24},
      {.type = 32, .name = "EMR_SCALEWINDOWEXTEX", .ink = Ink::None, .fixed = 24},
      {.type = 33, .name = "EMR_SAVEDC", .ink = Ink::None, .fixed = 8},
      {.type = 34, .name = "EMR_RESTOREDC", .ink = Ink::None, .fixed = 12},
      {.type = 35, .name = "EMR_SETWORLDTRANSFORM", .ink = Ink::None, .fixed = 32},
      {.type = 36, .name = "EMR_MODIFYWORLDTRANSFORM", .ink = Ink::None, .fixed = 36},
      {.type = 37, .name = "EMR_SELECTOBJECT", .ink = Ink::None, .fixed = 12, .indexes = selected},
      {.type = 38, .name = "EMR_CREATEPEN", .ink = Ink::None, .fixed = 28, .indexes = created},
      {.type = 39, .name = "EMR_CREATEBRUSHINDIRECT", .ink = Ink::None, .fixed = 24, .indexes = created},
      {.type = 40, .name = "EMR_DELETEOBJECT", .ink = Ink::None, .fixed = 12, .indexes = created},
      {.type = 41, .name = "EMR_ANGLEARC", .ink = Ink::Circle, .inkAt = 16, .fixed = 28},
      {.type = 42, .name = "EMR_ELLIPSE", .ink = Ink::Shape, .inkAt = 8, .fixed = kBounds},
      {.type = 43, .name = "EMR_RECTANGLE", .ink = Ink::Shape, .inkAt = 8, .fixed = kBounds},
      {.type = 44, .name = "EMR_ROUNDRECT", .ink = Ink::Shape, .inkAt = 8, .fixed = 32},
      {.type = 45, .name = "EMR_ARC", .ink = Ink::Outline, .inkAt = 8, .fixed = 40},
      {.type = 46, .name = "EMR_CHORD", .ink = Ink::Shape, .inkAt = 8, .fixed = 40},
      {.type = 47, .name = "EMR_PIE", .ink = Ink::Shape, .inkAt = 8, .fixed = 40},
      {.type = 48, .name = "EMR_SELECTPALETTE", .ink = Ink::None, .fixed = 12, .indexes = selected},
      // The object, the palette's version and its 16-bit entry count, the entries; the
      // platform's own recorder writes a count of 0 before the one entry it holds.
      {.type = 49,
       .name = "EMR_CREATEPALETTE",
       .ink = Ink::None,
       .fixed = 16,
       .counts = {{14, 2, 4}},
       .indexes = created},
      // The object, the first entry, the entry count, the entries.
      {.type = 50,
       .name = "EMR_SETPALETTEENTRIES",
       .ink = Ink::None,
       .fixed = 20,
       .counts = {{16, 4, 4}},
       .indexes = created},
      // The object, the new entry count: no palette holds more entries than a 16-bit
      // count gives, the player makes room for every one, and frees a palette resized to
      // none twice.
      {.type = 51,
       .name = "EMR_RESIZEPALETTE",
       .ink = Ink::None,
       .fixed = 16,
       .indexes = created,
       .limits = {{12, 0xFFFF, 1}}},
      {.type = 52, .name = "EMR_REALIZEPALETTE", .ink = Ink::None, .fixed = 8},
      {.type = 53, .name = "EMR_EXTFLOODFILL", .ink = Ink::Picture, .fixed = 24},
      {.type = 54, .name = "EMR_LINETO", .ink = Ink::LineTo, .inkAt = 8, .fixed = 16},
      {.type = 55, .name = "EMR_ARCTO", .ink = Ink::Outline, .inkAt = 8, .fixed = 40},
      // Each point has a type byte after the points.
      {.type = 56, .name = "EMR_POLYDRAW", .ink = Ink::LinesOn, .fixed = 28, .counts = {{24, 4, 8 + 1}}},
      {.type = 57, .name = "EMR_SETARCDIRECTION", .ink = Ink::None, .fixed = 12},
      {.type = 58, .name = "EMR_SETMITERLIMIT", .ink = Ink::None, .fixed = 12},
      {.type = 59, .name = "EMR_BEGINPATH", .ink = Ink::None, .fixed = 8},
      {.type = 60, .name = "EMR_ENDPATH", .ink = Ink::None, .fixed = 8},
      {.type = 61, .name = "EMR_CLOSEFIGURE", .ink = Ink::None, .fixed = 8},
      {.type = 62, .name = "EMR_FILLPATH", .ink = Ink::Path, .fixed = kBounds},
      {.type = 63, .name = "EMR_STROKEANDFILLPATH", .ink = Ink::Path, .fixed = kBounds},
      {.type = 64, .name = "EMR_STROKEPATH", .ink = Ink::Path, .fixed = kBounds},
      {.type = 65, .name = "EMR_FLATTENPATH", .ink = Ink::None, .fixed = 8},
      {.type = 66, .name = "EMR_WIDENPATH", .ink = Ink::None, .fixed = 8},
      {.type = 67, .name = "EMR_SELECTCLIPPATH", .ink = Ink::None, .fixed = 12},
      {.type = 68, .name = "EMR_ABORTPATH", .ink = Ink::None, .fixed = 8},
      {.type = 70, .name = "EMR_GDICOMMENT", .ink = Ink::None, .fixed = 12, .counts = {{8, 4, 1}}},
      // The bounds, the region's length, the brush, (a frame's width,) the region. The
      // player takes the brush from its table even when the index marks a stock object.
      {.type = 71,
       .name = "EMR_FILLRGN",
       .ink = Ink::Region,
       .fixed = 32,
       .counts = regionAt24,
       .indexes = {{28}},
       .shape = Shape::Region},
      {.type = 72,
       .name = "EMR_FRAMERGN",
       .ink = Ink::Region,
       .fixed = 40,
       .counts = regionAt24,
       .indexes = {{28}},
       .shape = Shape::Region},
      {.type = 73,
       .name = "EMR_INVERTRGN",
       .ink = Ink::Region,
       .fixed = 28,
       .counts = regionAt24,
       .shape = Shape::Region},
      {.type = 74,
       .name = "EMR_PAINTRGN",
       .ink = Ink::Region,
       .fixed = 28,
       .counts = regionAt24,
       .shape = Shape::Region},
      // The region's length, the mode, the region; none resets the clipping.
      {.type = 75,
       .name = "EMR_EXTSELECTCLIPRGN",
       .ink = Ink::None,
       .fixed = 16,
       .counts = {{8, 4, 1}},
       .shape = Shape::OptionalRegion},
      {.type = 76, .name = "EMR_BITBLT", .ink = Ink::Transfer, .inkAt = 32, .fixed = 100, .bitmaps = {transferSource}},
      {.type = 77,
       .name = "EMR_STRETCHBLT",
       .ink = Ink::Transfer,
       .inkAt = 32,
       .fixed = 108,
       .bitmaps = {transferSource}},
      // The source, then the mask. The player reads a source as large as the destination
      // before it is mapped, bitmap or none.
      {.type = 78,
       .name = "EMR_MASKBLT",
       .ink = Ink::Transfer,
       .inkAt = 32,
       .sourceAt = 32,
       .fixed = 128,
       .bitmaps = {transferSource, {108, 112, true}}},
      // Three destination points, the source, the mask.
      {.type = 79,
       .name = "EMR_PLGBLT",
       .ink = Ink::Picture,
       .fixed = 140,
       .bitmaps = {{92, 96, true}, {120, 124, true}}},
      // The lines given follow the bitmap's fields.
      {.type = 80,
       .name = "EMR_SETDIBITSTODEVICE",
       .ink = Ink::Transfer,
       .inkAt = 40,
       .fixed = 76,
       .bitmaps = {{64, 48, false, 72}}},
      {.type = 81, .name = "EMR_STRETCHDIBITS", .ink = Ink::Transfer, .inkAt = 72, .fixed = 80, .bitmaps = {{64, 48}}},
      // The object, then at least a whole logical font.
      {.type = 82, .name = "EMR_EXTCREATEFONTINDIRECTW", .ink = Ink::None, .fixed = 104, .indexes = created},
      // The bounds, the mode and scales, then one text element.
      {.type = 83,
       .name = "EMR_EXTTEXTOUTA",
       .ink = Ink::Text,
       .fixed = 76,
       .shape = Shape::Text,
       .textAt = 36,
       .charBytes = 1},
      {.type = 84,
       .name = "EMR_EXTTEXTOUTW",
       .ink = Ink::Text,
       .fixed = 76,
       .shape = Shape::Text,
       .textAt = 36,
       .charBytes = 2},
      {.type = 85, .name = "EMR_POLYBEZIER16", .ink = Ink::Lines, .fixed = 28, .counts = points16},
      {.type = 86, .name = "EMR_POLYGON16", .ink = Ink::Polygons, .fixed = 28, .counts = points16},
      {.type = 87, .name = "EMR_POLYLINE16", .ink = Ink::Lines, .fixed = 28, .counts = points16},
      {.type = 88, .name = "EMR_POLYBEZIERTO16", .ink = Ink::LinesOn, .fixed = 28, .counts = points16},
      {.type = 89, .name = "EMR_POLYLINETO16", .ink = Ink::LinesOn, .fixed = 28, .counts = points16},
      {.type = 90,
       .name = "EMR_POLYPOLYLINE16",
       .ink = Ink::Lines,
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 4}},
       .shape = Shape::PolygonTotal},
      {.type = 91,
       .name = "EMR_POLYPOLYGON16",
       .ink = Ink::Polygons,
       .fixed = 32,
       .counts = {{24, 4, 4}, {28, 4, 4}},
       .shape = Shape::PolygonTotal},
      {.type = 92, .name = "EMR_POLYDRAW16", .ink = Ink::LinesOn, .fixed = 28, .counts = {{24, 4, 4 + 1}}},
      // The object, the colour usage, the bitmap's fields.
      {.type = 93,
       .name = "EMR_CREATEMONOBRUSH",
       .ink = Ink::None,
       .fixed = 32,
       .indexes = created,
       .bitmaps = {{12, 16}}},
      {.type = 94,
       .name = "EMR_CREATEDIBPATTERNBRUSHPT",
       .ink = Ink::None,
       .fixed = 32,
       .indexes = created,
       .bitmaps = {{12, 16}}},
      // The object, a pattern pen's bitmap (whose usage its brush style gives), the pen
      // and its style entries.
      {.type = 95,
       .name = "EMR_EXTCREATEPEN",
       .ink = Ink::None,
       .fixed = 52,
       .counts = {{48, 4, 4}},
       .indexes = created,
       .bitmaps = {{std::nullopt, 12, true}}},
      // The bounds, the mode and scales, the element count, the elements.
      {.type = 96,
       .name = "EMR_POLYTEXTOUTA",
       .ink = Ink::Text,
       .fixed = 40,
       .counts = {{36, 4, 40}},
       .shape = Shape::PolyText,
       .charBytes = 1},
      {.type = 97,
       .name = "EMR_POLYTEXTOUTW",
       .ink = Ink::Text,
       .fixed = 40,
       .counts = {{36, 4, 40}},
       .shape = Shape::PolyText,
       .charBytes = 2},
      {.type = 98, .name = "EMR_SETICMMODE", .ink = Ink::None, .fixed = 12},
      // The object, then a whole logical colour space.
      {.type = 99, .name = "EMR_CREATECOLORSPACE", .ink = Ink::None, .fixed = 340, .indexes = created},
      {.type = 100, .name = "EMR_SETCOLORSPACE", .ink = Ink::None, .fixed = 12, .indexes = created},
      {.type = 101, .name = "EMR_DELETECOLORSPACE", .ink = Ink::None, .fixed = 12, .indexes = created},
      {.type = 102, .name = "EMR_GLSRECORD", .played = false, .ink = Ink::None, .fixed = 12, .counts = {{8, 4, 1}}},
      {.type = 103,
       .name = "EMR_GLSBOUNDEDRECORD",
       .played = false,
       .ink = Ink::None,
       .fixed = 28,
       .counts = {{24, 4, 1}}},
      {.type = 104, .name = "EMR_PIXELFORMAT", .played = false, .ink = Ink::None, .fixed = 48},
      {.type = 105, .name = "EMR_DRAWESCAPE", .played = false, .ink = Ink::None, .fixed = 16, .counts = {{12, 4, 1}}},
      {.type = 106, .name = "EMR_EXTESCAPE", .played = false, .ink = Ink::None, .fixed = 16, .counts = {{12, 4, 1}}},
      // Position, character count, options, mode and scales; then the text.
      {.type = 108, .name = "EMR_SMALLTEXTOUT", .ink = Ink::Text, .fixed = 36, .shape = Shape::SmallText},
      {.type = 109, .name = "EMR_FORCEUFIMAPPING", .played = false, .ink = Ink::None, .fixed = 16},
      {.type = 110,
       .name = "EMR_NAMEDESCAPE",
       .played = false,
       .ink = Ink::None,
       .fixed = 20,
       .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 111, .name = "EMR_COLORCORRECTPALETTE", .ink = Ink::None, .fixed = 24, .indexes = created},
      {.type = 112, .name = "EMR_SETICMPROFILEA", .ink = Ink::None, .fixed = 20, .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 113, .name = "EMR_SETICMPROFILEW", .ink = Ink::None, .fixed = 20, .counts = {{12, 4, 1}, {16, 4, 1}}},
      {.type = 114, .name = "EMR_ALPHABLEND", .ink = Ink::Transfer, .inkAt = 32, .fixed = 108, .bitmaps = {{80, 84}}},
      {.type = 115, .name = "EMR_SETLAYOUT", .ink = Ink::None, .fixed = 12},
      {.type = 116,
       .name = "EMR_TRANSPARENTBLT",
       .ink = Ink::Transfer,
       .inkAt = 32,
       .fixed = 108,
       .bitmaps = {{80, 84}}},
      // The bounds, the vertex count, the element count and the mode; the vertices.
      {.type = 118,
       .name = "EMR_GRADIENTFILL",
       .ink = Ink::Gradient,
       .fixed = 36,
       .counts = {{24, 4, 16}},
       .shape = Shape::Gradient},
      {.type = 119, .name = "EMR_SETLINKEDUFIS", .played = false, .ink = Ink::None, .fixed = 12, .counts = {{8, 4, 8}}},
      {.type = 120, .name = "EMR_SETTEXTJUSTIFICATION", .ink = Ink::None, .fixed = 16},
      {.type = 121,
       .name = "EMR_COLORMATCHTOTARGETW",
       .played = false,
       .ink = Ink::None,
       .fixed = 24,
       .counts = {{16, 4, 1}, {20, 4, 1}}},
      // The object, a whole logical colour space, the flags, the data's length, the data.
      {.type = 122,
       .name = "EMR_CREATECOLORSPACEW",
       .ink = Ink::None,
       .fixed = 608,
       .counts = {{604, 4, 1}},
       .indexes = created},
  };
}

// Windows metafile records: size in words and function, then the parameters from 6 on.
std::vector<WindowsRecordRule> windowsRules() {
  const std::vector<IndexField> object = {{6}};
  const std::vector<CountField> palette = {{8, 2, 4}};  // the first entry, the entry count, the entries
  return {
      {.function = 0x0000, .name = "META_EOF", .ink = Ink::None},
      {.function = 0x001E, .name = "META_SAVEDC", .ink = Ink::None},
      {.function = 0x0035, .name = "META_REALIZEPALETTE", .ink = Ink::None},
      {.function = 0x0037, .name = "META_SETPALENTRIES", .ink = Ink::None, .fixed = 10, .counts = palette},
      {.function = 0x00F7, .name = "META_CREATEPALETTE", .ink = Ink::None, .fixed = 10, .counts = palette},
      {.function = 0x0102, .name = "META_SETBKMODE", .ink = Ink::None, .fixed = 8},
      {.function = 0x0103, .name = "META_SETMAPMODE", .ink = Ink::None, .fixed = 8},
      {.function = 0x0104, .name = "META_SETROP2", .ink = Ink::None, .fixed = 8},
      {.function = 0x0105, .name = "META_SETRELABS", .played = false, .ink = Ink::None, .fixed = 8},
      {.function = 0x0106, .name = "META_SETPOLYFILLMODE", .ink = Ink::None, .fixed = 8},
      {.function = 0x0107, .name = "META_SETSTRETCHBLTMODE", .ink = Ink::None, .fixed = 8},
      {.function = 0x0108, .name = "META_SETTEXTCHAREXTRA", .ink = Ink::None, .fixed = 8},
      {.function = 0x0127, .name = "META_RESTOREDC", .ink = Ink::None, .fixed = 8},
      {.function = 0x012A, .name = "META_INVERTREGION", .ink = Ink::Picture, .fixed = 8, .indexes = object},
      {.function = 0x012B, .name = "META_PAINTREGION", .ink = Ink::Picture, .fixed = 8, .indexes = object},
      {.function = 0x012C, .name = "META_SELECTCLIPREGION", .ink = Ink::None, .fixed = 8, .indexes = object},
      {.function = 0x012D, .name = "META_SELECTOBJECT", .ink = Ink::None, .fixed = 8, .indexes = object},
      {.function = 0x012E, .name = "META_SETTEXTALIGN", .ink = Ink::None, .fixed = 8},
      // The new entry count, as for enhanced metafiles.
      {.function = 0x0139, .name = "META_RESIZEPALETTE", .ink = Ink::None, .fixed = 8, .limits = {{6, 0xFFFF, 1}}},
      // The style, the colour usage, the bitmap.
      {.function = 0x0142,
       .name = "META_DIBCREATEPATTERNBRUSH",
       .ink = Ink::None,
       .fixed = 10,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 10,
       .usageAt = 8},
      {.function = 0x0149, .name = "META_SETLAYOUT", .ink = Ink::None, .fixed = 8},
      {.function = 0x01F0, .name = "META_DELETEOBJECT", .ink = Ink::None, .fixed = 8, .indexes = object},
      {.function = 0x0201, .name = "META_SETBKCOLOR", .ink = Ink::None, .fixed = 10},
      {.function = 0x0209, .name = "META_SETTEXTCOLOR", .ink = Ink::None, .fixed = 10},
      {.function = 0x020A, .name = "META_SETTEXTJUSTIFICATION", .ink = Ink::None, .fixed = 10},
      {.function = 0x020B, .name = "META_SETWINDOWORG", .ink = Ink::None, .fixed = 10},
      {.function = 0x020C, .name = "META_SETWINDOWEXT", .ink = Ink::None, .fixed = 10},
      {.function = 0x020D, .name = "META_SETVIEWPORTORG", .ink = Ink::None, .fixed = 10},
      {.function = 0x020E, .name = "META_SETVIEWPORTEXT", .ink = Ink::None, .fixed = 10},
      {.function = 0x020F, .name = "META_OFFSETWINDOWORG", .ink = Ink::None, .fixed = 10},
      {.function = 0x0211, .name = "META_OFFSETVIEWPORTORG", .ink = Ink::None, .fixed = 10},
      {.function = 0x0213, .name = "META_LINETO", .ink = Ink::LineTo, .inkAt = 6, .fixed = 10},
      {.function = 0x0214, .name = "META_MOVETO", .ink = Ink::None, .fixed = 10},
      {.function = 0x0220, .name = "META_OFFSETCLIPRGN", .ink = Ink::None, .fixed = 10},
      // The region, the brush.
      {.function = 0x0228, .name = "META_FILLREGION", .ink = Ink::Picture, .fixed = 10, .indexes = {{6}, {8}}},
      {.function = 0x0231, .name = "META_SETMAPPERFLAGS", .ink = Ink::None, .fixed = 10},
      {.function = 0x0234, .name = "META_SELECTPALETTE", .ink = Ink::None, .fixed = 8, .indexes = object},
      {.function = 0x02FA, .name = "META_CREATEPENINDIRECT", .ink = Ink::None, .fixed = 16},
      // The fixed part of a logical font, then its face name.
      {.function = 0x02FB,
       .name = "META_CREATEFONTINDIRECT",
       .ink = Ink::None,
       .fixed = 24,
       .shape = WindowsShape::FaceName},
      {.function = 0x02FC, .name = "META_CREATEBRUSHINDIRECT", .ink = Ink::None, .fixed = 14},
      {.function = 0x0324, .name = "META_POLYGON", .ink = Ink::Polygons, .fixed = 8, .counts = {{6, 2, 4}}},
      {.function = 0x0325, .name = "META_POLYLINE", .ink = Ink::Lines, .fixed = 8, .counts = {{6, 2, 4}}},
      {.function = 0x0410, .name = "META_SCALEWINDOWEXT", .ink = Ink::None, .fixed = 14},
      {.function = 0x0412, .name = "META_SCALEVIEWPORTEXT", .ink = Ink::None, .fixed = 14},
      {.function = 0x0415, .name = "META_EXCLUDECLIPRECT", .ink = Ink::None, .fixed = 14},
      {.function = 0x0416, .name = "META_INTERSECTCLIPRECT", .ink = Ink::None, .fixed = 14},
      {.function = 0x0418, .name = "META_ELLIPSE", .ink = Ink::Shape, .inkAt = 6, .fixed = 14},
      {.function = 0x0419, .name = "META_FLOODFILL", .ink = Ink::Picture, .fixed = 14},
      {.function = 0x041B, .name = "META_RECTANGLE", .ink = Ink::Shape, .inkAt = 6, .fixed = 14},
      {.function = 0x041F, .name = "META_SETPIXEL", .ink = Ink::Pixel, .fixed = 14},
      // The region, the brush, the frame's height and width.
      {.function = 0x0429, .name = "META_FRAMEREGION", .ink = Ink::Picture, .fixed = 14, .indexes = {{6}, {8}}},
      {.function = 0x0436, .name = "META_ANIMATEPALETTE", .ink = Ink::None, .fixed = 10, .counts = palette},
      {.function = 0x0521, .name = "META_TEXTOUT", .ink = Ink::Text, .fixed = 8, .shape = WindowsShape::TextOut},
      {.function = 0x0538,
       .name = "META_POLYPOLYGON",
       .ink = Ink::Polygons,
       .fixed = 8,
       .shape = WindowsShape::PolyPolygon},
      {.function = 0x0548, .name = "META_EXTFLOODFILL", .ink = Ink::Picture, .fixed = 16},
      {.function = 0x061C, .name = "META_ROUNDRECT", .ink = Ink::Shape, .inkAt = 10, .fixed = 18},
      {.function = 0x061D, .name = "META_PATBLT", .ink = Ink::Transfer, .inkAt = 10, .fixed = 18},
      // The escape, the data's length, the data.
      {.function = 0x0626, .name = "META_ESCAPE", .ink = Ink::None, .fixed = 10, .counts = {{8, 2, 1}}},
      // The region's header, then its scans.
      {.function = 0x06FF, .name = "META_CREATEREGION", .ink = Ink::None, .fixed = 28, .shape = WindowsShape::Region},
      {.function = 0x0817, .name = "META_ARC", .ink = Ink::Outline, .inkAt = 14, .fixed = 22},
      {.function = 0x081A, .name = "META_PIE", .ink = Ink::Shape, .inkAt = 14, .fixed = 22},
      {.function = 0x0830, .name = "META_CHORD", .ink = Ink::Shape, .inkAt = 14, .fixed = 22},
      // The old bit transfers: only their form without a source, as the bitmap they
      // could carry is read differently by different players.
      {.function = 0x0922,
       .name = "META_BITBLT",
       .ink = Ink::Transfer,
       .inkAt = 16,
       .fixed = 24,
       .shape = WindowsShape::Sourceless},
      // The raster operation, source and destination, then the bitmap.
      {.function = 0x0940,
       .name = "META_DIBBITBLT",
       .ink = Ink::Transfer,
       .inkAt = 14,
       .fixed = 22,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 22,
       .sourceOptional = true},
      {.function = 0x0A32, .name = "META_EXTTEXTOUT", .ink = Ink::Text, .fixed = 14, .shape = WindowsShape::ExtTextOut},
      {.function = 0x0B23,
       .name = "META_STRETCHBLT",
       .ink = Ink::Transfer,
       .inkAt = 20,
       .fixed = 28,
       .shape = WindowsShape::Sourceless},
      {.function = 0x0B41,
       .name = "META_DIBSTRETCHBLT",
       .ink = Ink::Transfer,
       .inkAt = 18,
       .fixed = 26,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 26,
       .sourceOptional = true},
      // The colour usage, the lines given, the first of them, source and destination.
      {.function = 0x0D33,
       .name = "META_SETDIBTODEV",
       .ink = Ink::Transfer,
       .inkAt = 16,
       .fixed = 24,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 24,
       .usageAt = 6,
       .linesAt = 8},
      // The raster operation, the colour usage, source and destination.
      {.function = 0x0F43,
       .name = "META_STRETCHDIB",
       .ink = Ink::Transfer,
       .inkAt = 20,
       .fixed = 28,
       .shape = WindowsShape::PackedBitmap,
       .bitmapAt = 28,
       .usageAt = 10},
  };
}

// Measured with imaging/readers/benchmark/ink_benchmark.cpp, which plays pictures of
// 1000 x 1000 pixels, each putting down 32 pictures of one kind of ink as the check
// counts it, against plain rectangle fills of as many pixels in alternating rounds, on
// the project's build machine under Wine (December 2026). Each weight is the larger of
// the minimum and median ratios over two runs, rounded up to a half:
//   strokes, a pen 16 wide      13.4 - 19.7   (a cosmetic pen 8.4 - 9.6)
//   cosmetic arcs, 1000 across  184 - 269     (16,000 across 88 - 99)
//   border floods               29 - 40
//   gradient rectangles         0.85 - 1.09   (triangles 78 - 139)
//   stretched bitmaps           2.8 - 5.1     (pattern blits 0.76 - 0.92, copies 0.07)
//   mask transfers              28 - 31.4     (their destination and source counted)
//   inverted regions            4.9 - 5.9     (filled regions 0.84 - 0.94)
//   glyphs of one font, 16 high 16.4; 64 high 6.6; 256 high 3.7; 1024 high 3.5
// Glyphs 4096 high measured cheaper than a fill; they weigh as those 1024 high.
InkWeights measuredWeights() {
  return {.strokes = 20,
          .curves = 270,
          .floods = 40,
          .gradients = 1.5,
          .triangles = 140,
          .blits = 5.5,
          .masks = 31.5,
          .regions = 6,
          .glyphs = {{16, 16.5}, {64, 7}, {256, 4}, {1024, 4}}};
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

double InkWeights::GlyphWeight(double height) const {
  for (const Glyphs& size : glyphs)
    if (height <= size.height) return size.weight;
  return glyphs.empty() ? 1 : glyphs.back().weight;
}

const InkWeights& MeasuredInkWeights() {
  static const InkWeights weights = measuredWeights();
  return weights;
}

const EnhancedRecordRule* FindEnhancedRule(std::uint32_t type) {
  return findRule(EnhancedRecordRules(), &EnhancedRecordRule::type, type);
}

const WindowsRecordRule* FindWindowsRule(std::uint16_t function) {
  return findRule(WindowsRecordRules(), &WindowsRecordRule::function, function);
}

}  // namespace imaging
