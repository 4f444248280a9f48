#include "imaging/readers/tests/drawing_cost_cases.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "imaging/readers/metafile_rules.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

namespace imaging::test {

namespace {

// Every case draws on a picture of 200 x 100 device pixels: a record may cost 2^22
// pixels (the floor, above 160 pictures), and many records together cost 2^24 as an
// ordinary drawing of many records may; pens up to 1600 wide and ink up
// to 3200 x 1600 pixels across are held sound, and a glyph of the largest font whose one
// glyph the record bound holds.
constexpr double kPictureArea = 200 * 100;
constexpr double kRecordBound = 1 << 22;
constexpr double kManyRecords = 1 << 24;
constexpr std::int64_t kPen = 1600;
constexpr std::int64_t kLargestFont = 1600;
constexpr std::int64_t kWidest = 3200;

std::uint32_t u(std::int64_t value) { return static_cast<std::uint32_t>(value); }
std::uint16_t w(std::int64_t value) { return static_cast<std::uint16_t>(value); }

void put(Bytes& bytes, std::size_t at, std::uint64_t value, std::size_t width = 4) {
  if (bytes.size() < at + width) bytes.resize(at + width, 0);
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A record whose ink grows with one size, and that size at the record's bound: what
// the record then costs, and what it needs drawn before it (a pen, a font).
struct Sized {
  std::function<Bytes(std::int64_t)> record;
  std::int64_t bound = 0;
  double cost = 0;  // at the bound
  bool pen = false;
  bool font = false;
  // A kind that goes on from where the last one ended: every other one of a file's
  // records comes back at size 0.
  bool continues = false;
  // False for ink no record of the kind can draw past its bound.
  bool bounded = true;
  // Drawn after a path that covers the picture, which costs its own.
  bool path = false;
};

const InkWeights& weights() { return MeasuredInkWeights(); }

std::int64_t textFont() {
  std::int64_t height = kLargestFont;
  while (double(height) * height * weights().GlyphWeight(double(height)) > kRecordBound) --height;
  return height;
}

// The path before a path's records: a polygon over the picture, filled and outlined a
// pixel wide.
double pathCost() { return kPictureArea + (300 + 223.60679774997897) * weights().strokes; }

// The size at which ink of `perUnit` pixels a unit of size, and `fixed` more, meets the bound.
std::int64_t boundOf(double perUnit, double fixed = 0) {
  return static_cast<std::int64_t>(std::floor((kRecordBound - fixed) / perUnit));
}

// Ink of `perUnit` a unit of size and `fixed` more, at its bound.
Sized grows(std::function<Bytes(std::int64_t)> record, double perUnit, double fixed = 0, bool continues = false) {
  const std::int64_t bound = boundOf(perUnit, fixed);
  return Sized{.record = record, .bound = bound, .cost = bound * perUnit + fixed, .pen = true, .continues = continues};
}

// How each kind of ink grows with its size, each weighed as the check weighs it:
// strokes of the 1600 pen, fills as far as the picture shows (all of it, under that
// pen), glyphs of the 1600 font, and ink the record bound never reaches up to the
// widest ink drawn.
// A mask transfer reads a source as large as its destination: 100 high, as wide as its
// size.
std::optional<Sized> sizing(Ink ink, std::function<Bytes(std::int64_t)> record, bool masked = false) {
  const InkWeights& w = weights();
  const Sized whole{.record = record, .bound = 1, .cost = kPictureArea, .bounded = false};
  switch (ink) {
    case Ink::Lines:
      return grows(record, kPen * w.strokes);
    case Ink::LinesOn:
    case Ink::LineTo:
      return grows(record, kPen * w.strokes, 0, true);
    case Ink::Polygons:
      return grows(record, 2 * kPen * w.strokes, kPictureArea);
    case Ink::Shape:
      return grows(record, 2 * kPen * w.curves, kPictureArea);
    case Ink::Outline:
      return grows(record, 2 * kPen * w.curves);
    case Ink::Circle:
      return grows(record, 8 * kPen * w.curves);
    case Ink::Transfer:
      if (masked) return grows(record, 100 * w.masks, kPictureArea * w.masks);
      return Sized{.record = record, .bound = kWidest, .cost = kPictureArea * w.blits};
    case Ink::Gradient:
      return Sized{.record = record, .bound = kWidest, .cost = kPictureArea * w.gradients};
    case Ink::Region:
      return Sized{.record = record, .bound = kWidest, .cost = kPictureArea * w.regions};
    case Ink::Path: {
      Sized path = whole;
      path.path = true;
      return path;
    }
    case Ink::Text:  // characters of the largest font
      return Sized{.record = record,
                   .bound = 1,
                   .cost = double(textFont()) * textFont() * w.GlyphWeight(double(textFont())),
                   .font = true};
    case Ink::Picture: {
      Sized picture = whole;
      picture.cost = kPictureArea * w.floods;
      return picture;
    }
    case Ink::Pixel:
    case Ink::None:
    case Ink::Unstated:
      return std::nullopt;
  }
  return std::nullopt;
}

// The row's cases: at its bound and past it, and many at the bound.
template <typename Wrap>
void sizedCases(const std::string& row, const Sized& sized, const Bytes& before, Wrap wrap,
                std::vector<CostCase>& cases) {
  const auto file = [&](std::int64_t size, std::size_t records) {
    std::vector<Bytes> all = {before};
    for (std::size_t i = 0; i < records; ++i) all.push_back(sized.record(sized.continues && i % 2 == 1 ? 0 : size));
    return wrap(all);
  };
  cases.push_back({row + ": at its bound", file(sized.bound, 1), true});
  if (sized.bounded) cases.push_back({row + ": one past its bound", file(sized.bound + 1, 1), false});
  // The walk bounds each record; what they cost together is bounded as they play.
  const auto many = static_cast<std::size_t>((kManyRecords - (sized.path ? pathCost() : 0)) / sized.cost) + 1;
  cases.push_back({row + ": " + std::to_string(many) + " at its bound", file(sized.bound, many), true});
}

// ---- Enhanced metafiles ----

EmfHeader pictureHeader(std::int32_t width, std::int32_t height) {
  // 3.2 pixels to the millimetre.
  EmfHeader header{{0, 0, width - 1, height - 1}, {0, 0, width * 3125 / 100, height * 3125 / 100}};
  header.handles = 3;
  return header;
}

Bytes emf(const std::vector<Bytes>& records) { return EnhancedMetafile(pictureHeader(200, 100), records); }

Bytes emfRecord(std::uint32_t type, const Bytes& fields) {
  Bytes record((8 + fields.size() + 3) / 4 * 4, 0);
  std::copy(fields.begin(), fields.end(), record.begin() + 8);
  put(record, 0, type);
  put(record, 4, record.size());
  return record;
}

Bytes enhancedPen(std::int64_t width) { return EmfRecord(38, {1, 0, u(width), 0, 0}); }
Bytes selected(Bytes made, std::uint32_t index) {
  const Bytes select = EmfRecord(37, {index});
  made.insert(made.end(), select.begin(), select.end());
  return made;
}
Bytes enhancedFont(std::int64_t height) {
  Bytes font(96, 0);
  put(font, 0, 2);  // the object
  put(font, 4, u(height));
  return emfRecord(82, font);
}

// The row's record drawing ink of `size`: its fields from 8 on, the fixed part zero but
// for the ink, each object its row names the table's first.
Bytes enhancedRecord(const EnhancedRecordRule& rule, std::int64_t size) {
  Bytes f(rule.fixed - 8, 0);
  const auto at = [&](std::size_t recordAt, std::uint64_t value, std::size_t width = 4) {
    put(f, recordAt - 8, value, width);
  };
  for (const IndexField& index : rule.indexes) at(index.at, 1);
  const bool shortPoints = !rule.counts.empty() && rule.counts.back().unitBytes < 8;
  const auto point = [&](std::size_t recordAt, std::int64_t x) {  // (x, 0)
    if (shortPoints) return at(recordAt, w(x), 4);
    at(recordAt, u(x), 8);
  };
  switch (rule.ink) {
    case Ink::Lines:
    case Ink::Polygons:
    case Ink::LinesOn: {
      const std::uint64_t points = rule.ink == Ink::LinesOn ? 1 : 2;
      std::size_t first = rule.fixed;
      if (rule.shape == EnhancedShape::PolygonTotal) {
        at(24, 1);
        at(28, points);
        at(32, points);
        first += 4;
      } else {
        at(24, points);
      }
      const std::size_t pointBytes = shortPoints ? 4 : 8;
      point(first + pointBytes * (points - 1), size);
      const std::size_t types = first + pointBytes * points;  // a drawing's point types follow its points
      if (rule.counts.back().unitBytes % 4 == 1) at(types, 2, 1);
      break;
    }
    case Ink::LineTo:
      at(rule.inkAt, u(size));
      break;
    case Ink::Outline:
    case Ink::Shape:
      at(rule.inkAt + 8, u(size));  // the right edge
      break;
    case Ink::Circle:
      at(rule.inkAt, u(size));
      break;
    case Ink::Transfer:
      at(rule.inkAt, u(size));
      at(rule.inkAt + 4, 100);
      break;
    case Ink::Gradient:  // two vertices and the rectangle between them
      at(24, 2);
      at(28, 1);
      at(36 + 16, u(size));
      at(36 + 20, 100);
      at(36 + 36, 1);
      break;
    case Ink::Text: {
      const std::uint64_t characters = size;
      if (rule.shape == EnhancedShape::SmallText) {
        at(16, characters);
        at(20, 0x100 | 0x200);  // no rectangle, one-byte characters
        at(rule.fixed + characters - 1, 0x41, 1);
        break;
      }
      const std::size_t element = rule.shape == EnhancedShape::PolyText ? rule.fixed : rule.textAt;
      if (rule.shape == EnhancedShape::PolyText) at(rule.counts[0].at, 1);
      const std::size_t text = f.size() + 8 + (rule.shape == EnhancedShape::PolyText ? 40 : 0);
      at(element + 8, characters);
      at(element + 12, text);
      at(element + 36, text + 4 * characters);  // the spacing after room for the widest characters
      at(text + 8 * characters - 1, 0, 1);
      break;
    }
    case Ink::Region:  // one rectangle
      at(rule.counts[0].at, 48);
      at(rule.fixed, 32);
      at(rule.fixed + 4, 1);
      at(rule.fixed + 8, 1);
      at(rule.fixed + 32 + 8, u(size));
      at(rule.fixed + 32 + 12, 100);
      break;
    default:
      break;
  }
  // Bitmaps the kind cannot go without follow everything else.
  for (const EnhancedBitmapField& bitmap : rule.bitmaps) {
    if (bitmap.optional) continue;
    const Bytes info = BitmapInfo();
    const std::size_t infoAt = f.size() + 8;
    at(bitmap.fields, infoAt);
    at(bitmap.fields + 4, info.size());
    at(bitmap.fields + 8, infoAt + info.size());
    at(bitmap.fields + 12, kBitmapBits);
    if (bitmap.linesAt) at(*bitmap.linesAt, 2);
    f.insert(f.end(), info.begin(), info.end());
    f.resize(f.size() + kBitmapBits, 0x5A);
  }
  return emfRecord(rule.type, f);
}

// ---- Windows metafiles ----

Bytes wmfFile(const std::vector<WmfRecord>& records) { return PlaceableMetafile(0, 0, 200, 100, 96, records, 3); }

// Records as words after the size and function.
WmfRecord asWords(std::uint16_t function, const Bytes& parameters) {
  WmfRecord record{function, {}};
  for (std::size_t at = 0; at + 1 < parameters.size(); at += 2)
    record.parameters.push_back(static_cast<std::uint16_t>(parameters[at] | parameters[at + 1] << 8));
  return record;
}

WmfRecord windowsRecord(const WindowsRecordRule& rule, std::int64_t size) {
  Bytes p(rule.fixed - 6, 0);
  const auto at = [&](std::size_t recordAt, std::uint64_t value) { put(p, recordAt - 6, value, 2); };
  for (const IndexField& index : rule.indexes) at(index.at, 1);
  switch (rule.ink) {
    case Ink::Lines:
    case Ink::Polygons:
      if (rule.shape == WindowsShape::PolyPolygon) {
        at(6, 1);
        at(8, 2);
        put(p, 10 + 4 - 6, w(size), 4);  // (size, 0)
      } else {
        at(6, 2);
        put(p, 8 + 4 - 6, w(size), 4);
      }
      break;
    case Ink::LineTo:
      at(rule.inkAt + 2, w(size));
      break;
    case Ink::Outline:
    case Ink::Shape:
      at(rule.inkAt + 2, w(size));  // the right edge
      break;
    case Ink::Transfer:
      at(rule.inkAt, 100);
      at(rule.inkAt + 2, w(size));
      if (rule.linesAt) at(*rule.linesAt, 2);
      if (rule.shape == WindowsShape::PackedBitmap) {
        const Bytes info = BitmapInfo();
        p.insert(p.end(), info.begin(), info.end());
        p.resize(p.size() + kBitmapBits, 0x5A);
      }
      break;
    case Ink::Text: {
      const std::size_t lengthAt = rule.shape == WindowsShape::TextOut ? 6 : 10;
      at(lengthAt, size);
      p.resize(p.size() + (size + 1) / 2 * 2 + 4, 0x41);
      break;
    }
    default:
      break;
  }
  return asWords(rule.function, p);
}

WmfRecord windowsPen(std::int64_t width) { return {0x02FA, {0, w(width), 0, 0, 0}}; }
WmfRecord windowsFont(std::int64_t height) {
  WmfRecord font{0x02FB, std::vector<std::uint16_t>(9 + 16, 0)};
  font.parameters[0] = w(height);
  font.parameters[9] = 0x41;
  return font;
}

// ---- The hostile drawings ----

// Pictures of 1000 x 1000 pixels: pens up to 16,000 wide are held sound.
Bytes bigEmf(const std::vector<Bytes>& records) { return EnhancedMetafile(pictureHeader(1000, 1000), records); }
Bytes bigWmf(const std::vector<WmfRecord>& records) { return PlaceableMetafile(0, 0, 1000, 1000, 96, records, 3); }

std::uint32_t floatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

template <typename Record>
std::vector<Record> times(std::size_t count, const Record& record, std::vector<Record> before = {}) {
  before.insert(before.end(), count, record);
  return before;
}

// What a row's records need drawn before them: the pen of `pen` or the font, or the
// path over the picture.
Bytes enhancedSetUp(const Sized& sized, std::int64_t pen) {
  if (sized.font) return selected(enhancedFont(textFont()), 2);
  if (sized.path) {
    Bytes before = EmfRecord(59, {});
    for (const Bytes& record : {EmfRecord(3, {0, 0, 0, 0, 3, 0, 0, 200, 0, 200, 100}), EmfRecord(60, {})})
      before.insert(before.end(), record.begin(), record.end());
    return before;
  }
  return selected(enhancedPen(pen), 1);
}

// The pen or font at the table's first place.
WmfRecord windowsSetUp(const Sized& sized, std::int64_t pen) {
  return sized.font ? windowsFont(textFont()) : windowsPen(pen);
}

// What the row's records need before them at their bound; the background mode for the
// kinds that need nothing.
Bytes enhancedBefore(const Sized& sized) {
  return sized.pen || sized.font || sized.path ? enhancedSetUp(sized, kPen) : EmfRecord(18, {1});
}

WmfRecord windowsBefore(const Sized& sized) {
  return sized.pen || sized.font ? windowsSetUp(sized, kPen) : WmfRecord{0x0102, {1}};
}

std::optional<Sized> enhancedSizing(const EnhancedRecordRule& rule) {
  return sizing(
      rule.ink, [&rule](std::int64_t size) { return enhancedRecord(rule, size); }, rule.sourceAt.has_value());
}

// Sized by the parameters' bytes, which the file's wrapping makes a record of.
std::optional<Sized> windowsSizing(const WindowsRecordRule& rule) {
  return sizing(rule.ink, [&rule](std::int64_t size) {
    const WmfRecord record = windowsRecord(rule, size);
    Bytes words;
    for (std::uint16_t word : record.parameters) put(words, words.size(), word, 2);
    return words;
  });
}

// A Windows metafile of `made` selected, then `records` of the row's parameters.
Bytes windowsFile(const WindowsRecordRule& rule, const WmfRecord& made, const std::vector<Bytes>& records,
                  std::vector<WmfRecord> mapping = {}) {
  mapping.insert(mapping.end(), {made, {0x012D, {0}}});
  for (const Bytes& record : records) mapping.push_back(asWords(rule.function, record));
  return wmfFile(mapping);
}

// The row's record drawn over a box `size` across each way from the origin where its
// kind draws a box.
Bytes enhancedSquared(const EnhancedRecordRule& rule, std::int64_t size) {
  Bytes record = enhancedRecord(rule, size);
  if (rule.ink == Ink::Outline || rule.ink == Ink::Shape)
    for (const auto& [at, value] : {std::pair{0, -size}, {4, -size}, {8, size}, {12, size}})
      put(record, rule.inkAt + at, u(value));
  return record;
}

Bytes windowsSquared(const WindowsRecordRule& rule, std::int64_t size) {
  WmfRecord record = windowsRecord(rule, size);
  if (rule.ink == Ink::Outline || rule.ink == Ink::Shape)  // bottom, right, top, left
    for (const auto& [at, value] : {std::pair{0, size}, {2, size}, {4, -size}, {6, -size}})
      record.parameters[(rule.inkAt - 6 + at) / 2] = w(value);
  Bytes words;
  for (std::uint16_t word : record.parameters) put(words, words.size(), word, 2);
  return words;
}

using EnhancedMapping = std::pair<std::string, std::vector<Bytes>>;

std::vector<EnhancedMapping> enhancedMappings() {
  const auto world = [](float scale) { return EmfRecord(35, {floatBits(scale), 0, 0, floatBits(scale), 0, 0}); };
  const auto modified = [](float scale, std::uint32_t mode) {
    return EmfRecord(36, {floatBits(scale), 0, 0, floatBits(scale), 0, 0, mode});
  };
  const auto extents = [](std::uint32_t mode, std::int64_t window, std::int64_t viewport) {
    return std::vector<Bytes>{EmfRecord(17, {mode}), EmfRecord(9, {u(window), u(window)}),
                              EmfRecord(11, {u(viewport), u(viewport)})};
  };
  return {
      {"as recorded", {}},
      {"world 10^5", {world(1e5f)}},
      {"world 10^-10", {world(1e-10f)}},
      {"world 10^-20", {world(1e-20f)}},
      {"world 10^-23", {world(1e-23f)}},
      {"world 10^-30", {world(1e-30f)}},
      {"world 10^-38", {world(1e-38f)}},
      {"world 10^-45, denormal", {world(1e-45f)}},
      {"world 0", {world(0)}},
      {"world -1", {world(-1)}},
      {"world -10^-23", {world(-1e-23f)}},
      {"world 10^-23, then times 10^23", {world(1e-23f), modified(1e23f, 3)}},
      {"world 10^-12, then times 10^-12", {world(1e-12f), modified(1e-12f, 2)}},
      {"extents huge", extents(8, 1, 1000000)},
      {"extents tiny", extents(8, 1000000, 1)},
      {"extents 0", extents(8, 0, 0)},
      {"extents negative", extents(8, -1000, 1000)},
      {"isotropic extents of the largest number", extents(7, 1, 0x7FFFFFFF)},
      {"hundredths of a millimetre", {EmfRecord(17, {3})}},
  };
}

using WindowsMapping = std::pair<std::string, std::vector<WmfRecord>>;

std::vector<WindowsMapping> windowsMappings() {
  const WmfRecord anisotropic{0x0103, {8}};
  return {
      {"as recorded", {}},
      {"window of one", {{0x020C, {1, 1}}}},
      {"viewport of 32767 to a window of one", {anisotropic, {0x020C, {1, 1}}, {0x020E, {32767, 32767}}}},
      {"window of 32767 to a viewport of one", {anisotropic, {0x020C, {32767, 32767}}, {0x020E, {1, 1}}}},
      {"window 0", {{0x020C, {0, 0}}}},
      {"window negative", {{0x020C, {w(-100), w(-200)}}}},
      {"text mode", {{0x0103, {1}}}},
      {"viewport scaled 32767 times", {anisotropic, {0x0412, {1, 32767, 1, 32767}}}},
  };
}

}  // namespace

std::vector<CostCase> DrawingCostCases() {
  std::vector<CostCase> cases;
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) {
    const std::optional<Sized> sized = enhancedSizing(rule);
    if (!sized) continue;
    sizedCases(std::string("EMF ") + rule.name, *sized, enhancedBefore(*sized), emf, cases);
  }
  for (const WindowsRecordRule& rule : WindowsRecordRules()) {
    const std::optional<Sized> sized = windowsSizing(rule);
    if (!sized) continue;
    const WmfRecord made = windowsBefore(*sized);
    const auto wrap = [&rule, &made](const std::vector<Bytes>& records) {
      return windowsFile(rule, made, std::vector<Bytes>(records.begin() + 1, records.end()));
    };
    sizedCases(std::string("WMF ") + rule.name, *sized, Bytes{}, wrap, cases);
  }
  return cases;
}

std::vector<MappedDrawing> MappedDrawings() {
  constexpr std::int64_t kHuge = 2400000, kHuge16 = 32767, kCharacters = 64;
  const auto sizeOf = [](const Sized& sized, std::int64_t huge) {
    return sized.font ? kCharacters : sized.path || !sized.bounded ? 1 : huge;
  };
  std::vector<MappedDrawing> drawings;
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) {
    const std::optional<Sized> sized = enhancedSizing(rule);
    if (!sized) continue;
    for (const auto& [name, mapping] : enhancedMappings()) {
      std::vector<Bytes> records = mapping;
      records.insert(records.end(), {enhancedSetUp(*sized, 0), enhancedSquared(rule, sizeOf(*sized, kHuge))});
      drawings.push_back({std::string("EMF ") + rule.name + ", " + name, emf(records), true, rule.name, name});
    }
  }
  for (const WindowsRecordRule& rule : WindowsRecordRules()) {
    const std::optional<Sized> sized = windowsSizing(rule);
    if (!sized) continue;
    for (const auto& [name, mapping] : windowsMappings())
      drawings.push_back(
          {std::string("WMF ") + rule.name + ", " + name,
           windowsFile(rule, windowsSetUp(*sized, 0), {windowsSquared(rule, sizeOf(*sized, kHuge16))}, mapping), false,
           rule.name, name});
  }
  return drawings;
}

