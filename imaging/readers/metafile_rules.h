// The layout of every record kind the platform's metafile players read, one table per
// metafile family: what a record must hold before a player may see it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace imaging {

// A count of elements that follow the record's fixed part, `unitBytes` each; counts of
// one record add up, in 64 bits; a count of 0 is a record that holds nothing.
struct CountField {
  std::uint16_t at = 0;
  std::uint8_t width = 4;  // bytes
  std::uint32_t unitBytes = 0;
};

// An index the player looks up in its object table, below the header's object count;
// in an enhanced metafile, a stock object's index (high bit set) where the player maps it.
struct IndexField {
  std::uint16_t at = 0;
  bool stockAllowed = false;
};

// Bytes a record names by offset and count: they lie inside the record.
struct SpanField {
  std::uint16_t offsetAt = 0;
  std::uint16_t countAt = 0;
  std::uint32_t unitBytes = 0;
};

// A value the player allocates by, without bytes of the record behind it: from `least`
// (where less leaves the players an object they fail on) to `most`.
struct LimitField {
  std::uint16_t at = 0;
  std::uint32_t most = 0;
  std::uint32_t least = 0;
};

// What a record draws, beside its layout: the ink its cost is judged by. `inkAt` gives
// where the record's geometry begins for the kinds that name one.
enum class Ink : std::uint8_t {
  Unstated,  // a row that says nothing of its ink: its records are refused
  None,      // draws nothing: state, objects, clipping, comments
  Pixel,     // one pixel
  Lines,     // a stroke through its points
  LinesOn,   // the same, from the current position on
  Polygons,  // its points stroked and the box they span filled
  LineTo,    // a line from the current position to the point at `inkAt`
  Outline,   // a curve inside the box at `inkAt`, stroked
  Shape,     // the box at `inkAt` filled and outlined
  Circle,    // a curve inside the circle of the radius at `inkAt`, stroked
  Transfer,  // a bit transfer filling its destination, whose size is at `inkAt`
  Text,      // characters, each a cell of the font
  Gradient,  // the box of its vertices filled
  Path,      // the path made since it began, filled or stroked
  Region,    // the box of the rectangles of the region the record holds, filled
  Picture,   // as much as the picture shows: floods, regions made apart
};

// The bytes of a metafile's records that draw nothing (comments, escapes, state) together:
// the picture object reads and copies all of them before a record plays, some 18 ms a
// megabyte, and the office suite's comments, the largest writer's, take a few megabytes.
constexpr std::uint64_t kMostSilentBytes = std::uint64_t{16} << 20;

// What a pixel of each kind of ink costs the platform's player beside a pixel of a plain
// fill, the ink counted as the metafile check counts it (see Ink).
struct InkWeights {
  double strokes = 1;    // lines and the outlines of straight figures, by the selected pen
  double curves = 1;     // the outlines of curves and round figures
  double floods = 1;     // floods and regions, as much as the picture shows
  double gradients = 1;  // the box of a gradient's vertices, shaded in rectangles
  double triangles = 1;  // the same, shaded in triangles
  double blits = 1;      // a bit transfer's destination
  double masks = 1;      // a mask transfer's destination and source
  double regions = 1;    // the box of a region the record holds
  // Glyphs by the height of their cell in pixels: a cell up to `height` high weighs
  // `weight` a pixel; the last entry weighs every larger one.
  struct Glyphs {
    double height = 0;
    double weight = 1;
  };
  std::vector<Glyphs> glyphs;
  double GlyphWeight(double height) const;
};

const InkWeights& MeasuredInkWeights();

// Where an enhanced metafile record keeps a bitmap: its colour usage, then (from
// `fields` on) the offset and size of its header and colour table and the offset and
// size of its bits; the count of rows drawn when the record gives one.
struct EnhancedBitmapField {
  std::optional<std::uint16_t> usageAt = {};  // none: RGB quads
  std::uint16_t fields = 0;
  bool optional = false;  // bit transfers whose operation takes no source
  std::optional<std::uint16_t> linesAt = {};
};

// Structure inside a record beyond counts, indexes and spans.
enum class EnhancedShape {
  Plain,
  PolygonTotal,    // each polygon's point count (after the fixed part) adds up to no more than the total at 28
  Text,            // one text element at `textAt`
  PolyText,        // text elements from the fixed part on, as many as the count gives
  Region,          // region data after the fixed part, of the length the record's first count gives
  OptionalRegion,  // the same, or none at all
  Gradient,        // vertices, then rectangles or triangles by the mode at 32, naming vertices
  SmallText,       // a rectangle unless the options say none, then one- or two-byte characters
};

struct EnhancedRecordRule {
  std::uint32_t type = 0;
  const char* name = "";
  // False for the kinds the players pass over: nothing of them is drawn, and they are
  // held to their layout all the same.
  bool played = true;
  Ink ink = Ink::Unstated;
  std::uint16_t inkAt = 0;
  // A mask transfer's source rectangle, width then height, in its source's pixels: the
  // player reads all of it, whatever the destination is mapped to.
  std::optional<std::uint16_t> sourceAt = {};
  std::uint32_t fixed = 8;
  std::vector<CountField> counts = {};
  std::vector<IndexField> indexes = {};
  std::vector<SpanField> spans = {};
  std::vector<LimitField> limits = {};
  std::vector<EnhancedBitmapField> bitmaps = {};
  EnhancedShape shape = EnhancedShape::Plain;
  std::uint16_t textAt = 0;
  std::uint8_t charBytes = 0;
};

enum class WindowsShape {
  Plain,
  PackedBitmap,  // a header, colour table and bits from `bitmapAt` to the record's end
  Sourceless,    // a bit transfer of (function >> 8) + 3 words, without a source bitmap
  PolyPolygon,   // the polygon count, each polygon's point count, the points
  TextOut,       // the length, the text padded to a word, then y and x
  ExtTextOut,    // y, x, the length, the options, a rectangle when they ask, the text
  Region,        // the scans of a region, as many as it counts
  FaceName,      // a font's face name, ended inside the record or of its full 32 bytes
};

struct WindowsRecordRule {
  std::uint16_t function = 0;
  const char* name = "";
  bool played = true;  // as for enhanced metafiles
  Ink ink = Ink::Unstated;
  std::uint16_t inkAt = 0;  // in the form with a source bitmap, where a kind has two
  std::uint32_t fixed = 6;
  std::vector<CountField> counts = {};
  std::vector<IndexField> indexes = {};
  std::vector<LimitField> limits = {};
  WindowsShape shape = WindowsShape::Plain;
  std::uint16_t bitmapAt = 0;
  std::optional<std::uint16_t> usageAt = {};
  std::optional<std::uint16_t> linesAt = {};
  // A bit transfer whose operation takes no source is (function >> 8) + 3 words long.
  bool sourceOptional = false;
};

// Every kind an enhanced metafile's player reads, by type.
const std::vector<EnhancedRecordRule>& EnhancedRecordRules();
// Every function a Windows metafile's player reads, by function number.
const std::vector<WindowsRecordRule>& WindowsRecordRules();

// The row of a kind; null when the kind has none.
const EnhancedRecordRule* FindEnhancedRule(std::uint32_t type);
const WindowsRecordRule* FindWindowsRule(std::uint16_t function);

}  // namespace imaging
