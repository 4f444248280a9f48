// Run by hand under Wine: plays enhanced metafiles of 1000 x 1000 pixels, each putting
// down about 32 pictures of one kind of ink as the metafile check counts it, against one
// of plain rectangle fills of as many pixels, in alternating rounds; prints min, median
// and their ratio: what a pixel of the kind costs beside a pixel of fill.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>
#include <vector>

#include "core/services/handles.h"
#include "imaging/readers/tests/declared_size_fixtures.h"
#include "tests/support/benchmark_rounds.h"

namespace {

using imaging::test::Bytes;
using imaging::test::EmfRecord;

constexpr std::uint32_t kSide = 1000;
constexpr double kInk = 32.0 * kSide * kSide;
constexpr int kRounds = 7;

std::uint32_t u(std::int64_t value) { return static_cast<std::uint32_t>(value); }
std::uint32_t floatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

Bytes picture(const std::vector<Bytes>& records) {
  imaging::test::EmfHeader header{{0, 0, kSide - 1, kSide - 1}, {0, 0, kSide * 3125 / 100, kSide * 3125 / 100}};
  header.handles = 3;
  return imaging::test::EnhancedMetafile(header, records);
}

std::vector<Bytes> repeated(std::size_t count, const Bytes& record, std::vector<Bytes> before = {}) {
  before.insert(before.end(), count, record);
  return before;
}

std::size_t count(double inkEach) { return static_cast<std::size_t>(kInk / inkEach + 0.5); }

// A pen of `width` at the table's first place, selected.
std::vector<Bytes> pen(std::uint32_t width) { return {EmfRecord(38, {1, 0, width, 0, 0}), EmfRecord(37, {1})}; }

// A font of cells `height` pixels high, its baseline turned by `tenths` of a degree, at
// the table's second place, selected.
std::vector<Bytes> font(std::int32_t height, std::uint32_t tenths) {
  std::vector<std::uint32_t> fields(24, 0);
  fields[0] = 2;
  fields[1] = u(-height);
  fields[3] = tenths;
  fields[5] = 400;  // the weight
  // The face name, "Tahoma", which Wine carries.
  fields[8] = 'T' | 'a' << 16;
  fields[9] = 'h' | 'o' << 16;
  fields[10] = 'm' | 'a' << 16;
  return {EmfRecord(82, fields), EmfRecord(37, {2})};
}

// `characters` letters, all different as far as the alphabet goes, one over the other
// from the picture's corner: each is made and drawn whole, none clipped away.
Bytes text(std::uint32_t characters) {
  // The bounds, the mode and scales, the reference point, the count, the string's
  // place, the options, the rectangle and the spacing's place.
  std::vector<std::uint32_t> fields = {0, 0, kSide, kSide, 1, floatBits(1), floatBits(1), 0, 0, characters, 76};
  fields.resize(16, 0);
  fields.push_back(76 + 4 * ((characters + 1) / 2));
  const auto letter = [](std::uint32_t i) { return u('A' + i % 58); };
  for (std::uint32_t i = 0; i < characters; i += 2) fields.push_back(letter(i) | letter(i + 1) << 16);
  fields.insert(fields.end(), characters, 0);
  return EmfRecord(84, fields);
}

Bytes gradient(std::uint32_t mode) {
  const std::uint32_t red = 0xFF00, blue = 0xFF00u << 16;
  if (mode == 0)  // a rectangle between two vertices
    return EmfRecord(118, {0, 0, kSide, kSide, 2, 1, 0, 0, 0, red, 0, kSide, kSide, 0, blue, 0, 1});
  return EmfRecord(118, {0, 0, kSide, kSide, 3, 1, 2, 0, 0, red, 0, kSide, 0, 0, blue, 0, kSide, red, blue, 0, 1, 2});
}

// A record of `fields`, then the 3 x 2 bitmap of `info` and its bits.
Bytes withBitmap(std::uint32_t type, const std::vector<std::uint32_t>& fields, const Bytes& info) {
  Bytes record = EmfRecord(type, fields);
  record.insert(record.end(), info.begin(), info.end());
  record.resize(record.size() + imaging::test::kBitmapBits, 0x5A);
  record[4] = static_cast<std::uint8_t>(record.size());
  record[5] = static_cast<std::uint8_t>(record.size() >> 8);
  return record;
}

// A 3 x 2 bitmap stretched over the picture.
Bytes stretchedBitmap() {
  const Bytes info = imaging::test::BitmapInfo();
  std::vector<std::uint32_t> fields = {0,
                                       0,
                                       kSide,
                                       kSide,
                                       0,
                                       0,
                                       0,
                                       0,
                                       3,
                                       2,
                                       80,
                                       u(info.size()),
                                       80 + u(info.size()),
                                       imaging::test::kBitmapBits,
                                       0,
                                       0x00CC0020,
                                       kSide,
                                       kSide};
  return withBitmap(81, fields, info);
}

Bytes patternBlit() {
  std::vector<std::uint32_t> fields = {0, 0, kSide, kSide, 0, 0, kSide, kSide, 0x00F00021};
  fields.resize(92 / 4, 0);
  return EmfRecord(76, fields);
}

// A bit transfer copying a source as large as the picture, without a bitmap or mask.
Bytes maskBlit() {
  std::vector<std::uint32_t> fields = {0, 0, kSide,        kSide, 0, 0, kSide, kSide, 0x00CC0020, 0, 0, floatBits(1),
                                       0, 0, floatBits(1), 0,     0};
  fields.resize(120 / 4, 0);
  return EmfRecord(78, fields);
}

// A bit transfer copying the 3 x 2 bitmap's rectangle as large as the picture.
Bytes sourceBlit() {
  const Bytes info = imaging::test::BitmapInfo();
  std::vector<std::uint32_t> fields = {0, 0, kSide,        kSide, 0, 0, kSide, kSide, 0x00CC0020, 0, 0, floatBits(1),
                                       0, 0, floatBits(1), 0,     0, 0, 0};
  fields.insert(fields.end(), {100, u(info.size()), 100 + u(info.size()), imaging::test::kBitmapBits});
  return withBitmap(76, fields, info);
}

// A region of the one rectangle of the picture: the region's length, the brush where
// `brush`, the region.
Bytes region(std::uint32_t type, bool brush) {
  std::vector<std::uint32_t> fields = {0, 0, kSide, kSide, 48};
  if (brush) fields.push_back(1);
  fields.insert(fields.end(), {32, 1, 1, 16, 0, 0, kSide, kSide, 0, 0, kSide, kSide});
  return EmfRecord(type, fields);
}

double play(const Bytes& emf, HDC dc) {
  const HENHMETAFILE metafile = SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
  const RECT whole{0, 0, kSide, kSide};
  const BOOL played = PlayEnhMetaFile(dc, metafile, &whole);
  DeleteEnhMetaFile(metafile);
  return played;
}

struct Kind {
  std::string name;
  Bytes bytes;
};

}  // namespace