Bytes PlainDrawing(bool enhanced) {
  return enhanced ? emf({EmfRecord(43, {0, 0, 200, 100})}) : wmfFile({{0x041B, {100, 200, 0, 0}}});
}

// Each row at a share of its bound from 90% to 99%, as many records as cost 2^24 pixels
// at the bound: the file costs that share of it or a little less.
std::vector<HostileDrawing> BudgetDrawings() {
  std::vector<HostileDrawing> drawings;
  std::size_t row = 0;
  const auto file = [&row](const Sized& sized, const auto& record) {
    const double share = 0.90 + 0.01 * double(row++ % 10);
    const std::int64_t size =
        sized.path || !sized.bounded || sized.font ? sized.bound : std::int64_t(double(sized.bound) * share);
    const auto count = static_cast<std::size_t>((kManyRecords - (sized.path ? pathCost() : 0)) / sized.cost);
    std::vector<decltype(record(0))> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(record(sized.continues && i % 2 == 1 ? 0 : size));
    const std::string name = ": " + std::to_string(count) + " at " + std::to_string(int(share * 100 + 0.5)) + "%";
    return std::pair{records, name};
  };
  for (const EnhancedRecordRule& rule : EnhancedRecordRules()) {
    const std::optional<Sized> sized = enhancedSizing(rule);
    if (!sized) continue;
    auto [records, name] = file(*sized, sized->record);
    records.insert(records.begin(), enhancedBefore(*sized));
    drawings.push_back({std::string("EMF ") + rule.name + name, emf(records), PlainDrawing(true)});
  }
  for (const WindowsRecordRule& rule : WindowsRecordRules()) {
    const std::optional<Sized> sized = windowsSizing(rule);
    if (!sized) continue;
    const auto [records, name] = file(*sized, sized->record);
    drawings.push_back({std::string("WMF ") + rule.name + name, windowsFile(rule, windowsBefore(*sized), records),
                        PlainDrawing(false)});
  }
  return drawings;
}

