/*
 * Builds the test cases that check how far a single drawing record may reach: enhanced metafiles
 * first, then placeable Windows metafiles. Each case names a curve, pen or mapping change that
 * sits inside the picture, exactly at the size bound, one unit past it, or far beyond it, and
 * flags whether the check should hold it sound. Records are written as 32-bit fields for enhanced
 * files and 16-bit words for Windows files, using the fixture encoders. Some cases also carry a
 * fourth flag, taken from the Kind table or set directly.
 */
#include "imaging/readers/tests/drawing_extent_cases.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "imaging/readers/tests/declared_size_fixtures.h"

namespace imaging::test {

namespace {

using Fields = std::vector<std::uint32_t>;

// Converts modulo 2^32, so a negative coordinate keeps its two's-complement bits; for example,
// -1600 is stored as 0xFFFFF9C0.
std::uint32_t u(std::int64_t value) { return static_cast<std::uint32_t>(value); }
// Stores a float's IEEE bit pattern in a field unchanged, which is how transform entries and
// angle-arc angles are written.
std::uint32_t f(float value) { return std::bit_cast<std::uint32_t>(value); }

// ---- Enhanced metafiles ----

// A picture of 200 x 100 reference pixels at 3.2 pixels to the millimetre: curves up
// to 3200 x 1600 pixels and pens up to 1600 wide are held sound.
EmfHeader pictureHeader() {
  // Bounds 0..199 by 0..99 are inclusive, which makes 200 x 100 pixels. The frame of 6250 x 3125
  // hundredths of a millimetre is 62.5 x 31.25 mm, and at 3.2 pixels to the millimetre that is
  // also 200 x 100.
  EmfHeader header{{0, 0, 199, 99}, {0, 0, 6250, 3125}};
  // The pens below are created at object index 1 and then selected by that index.
  header.handles = 2;
  return header;
}

Bytes emf(const std::vector<Bytes>& records, EmfHeader header = pictureHeader()) {
  return EnhancedMetafile(header, records);
}

// Without the extra points (type 42), box(45, 0, 0, 200, 100) gives the fields
// 0,0,200,100,0,0,200,0.
Bytes box(std::uint32_t type, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  Fields fields = {u(left), u(top), u(right), u(bottom)};
  if (type != 42) fields.insert(fields.end(), {u(left), u(top), u(right), u(top)});  // start and end points
  return EmfRecord(type, fields);
}

Bytes arc(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return box(45, left, top, right, bottom);
}

// The two zero fields are the translation, so only scale, rotation and shear are tested.
Bytes world(float m11, float m12, float m21, float m22) {
  return EmfRecord(35, {f(m11), f(m12), f(m21), f(m22), 0, 0});
}
// The same scale goes on both diagonal entries; mode is the combine rule, where 1 resets to
// identity, 2 multiplies on the left and 3 on the right.
Bytes modifyWorld(float scale, std::uint32_t mode) { return EmfRecord(36, {f(scale), 0, 0, f(scale), 0, 0, mode}); }
Bytes mapMode(std::uint32_t mode) { return EmfRecord(17, {mode}); }
Bytes windowExtent(std::int64_t x, std::int64_t y) { return EmfRecord(9, {u(x), u(y)}); }
Bytes viewportExtent(std::int64_t x, std::int64_t y) { return EmfRecord(11, {u(x), u(y)}); }
// The same fraction is used for x and y, so a denominator of 0 hits both axes.
Bytes scaleViewport(std::int64_t num, std::int64_t denom) {
  return EmfRecord(31, {u(num), u(denom), u(num), u(denom)});
}
const Bytes kSave = EmfRecord(33, {});
// A negative index counts back from the latest save; a positive one names a save by its number.
Bytes restore(std::int32_t which) { return EmfRecord(34, {u(which)}); }

// A pen made, selected and drawn with.
std::vector<Bytes> penLine(const Bytes& pen) {
  // The line runs from (0,0) to (10,5), so the cost comes from the pen width and not from the
  // line's length.
  return {pen, EmfRecord(37, {1}), EmfRecord(27, {0, 0}), EmfRecord(54, {10, 5})};
}
// Fields are object index 1, solid style, width in x, an unused y width, and colour 0.
Bytes pen(std::int64_t width) { return EmfRecord(38, {1, 0, u(width), 0, 0}); }
// The four zeros after the index are an empty brush bitmap, and 0x00010000 makes the pen
// geometric.
Bytes geometricPen(std::uint32_t width) {
  return EmfRecord(95, {1, 0, 0, 0, 0, 0x00010000, width, 0, 0, 0, 0});  // solid, no style entries
}

// Takes the base list by value, so shared prefixes such as magnified can be reused unchanged.
std::vector<Bytes> then(std::vector<Bytes> records, const std::vector<Bytes>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

void enhancedCases(std::vector<ExtentCase>& cases) {
  struct Kind {
    const char* name;
    std::uint32_t type;
    bool fatal;
  };
  // Round rectangles of any size drew; they are held to the same bound as every curve.
  for (const Kind& kind : {Kind{"arc", 45, true}, Kind{"chord", 46, true}, Kind{"pie", 47, true},
                           Kind{"arc-to", 55, true}, Kind{"ellipse", 42, true}}) {
    const std::string name = std::string("EMF ") + kind.name;
    cases.push_back({name + " inside the picture", emf({box(kind.type, 0, 0, 200, 100)}), true});
    // The bound is 16 pictures: 16 x 200 = 3200 across and 16 x 100 = 1600 high, and this box
    // meets it exactly.
    cases.push_back({name + " 16 pictures wide and high", emf({box(kind.type, -1600, -800, 1600, 800)}), true});
    cases.push_back({name + " a pixel wider", emf({box(kind.type, -1600, -800, 1601, 800)}), false});
    cases.push_back({name + " a pixel higher", emf({box(kind.type, -1600, -800, 1600, 801)}), false});
    cases.push_back(
        {name + " of +-10^6", emf({box(kind.type, -1000000, -1000000, 1000000, 1000000)}), false, kind.fatal});
  }
  // The last two fields are the corner ellipse's width and height.
  cases.push_back({"EMF round rectangle of +-10^6",
                   emf({EmfRecord(44, {u(-1000000), u(-1000000), 1000000, 1000000, 10, 10})}), false});
  cases.push_back(
      {"EMF round rectangle of corners 10^6 across", emf({EmfRecord(44, {0, 0, 200, 100, 1000000, 1000000})}), false});
  cases.push_back({"EMF round rectangle inside the picture", emf({EmfRecord(44, {0, 0, 200, 100, 20, 20})}), true});
  // Fields are centre (100,50), radius, then start and sweep angles as floats; radius 800 gives a
  // diameter of 1600, exactly the height bound.
  cases.push_back({"EMF angle arc of radius 800", emf({EmfRecord(41, {100, 50, 800, f(0), f(360)})}), true});
  cases.push_back(
      {"EMF angle arc of radius 10^6", emf({EmfRecord(41, {100, 50, 1000000, f(0), f(360)})}), false, true});

  // World transforms.
  cases.push_back(
      {"EMF arc of +-1 scaled 10^6 by the world", emf({world(1e6f, 0, 0, 1e6f), arc(-1, -1, 1, 1)}), false, true});
  // Scaling the 200 x 100 arc by 2 gives 400 x 200, which is well inside 3200 x 1600.
  cases.push_back(
      {"EMF arc inside the picture scaled twice by the world", emf({world(2, 0, 0, 2), arc(0, 0, 200, 100)}), true});
  // Turning by 45 degrees makes the 3000-wide arc about 3000 x 0.7071 ≈ 2121 tall, which is past
  // the 1600 height bound even though it is narrower than 3200.
  cases.push_back({"EMF wide arc turned upright by the world",
                   emf({world(0.7071f, 0.7071f, -0.7071f, 0.7071f), arc(0, 0, 3000, 10)}), false});
  // Two multiplications by 1000 make a scale of 10^6, so the arc 2 units wide covers 2 million
  // pixels.
  cases.push_back({"EMF arc scaled 1000 twice by modified transforms",
                   emf({modifyWorld(1000, 3), modifyWorld(1000, 2), arc(-1, -1, 1, 1)}), false});
  // Mode 1 ignores the scale and resets to identity, so the arc is again 2 pixels wide.
  cases.push_back({"EMF arc after the transform is reset",
                   emf({modifyWorld(1000, 3), modifyWorld(1000, 2), modifyWorld(0, 1), arc(-1, -1, 1, 1)}), true});
  // The determinant is 1 x 4 - 2 x 2 = 0.
  cases.push_back({"EMF singular world transform", emf({world(1, 2, 2, 4)}), false});
  // The device tests the determinant in single precision: 10^-23 squared is 0 there, so
  // the transform in force stays, and the ellipse is drawn at it.
  const Bytes hugeEllipse = box(42, -2400000, -2400000, 2400000, 2400000);
  // Each scale is paired with an ellipse that only fits under the identity and one that is 4.8
  // million across; the second fits only if the tiny scale had been applied.
  for (const auto& [scale, text] : std::vector<std::pair<float, std::string>>{
           {1e-23f, "10^-23"}, {-1e-23f, "-10^-23"}, {1e-30f, "10^-30"}, {1e-45f, "10^-45"}, {0.0f, "0"}}) {
    const std::string name = "EMF world of " + text + ", which the device rejects, ";
    cases.push_back(
        {name + "then an ellipse inside the picture", emf({world(scale, 0, 0, scale), box(42, 0, 0, 200, 100)}), true});
    cases.push_back(
        {name + "then an ellipse of +-2.4 million", emf({world(scale, 0, 0, scale), hugeEllipse}), false, true});
  }
  // Here the determinant is 10^-20, which is not 0 in single precision, so the scale applies and
  // 4.8 million shrinks to about 0.0005 pixel.
  cases.push_back(
      {"EMF world of 10^-10, then an ellipse of +-2.4 million", emf({world(1e-10f, 0, 0, 1e-10f), hugeEllipse}), true});
  // Near the edge of the test the device's own scale decides: what is drawn is unknowable.
  cases.push_back({"EMF world of 10^-20", emf({world(1e-20f, 0, 0, 1e-20f)}), false});
  cases.push_back({"EMF world of 10^-23 for x, 10^-10 for y", emf({world(1e-23f, 0, 0, 1e-10f)}), false});
  // The player keeps what it was given, and combines the next change with that.
  cases.push_back({"EMF world rejected, then scaled back by a modified transform",
                   emf({world(1e-23f, 0, 0, 1e-23f), modifyWorld(1e23f, 3), box(42, 0, 0, 200, 100)}), true});
  // 10^-23 x 10^29 = 10^6, so the arc 2 units wide reaches 2 million pixels.
  cases.push_back({"EMF world rejected, then magnified by a modified transform",
                   emf({world(1e-23f, 0, 0, 1e-23f), modifyWorld(1e29f, 3), arc(-1, -1, 1, 1)}), false});
  // The combined 10^-24 is rejected, so the 10^-12 scale stays and the huge ellipse shrinks to a
  // few millionths of a pixel.
  cases.push_back({"EMF world of 10^-12 modified by 10^-12, which the device rejects, keeps 10^-12",
                   emf({world(1e-12f, 0, 0, 1e-12f), modifyWorld(1e-12f, 2), hugeEllipse}), true});
  // 10^30 x 10^30 = 10^60, which is past the largest single-precision float.
  cases.push_back(
      {"EMF world modified past the largest number", emf({world(1e30f, 0, 0, 1e30f), modifyWorld(1e30f, 3)}), false});
  cases.push_back(
      {"EMF world transform not a number", emf({world(std::bit_cast<float>(0x7FC00000u), 0, 0, 1)}), false});
  // Mode 5 is none of the combine rules 1 to 3 used above.
  cases.push_back({"EMF world transform modified by mode 5", emf({modifyWorld(1, 5)}), false});

  // Map modes, extents and their scalings.
  const std::vector<Bytes> magnified = {mapMode(8), windowExtent(1, 1), viewportExtent(1000000, 1000000)};
  // Under anisotropic mapping, a window of 1 against a viewport of 10^6 makes each unit 10^6
  // pixels, so this arc is 2 million wide.
  cases.push_back(
      {"EMF arc of +-1 under an anisotropic viewport of 10^6", emf(then(magnified, {arc(-1, -1, 1, 1)})), false, true});
  // No map mode is set, so the extents do not apply and the arc stays 2 pixels wide.
  cases.push_back({"EMF extents of 10^6 in the text mode, which keeps its own",
                   emf({windowExtent(1, 1), viewportExtent(1000000, 1000000), arc(-1, -1, 1, 1)}), true});
  cases.push_back({"EMF arc of +-1 under a viewport scaled 10^6",
                   emf({mapMode(7), scaleViewport(1000000, 1), arc(-1, -1, 1, 1)}), false});
  // Map mode 8 is set first so that the extents the scaling changes are in effect.
  cases.push_back({"EMF viewport scaled by 1/0", emf({mapMode(8), scaleViewport(1, 0)}), false});
  cases.push_back({"EMF window extent of 0", emf({mapMode(8), windowExtent(0, 1)}), false});
  // Map modes run from 1 to 8, so 9 is not one of them.
  cases.push_back({"EMF map mode 9", emf({mapMode(9)}), false});
  // Hundredths of a millimetre at 3.2 pixels to the millimetre.
  cases.push_back(
      {"EMF arc 3200 pixels wide in hundredths of a millimetre", emf({mapMode(3), arc(0, 0, 100000, 100)}), true});
  // 100000 hundredths is 1000 mm, or 3200 pixels, exactly the bound; 100100 is 1001 mm, or 3203.2
  // pixels.
  cases.push_back(
      {"EMF arc a millimetre wider in hundredths of a millimetre", emf({mapMode(3), arc(0, 0, 100100, 100)}), false});

  // Saved states.
  const std::vector<Bytes> savedMagnified = {kSave, world(1e6f, 0, 0, 1e6f)};
  // Restoring pops back to the identity saved before the 10^6 world, so the arc is 2 pixels.
  cases.push_back({"EMF arc after the magnified state is restored",
                   emf(then(savedMagnified, {restore(-1), arc(-1, -1, 1, 1)})), true});
  cases.push_back({"EMF arc after the saved state is restored by number",
                   emf(then(savedMagnified, {restore(1), arc(-1, -1, 1, 1)})), true});
  cases.push_back({"EMF arc in the magnified state", emf(then(savedMagnified, {arc(-1, -1, 1, 1)})), false});
  // With nothing saved, the restore has nothing to return to and the 10^6 world stays in force.
  cases.push_back({"EMF arc after restoring a state never saved",
                   emf({world(1e6f, 0, 0, 1e6f), restore(-1), arc(-1, -1, 1, 1)}), false});

  // Pens.
  cases.push_back({"EMF pen 1600 wide", emf(penLine(pen(1600))), true});
  // Pen widths share the 1600 bound of 16 picture heights.
  cases.push_back({"EMF pen 1601 wide", emf(penLine(pen(1601))), false});
  // A pen 10^6 wide costs 60 MB and 0.1 s a line; one of 2^21 does not finish.
  cases.push_back({"EMF pen 10^6 wide", emf(penLine(pen(1000000))), false});
  // 1 << 21 is 2097152 units wide.
  cases.push_back({"EMF pen 2^21 wide", emf(penLine(pen(1 << 21))), false, true});
  cases.push_back({"EMF geometric pen 10^8 wide", emf(penLine(geometricPen(100000000))), false});
  // The pen is made 10 wide before the transform, and the line drawn after it scales the width to
  // 10000 pixels, past 1600.
  cases.push_back({"EMF pen 10 wide drawn under a transform of 1000",
                   emf(then(penLine(pen(10)), {world(1000, 0, 0, 1000), EmfRecord(54, {20, 5})})), false});

  // The picture's own scale: a reference device of 10 pixels to 320 millimetres makes
  // the 6250 x 3125 frame 2 x 1 pixels, which the players stretch to its size.
  EmfHeader coarse = pictureHeader();
  coarse.devicePixels = {10, 10};
  cases.push_back({"EMF of a coarse reference device, arc of +-1", emf({arc(-1, -1, 1, 1)}, coarse), true});
  // At 16384 units across, the arc is already past 3200 pixels before any stretching.
  cases.push_back(
      {"EMF of a coarse reference device, arc of +-8192", emf({arc(-8192, -8192, 8192, 8192)}, coarse), false, true});
  // A picture 40000 pixels wide: 2^18 pixels is the bound, not 16 pictures.
  EmfHeader wide{{0, 0, 39999, 999}, {0, 0, 1250000, 31250}};
  wide.handles = 2;
  // 2^18 = 262144, so this arc sits exactly on the bound.
  cases.push_back({"EMF 40000 pixels wide, arc 2^18 pixels wide", emf({arc(0, 0, 262144, 100)}, wide), true});
  cases.push_back({"EMF 40000 pixels wide, arc a pixel wider", emf({arc(0, 0, 262145, 100)}, wide), false});
}

// ---- Windows metafiles ----

// A placeable picture of 200 x 100 units at 1440 to the inch.
Bytes wmf(const std::vector<WmfRecord>& records) { return PlaceableMetafile(0, 0, 200, 100, 1440, records, 1); }

// Keeps the low 16 bits, so -32768 is stored as 0x8000 and 32767 as 0x7FFF.
std::uint16_t w(std::int32_t value) { return static_cast<std::uint16_t>(value); }

// Bottom, right, top, left.
WmfRecord ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  return {0x0418, {w(bottom), w(right), w(top), w(left)}};
}

void windowsCases(std::vector<ExtentCase>& cases) {
  // Word order is bottom, right, top, left, so this spans -32768 to 32767, which is 65535 units
  // each way.
  const std::vector<std::uint16_t> wholeRange = {w(32767), w(32767), w(-32768), w(-32768)};
  const std::vector<std::uint16_t> ends = {0, 0, 0, 0};
  // Each of these three records begins with four words of end and start points, left zero here.
  for (const auto& [name, function] :
       std::vector<std::pair<std::string, std::uint16_t>>{{"arc", 0x0817}, {"pie", 0x081A}, {"chord", 0x0830}}) {
    std::vector<std::uint16_t> inside = ends, whole = ends;
    // This is bottom 100, right 200, top 0, left 0: the whole picture.
    inside.insert(inside.end(), {100, 200, 0, 0});
    whole.insert(whole.end(), wholeRange.begin(), wholeRange.end());
    cases.push_back({"WMF " + name + " inside the picture", wmf({{function, inside}}), true});
    cases.push_back({"WMF " + name + " of the whole coordinate range", wmf({{function, whole}}), false});
  }
  // Units here are the picture's own: 16 x 200 = 3200 across and 16 x 100 = 1600 high.
  cases.push_back({"WMF ellipse of 16 pictures", wmf({ellipse(-1600, -800, 1600, 800)}), true});
  cases.push_back({"WMF ellipse a unit wider", wmf({ellipse(-1600, -800, 1601, 800)}), false});
  // Words are the corner height and width, then bottom 100, right 200, top 0, left 0.
  cases.push_back(
      {"WMF round rectangle of corners 32767 across", wmf({{0x061C, {w(32767), w(32767), 100, 200, 0, 0}}}), false});
  // The window of one unit stretches each over the 200 x 100 picture.
  const WmfRecord unitWindow{0x020C, {1, 1}};
  // At 200 picture units per window unit across and 100 down, 16 x 8 units is 3200 x 800; 17 units
  // is 3400, past 3200.
  cases.push_back({"WMF ellipse of 16 units in a window of one", wmf({unitWindow, ellipse(0, 0, 16, 8)}), true});
  cases.push_back({"WMF ellipse of 17 units in a window of one", wmf({unitWindow, ellipse(0, 0, 17, 8)}), false});
  cases.push_back({"WMF ellipse of a unit under a viewport of 30000",
                   wmf({unitWindow, {0x020E, {w(30000), w(30000)}}, ellipse(0, 0, 1, 1)}), false});
  // Words are y denominator, y numerator, x denominator, x numerator, so the zero is the x
  // denominator.
  cases.push_back({"WMF window scaled by 1/0", wmf({{0x0410, {1, 1, 0, 1}}}), false});
  // Words are y then x, so the window is 1 wide and 0 high.
  cases.push_back({"WMF window extent of 0", wmf({{0x020C, {0, 1}}}), false});
  // In the text mode a unit is a pixel of the loader's screen, 15 units of the
  // picture's at 1440 to the inch.
  const WmfRecord textMode{0x0103, {1}};
  // 200 pixels x 15 = 3000 units and 100 x 15 = 1500, within 3200 x 1600; 300 pixels is 4500
  // units, past the bound.
  cases.push_back({"WMF ellipse of 200 x 100 pixels", wmf({textMode, ellipse(0, 0, 200, 100)}), true});
  cases.push_back({"WMF ellipse of 300 x 100 pixels", wmf({textMode, ellipse(0, 0, 300, 100)}), false});
  // The save comes before the window of one, so restoring -1 undoes it and the ellipse is drawn at
  // the picture's own scale.
  cases.push_back({"WMF ellipse after the window state is restored",
                   wmf({{0x001E, {}}, unitWindow, {0x0127, {w(-1)}}, ellipse(0, 0, 200, 100)}), true});
  // Words are style, width in x, width in y, then two colour words.
  cases.push_back({"WMF pen 1600 wide", wmf({{0x02FA, {0, 1600, 0, 0, 0}}}), true});
  cases.push_back({"WMF pen 1601 wide", wmf({{0x02FA, {0, 1601, 0, 0, 0}}}), false});
  // The window of one maps each unit to 200 picture units, so a pen 10 units wide becomes 2000,
  // past 1600.
  cases.push_back({"WMF pen of 10 in a window of one", wmf({{0x02FA, {0, 10, 0, 0, 0}}, unitWindow}), false});
  // Without a placeable header there is no picture size to hold them to.
  const Bytes placeableLess = [] {
    const Bytes file = wmf({{0x02FA, {0, 1, 0, 0, 0}}});
    // The placeable header is the first 22 bytes; what remains is a plain Windows metafile with
    // the same pen record.
    return Bytes(file.begin() + 22, file.end());
  }();
  cases.push_back({"WMF without a placeable header, a pen", placeableLess, false});
}

}  // namespace

// Enhanced cases come first, then Windows cases, all appended to one list.
std::vector<ExtentCase> DrawingExtentCases() {
  std::vector<ExtentCase> cases;
  enhancedCases(cases);
  windowsCases(cases);
  return cases;
}

}  // namespace imaging::test