// The kinds whose names begin with the first argument, or all.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const core::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  HBITMAP bitmap = CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc.get(), bitmap);

  // A rectangle over the picture fills it and strokes its edge a pixel wide.
  const Bytes fill = picture(repeated(count(kSide * kSide + 4 * kSide), EmfRecord(43, {0, 0, kSide, kSide})));
  const Bytes line = EmfRecord(54, {kSide, kSide});
  const Bytes back = EmfRecord(27, {0, 0});
  std::vector<Bytes> lines16 = pen(16), cosmeticLines = pen(0);
  for (std::size_t i = 0; i < count(16.0 * kSide * 1.414); ++i) lines16.insert(lines16.end(), {back, line});
  for (std::size_t i = 0; i < count(kSide * 1.414); ++i) cosmeticLines.insert(cosmeticLines.end(), {back, line});
  const std::int32_t wide = 16000;
  const Bytes hugeArc = EmfRecord(45, {u(-7500), u(-7500), u(-7500 + wide), u(-7500 + wide), 0, 0, 0, 0});
  const Bytes arc = EmfRecord(45, {0, 0, kSide, kSide, 0, 0, 0, 0});
  std::vector<Kind> kinds = {
      {"strokes, pen 16", picture(lines16)},
      {"strokes, cosmetic", picture(cosmeticLines)},
      {"cosmetic arcs of 16000", picture(repeated(count(4.0 * wide), hugeArc, pen(0)))},
      {"cosmetic arcs of 1000", picture(repeated(count(4.0 * kSide), arc, pen(0)))},
      {"border floods", picture(repeated(count(kSide * kSide), EmfRecord(53, {500, 500, 0x00010203, 0})))},
      {"gradient rectangles", picture(repeated(count(kSide * kSide), gradient(0)))},
      {"gradient triangles", picture(repeated(count(kSide * kSide), gradient(2)))},
      {"stretched bitmaps", picture(repeated(count(kSide * kSide), stretchedBitmap()))},
      {"pattern blits", picture(repeated(count(kSide * kSide), patternBlit()))},
      // The destination and the source it reads.
      {"mask blits", picture(repeated(count(2.0 * kSide * kSide), maskBlit()))},
      {"source blits", picture(repeated(count(2.0 * kSide * kSide), sourceBlit()))},
      {"filled regions",
       picture(repeated(count(kSide * kSide), region(71, true), {EmfRecord(39, {1, 0, 0x00808080, 0})}))},
      {"inverted regions", picture(repeated(count(kSide * kSide), region(73, false)))},
  };
  // Letters of one font, and of a font of its own for each record, each turned a little
  // further, so that no glyph is drawn twice.
  for (const bool fontEach : {false, true}) {
    for (const std::int32_t height : {16, 64, 256, 1024, 4096}) {
      const double cell = double(height) * height;
      const auto perRecord = static_cast<std::uint32_t>(std::max(1.0, std::min(58.0, kInk / cell)));
      std::vector<Bytes> records;
      for (std::size_t i = 0; i < count(cell * perRecord); ++i) {
        if (fontEach || i == 0) {
          const std::vector<Bytes> made = font(height, static_cast<std::uint32_t>(i % 3600));
          records.insert(records.end(), made.begin(), made.end());
        }
        records.push_back(text(perRecord));
      }
      kinds.push_back(
          {"glyphs " + std::to_string(height) + " high" + (fontEach ? ", a font each" : ""), picture(records)});
    }
  }
  const auto playing = [&dc](const Bytes& emf) { return [&emf, &dc] { return play(emf, dc.get()) != 0; }; };
  for (const Kind& kind : kinds)
    if (kind.name.starts_with(only))
      velmora::bench::compare(kind.name.c_str(), "ink", "fill", kRounds, playing(kind.bytes), playing(fill));
  DeleteObject(bitmap);
  return 0;
}