std::vector<HostileDrawing> HostileDrawings() {
  const Bytes ellipse = EmfRecord(42, {0, 0, 1000, 1000});
  const Bytes plainEmf = bigEmf({ellipse});
  const WmfRecord wmfEllipse{0x0418, {1000, 1000, 0, 0}};
  const Bytes plainWmf = bigWmf({wmfEllipse});
  const Bytes widePen = enhancedPen(15900);
  std::vector<Bytes> lines = {widePen, EmfRecord(37, {1})};
  for (int i = 0; i < 1000; ++i) lines.push_back(EmfRecord(54, {i % 2 == 0 ? 1000u : 0u, 0}));
  const Bytes hugeEllipse = EmfRecord(42, {u(-7450), u(-7450), 8450, 8450});
  const Bytes smallFont = enhancedFont(12);
  Bytes text = EmfRecord(84, {0, 0, 0, 0, 1, floatBits(1), floatBits(1), 10, 10, 4, 76, 0, 0, 0, 0, 0, 0});
  put(text, 76, 0x00650056, 4);  // "Ve"
  put(text, 80, 0x006D006C, 4);  // "lm"
  put(text, 4, text.size());
  const Bytes magnified = EmfRecord(35, {floatBits(1e5f), 0, 0, floatBits(1e5f), 0, 0});
  const std::int64_t far = std::int64_t{1} << 30;
  const Bytes hugePolygon =
      EmfRecord(3, {0, 0, 0, 0, 4, u(-far), u(-far), u(far), u(-far), u(far), u(far), u(-far), u(far)});
  const Bytes scaled = EmfRecord(35, {floatBits(1e4f), 0, 0, floatBits(1e4f), 0, 0});
  const Bytes polygon16 = EmfRecord(86, {0, 0, 0, 0, 4, (w(-30000) | u(w(-30000)) << 16), (30000 | u(w(-30000)) << 16),
                                         (30000 | 30000u << 16), (w(-30000) | 30000u << 16)});
  const Bytes palette = EmfRecord(49, {1, 0x300 | 1u << 16, 0x00010203});
  const Bytes resizedToNone = EmfRecord(51, {1, 0});
  const Bytes resized = EmfRecord(51, {1, 2});
  Bytes oneGlyph = text;
  put(oneGlyph, 44, 1);  // characters
  std::vector<std::uint32_t> comment((17u << 20) / 4 + 1, 0);
  comment[0] = 17u << 20;  // the bytes it carries
  return {
      {"EMF ellipse of a pen 15,900 wide", bigEmf({widePen, EmfRecord(37, {1}), ellipse}), plainEmf},
      {"EMF 100 ellipses of a pen 15,900 wide", bigEmf(times(100, ellipse, {widePen, EmfRecord(37, {1})})), plainEmf},
      {"EMF 1,000 lines of a pen 15,900 wide", bigEmf(lines), plainEmf},
      {"EMF 1,000 ellipses of 15,900 pixels", bigEmf(times(1000, hugeEllipse)), plainEmf, true},
      {"EMF 10,000 ellipses of 15,900 pixels", bigEmf(times(10000, hugeEllipse)), plainEmf, true},
      {"EMF filled polygon of +-2^30", bigEmf({hugePolygon}), plainEmf},
      {"EMF 16-bit polygon of +-30,000 scaled 10^4 by the world", bigEmf({scaled, polygon16}), plainEmf},
      {"EMF text of a 12-pixel font under a world of 10^5", bigEmf({smallFont, EmfRecord(37, {2}), magnified, text}),
       plainEmf},
      {"EMF of a glyph 11,400 pixels high on 3,000 x 3,000 pixels",
       EnhancedMetafile(pictureHeader(3000, 3000), {enhancedFont(11400), EmfRecord(37, {2}), oneGlyph}),
       EnhancedMetafile(pictureHeader(3000, 3000), {ellipse})},
      {"EMF of 17 MB of comments", bigEmf({EmfRecord(70, comment), ellipse}), plainEmf},
      {"EMF 100,000 saved states", bigEmf(times(100000, EmfRecord(33, {}))), plainEmf},
      {"WMF 100,000 saved states", bigWmf(times(100000, WmfRecord{0x001E, {}})), plainWmf},
      {"EMF palette resized to no entries", bigEmf({palette, resizedToNone}), bigEmf({palette, resized})},
      {"WMF palette resized to no entries", bigWmf({{0x00F7, {0x300, 1, 0x0201, 0x0003}}, {0x0139, {0}}}),
       bigWmf({{0x00F7, {0x300, 1, 0x0201, 0x0003}}, {0x0139, {2}}})},
  };
}

}  // namespace imaging::test
