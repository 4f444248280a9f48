/*
 * Builds metafiles in two ways and checks that the record check MetafileRecordsSound and the
 * loader both take them. drawEverything records a broad set of GDI calls through the platform's
 * enhanced and Windows recorders, and the Windows recording is given a placeable header with its
 * checksum. enhancedKinds counts the distinct record kinds to show the drawing covered many. twins
 * writes matching placeable and enhanced metafiles by hand, and the last test checks that both
 * load at the box's size in 96-dpi pixels and draw nearly the same pixels.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <set>
#include <vector>

#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/readers/metafile_records.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

// Metafiles the platform itself records, of every drawing call a picture is commonly
// made with: the check takes each record the platform writes, and the picture loads.
namespace imaging {
namespace {

using test::Bytes;

// Draws on `dc` with pens, brushes, fonts, regions, paths, text, bitmaps and palettes.
void drawEverything(HDC dc, bool enhanced) {
  // Saved so that RestoreDC below puts back the DC's original pen, brush, font and palette,
  // leaving none of the objects made here selected when they are deleted.
  const int saved = SaveDC(dc);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
  LOGBRUSH patternBrush{BS_SOLID, RGB(0, 0, 200), 0};
  // A geometric pen, 3 wide with round caps; only the enhanced branch selects it.
  HPEN widePen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 3, &patternBrush, 0, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(0, 150, 0));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(10, 20, 30));
  HFONT font = CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  SetMapMode(dc, MM_TEXT);
  SetPolyFillMode(dc, WINDING);
  SetROP2(dc, R2_COPYPEN);
  SetStretchBltMode(dc, COLORONCOLOR);
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  MoveToEx(dc, 1, 1, nullptr);
  LineTo(dc, 30, 20);
  Rectangle(dc, 2, 2, 20, 15);
  RoundRect(dc, 5, 5, 40, 30, 6, 6);
  Ellipse(dc, 10, 10, 50, 35);
  Arc(dc, 0, 0, 40, 40, 0, 20, 40, 20);
  Chord(dc, 0, 0, 40, 40, 0, 20, 40, 20);
  Pie(dc, 0, 0, 40, 40, 0, 20, 40, 20);
  // Seven shared points: Polyline takes 4, Polygon 5, and PolyPolygon all 7 as polygons of 3 and
  // 4.
  const POINT points[] = {{1, 1}, {30, 5}, {25, 25}, {3, 20}, {10, 10}, {40, 2}, {45, 30}};
  Polyline(dc, points, 4);
  Polygon(dc, points, 5);
  const INT polygonPoints[] = {3, 4};
  PolyPolygon(dc, points, polygonPoints, 2);
  SetPixel(dc, 3, 3, RGB(9, 9, 9));
  SelectObject(dc, hatch);
  PatBlt(dc, 0, 0, 10, 10, PATCOPY);
  TextOutA(dc, 2, 2, "Velmora", 7);
  const RECT clip{1, 1, 50, 30};
  const INT spacing[] = {7, 7, 7, 7, 7};
  // Five advances of 7, one for each letter of Hello; the text is clipped to `clip`.
  ExtTextOutW(dc, 2, 14, ETO_CLIPPED, &clip, L"Hello", 5, spacing);
  ExtTextOutA(dc, 2, 20, ETO_OPAQUE, &clip, "Opaque", 6, nullptr);
  HRGN region = CreateRectRgn(2, 2, 20, 20);
  HRGN round = CreateEllipticRgn(5, 5, 30, 25);
  // `region` becomes the union of the rectangle and the ellipse.
  CombineRgn(region, region, round, RGN_OR);
  FillRgn(dc, region, brush);
  FrameRgn(dc, region, hatch, 1, 1);
  InvertRgn(dc, region);
  PaintRgn(dc, region);
  SelectClipRgn(dc, region);
  // A null region removes the clip again, so the calls after it record unclipped.
  SelectClipRgn(dc, nullptr);
  IntersectClipRect(dc, 0, 0, 60, 40);
  ExcludeClipRect(dc, 50, 30, 55, 35);
  // A 3 x 2 bitmap drawn three ways, and as a pattern brush.
  BITMAPINFO info{};
  // Two rows of 3 pixels at 3 bytes each is 9 bytes, padded to 12 per row: 24 bytes.
  const Bytes bits(24, 0x80);
  // The Windows metafile recorder copies as many bits as the header's image size says.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, static_cast<DWORD>(bits.size()), 0, 0, 0, 0};
  StretchDIBits(dc, 0, 0, 6, 4, 0, 0, 3, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS);
  HDC source = CreateCompatibleDC(nullptr);
  HBITMAP sourceBitmap = CreateCompatibleBitmap(source, 3, 2);
  HGDIOBJ oldSource = SelectObject(source, sourceBitmap);
  BitBlt(dc, 0, 0, 3, 2, source, 0, 0, SRCCOPY);
  StretchBlt(dc, 0, 0, 6, 4, source, 0, 0, 3, 2, SRCCOPY);
  SelectObject(source, oldSource);
  DeleteDC(source);
  // The header followed straight by the bits, with no colour table, as a 24-bit packed DIB is laid
  // out.
  Bytes packed(sizeof(BITMAPINFOHEADER) + bits.size());
  std::memcpy(packed.data(), &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  HBRUSH dibBrush = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
  SelectObject(dc, dibBrush);
  Rectangle(dc, 30, 2, 40, 12);
  struct {
    LOGPALETTE head;
    PALETTEENTRY more[3];
  } colours{{0x300, 4, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}}};
  HPALETTE palette = CreatePalette(&colours.head);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  // The curves, the path, the transforms, the gradients, the poly text and the comment are
  // recorded only into the enhanced metafile.
  if (enhanced) {
    SelectObject(dc, widePen);
    PolyBezier(dc, points, 4);
    // A move, a line, then three Bézier points; Bézier points come in threes.
    const BYTE kinds[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    PolyDraw(dc, points, kinds, 5);
    BeginPath(dc);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 20, 20);
    LineTo(dc, 0, 20);
    CloseFigure(dc);
    EndPath(dc);
    StrokeAndFillPath(dc);
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM half{0.5f, 0, 0, 0.5f, 1, 1};
    SetWorldTransform(dc, &half);
    // Resets the transform to identity after the half-scale one.
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    AngleArc(dc, 20, 20, 10, 0, 90);
    TRIVERTEX vertices[] = {{0, 0, 0xFF00, 0, 0, 0}, {30, 20, 0, 0xFF00, 0, 0}, {0, 20, 0, 0, 0xFF00, 0}};
    GRADIENT_RECT rectangle{0, 1};
    // Two vertices for the horizontal rectangle fill, three for the triangle.
    GdiGradientFill(dc, vertices, 2, &rectangle, 1, GRADIENT_FILL_RECT_H);
    GRADIENT_TRIANGLE triangle{0, 1, 2};
    GdiGradientFill(dc, vertices, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
    const POLYTEXTW texts[] = {{1, 1, 2, L"ab", 0, {0, 0, 0, 0}, nullptr},
                               {1, 10, 3, L"cde", 0, {0, 0, 0, 0}, nullptr}};
    PolyTextOutW(dc, texts, 2);
    const POLYTEXTA textsA[] = {{1, 1, 2, "ab", 0, {0, 0, 0, 0}, nullptr}};
    PolyTextOutA(dc, textsA, 1);
    GdiComment(dc, 4, reinterpret_cast<const BYTE*>("note"));
  }
  RestoreDC(dc, saved);
  // Deleted after RestoreDC, when none of them is selected in dc any more.
  for (HGDIOBJ object :
       std::vector<HGDIOBJ>{pen, widePen, brush, hatch, font, region, round, sourceBitmap, dibBrush, palette})
    DeleteObject(object);
}

// Walks the enhanced records, returning the distinct kinds. Each record starts with its kind in
// the low 16 bits of the first 32-bit word and its size in the next word, of which the low 24 bits
// are read. A size of 0 ends the walk so it can't loop in place.
std::set<std::uint32_t> enhancedKinds(const Bytes& emf) {
  std::set<std::uint32_t> kinds;
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    kinds.insert(emf[at] | emf[at + 1] << 8);
    const std::size_t size = emf[at + 4] | emf[at + 5] << 8 | emf[at + 6] << 16;
    if (size == 0) break;
    at += size;
  }
  return kinds;
}

// Records drawEverything through both platform recorders, reads each metafile's bytes, puts a
// placeable header before the Windows one, and requires the record check and the loader to take
// both.
TEST(RecordedMetafiles, WhatThePlatformRecordsIsTakenAndLoads) {
  const RECT frame{0, 0, 2000, 1000};
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  drawEverything(recorder, true);
  HENHMETAFILE enhanced = CloseEnhMetaFile(recorder);
  // The first call, with no buffer, returns the size; the second fills the buffer.
  Bytes emf(GetEnhMetaFileBits(enhanced, 0, nullptr));
  GetEnhMetaFileBits(enhanced, static_cast<UINT>(emf.size()), emf.data());
  DeleteEnhMetaFile(enhanced);

  HDC windowsRecorder = CreateMetaFileA(nullptr);
  drawEverything(windowsRecorder, false);
  HMETAFILE windows = CloseMetaFile(windowsRecorder);
  Bytes wmf(GetMetaFileBitsEx(windows, 0, nullptr));
  GetMetaFileBitsEx(windows, static_cast<UINT>(wmf.size()), wmf.data());
  DeleteMetaFile(windows);
  // A placeable header gives the Windows metafile its size.
  Bytes placeable = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 60, 0, 40, 0, 96, 0, 0, 0, 0, 0};
  std::uint16_t checksum = 0;
  // The checksum XORs the ten 16-bit little-endian words of the 20-byte header. Its two bytes
  // follow, then the recorded metafile.
  for (std::size_t i = 0; i < placeable.size(); i += 2) checksum ^= placeable[i] | placeable[i + 1] << 8;
  placeable.push_back(static_cast<std::uint8_t>(checksum));
  placeable.push_back(static_cast<std::uint8_t>(checksum >> 8));
  placeable.insert(placeable.end(), wmf.begin(), wmf.end());

  // The recorder wrote the kinds drawn: a walk over them is a walk over the tables.
  EXPECT_GE(enhancedKinds(emf).size(), 50u);
  c32bppDIB image;
  for (const Bytes* metafile : {&emf, &placeable}) {
    EXPECT_TRUE(MetafileRecordsSound(*metafile));
    EXPECT_TRUE(image.LoadPicture_Stream(*metafile));
  }
}

// A rectangle over the middle half of a placeable Windows metafile's box, filled in
// green, its window the box, and an enhanced metafile of the same size in inches that
// maps the same window to its frame. A box wider than a window's 16-bit extent has a
// window of half its units.
struct Twins {
  Bytes windows;
  Bytes enhanced;
};

// Worked for 8 x 6 inches at 96 to the inch: the box is 768 x 576 from (-384, -288), one unit per
// logical unit, and the green rectangle runs from (-192, -144) to (192, 144). At 11 x 17 inches
// and 2540 to the inch the box is 27940 x 43180; 43180 is over 32767, so the window is 13970 x
// 21590.
Twins twins(double inchesWide, double inchesHigh, std::uint16_t perInch) {
  const auto boxWidth = static_cast<std::int32_t>(inchesWide * perInch);
  const auto boxHeight = static_cast<std::int32_t>(inchesHigh * perInch);
  const std::int32_t boxLeft = -boxWidth / 2, boxTop = -boxHeight / 2;
  // A signed 16-bit extent stops at 32767; halving brings every box tested here under it.
  const std::int32_t unitsPerLogical = std::max(boxWidth, boxHeight) > 32767 ? 2 : 1;
  const std::int32_t width = boxWidth / unitsPerLogical, height = boxHeight / unitsPerLogical;
  const std::int32_t left = boxLeft / unitsPerLogical, top = boxTop / unitsPerLogical;
  const std::int32_t innerLeft = left + width / 4, innerTop = top + height / 4;
  const std::int32_t innerRight = left + 3 * width / 4, innerBottom = top + 3 * height / 4;
  // w and s16 cut values to 16 bits for the Windows records, and u to 32 bits for the enhanced
  // ones; negative values keep their two's complement bits.
  const auto w = [](std::int32_t value) { return static_cast<std::uint16_t>(value); };
  const auto s16 = [](std::int32_t value) { return static_cast<std::int16_t>(value); };
  const auto u = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
  constexpr std::uint32_t kGreen = 0x00008000;
  Twins made;
  // The window records take (top, left) and (height, width), and the rectangle takes its corners
  // as bottom, right, top, left, the reverse of the enhanced rectangle record below.
  made.windows =
      test::PlaceableMetafile(s16(boxLeft), s16(boxTop), s16(boxLeft + boxWidth), s16(boxTop + boxHeight), perInch,
                              {{0x0103, {8}},
                               {0x020B, {w(top), w(left)}},
                               {0x020C, {w(height), w(width)}},
                               {0x02FC, {0, w(kGreen & 0xFFFF), w(kGreen >> 16), 0}},
                               {0x012D, {0}},
                               {0x041B, {w(innerBottom), w(innerRight), w(innerTop), w(innerLeft)}}},
                              1);
  // A reference device of 96 pixels to the inch.
  const auto pixelsWide = static_cast<std::int32_t>(inchesWide * 96);
  const auto pixelsHigh = static_cast<std::int32_t>(inchesHigh * 96);
  // The frame is in hundredths of a millimetre, 2540 to the inch, so 8 inches is 20320 across. 960
  // units over 254 mm is the 96 to the inch the bounds use.
  test::EmfHeader header{
      {0, 0, pixelsWide - 1, pixelsHigh - 1},
      {0, 0, static_cast<std::int32_t>(inchesWide * 2540), static_cast<std::int32_t>(inchesHigh * 2540)},
      {960, 960},
      {254, 254}};
  // The format reserves slot 0, and the brush takes slot 1, as the create and select records name
  // it.
  header.handles = 2;
  made.enhanced = test::EnhancedMetafile(
      header,
      {test::EmfRecord(17, {8}), test::EmfRecord(10, {u(left), u(top)}), test::EmfRecord(9, {u(width), u(height)}),
       test::EmfRecord(11, {u(pixelsWide), u(pixelsHigh)}), test::EmfRecord(39, {1, 0, kGreen, 0}),
       test::EmfRecord(37, {1}), test::EmfRecord(43, {u(innerLeft), u(innerTop), u(innerRight), u(innerBottom)})});
  return made;
}

// A placeable Windows metafile is drawn at its box's size in inches, whatever units it
// counts in, and as its enhanced twin draws.
TEST(RecordedMetafiles, PlaceableMetafilesLoadAtTheirSizeInInchesAsTheirEnhancedTwins) {
  struct Size {
    double wide, high;
  };
  c32bppDIB windows, enhanced;
  for (const std::uint16_t perInch : {96, 1000, 1200, 1440, 2540}) {
    for (const Size size : {Size{8, 6}, Size{11, 17}, Size{2.5, 1}}) {
      SCOPED_TRACE(std::to_string(size.wide) + " x " + std::to_string(size.high) + " inches at " +
                   std::to_string(perInch) + " to the inch");
      const Twins made = twins(size.wide, size.high, perInch);
      ASSERT_TRUE(enhanced.LoadPicture_Stream(made.enhanced));
      for (const bool fromFile : {false, true}) {
        ASSERT_TRUE(fromFile ? windows.LoadPicture_File(test::WriteScratchFile("twin.wmf", made.windows))
                             : windows.LoadPicture_Stream(made.windows));
        ASSERT_EQ(windows.Width(), enhanced.Width());
        ASSERT_EQ(windows.Height(), enhanced.Height());
        EXPECT_EQ(windows.Width(), static_cast<int>(size.wide * 96 + 0.5));
        const Bytes ours = test::AllPixels(windows), theirs = test::AllPixels(enhanced);
        std::size_t differing = 0;
        // Counts pixels whose 4 bytes differ at all.
        for (std::size_t i = 0; i < ours.size(); i += 4) differing += !std::equal(&ours[i], &ours[i] + 4, &theirs[i]);
        // Edges may round a pixel apart.
        EXPECT_LE(differing, ours.size() / 4 / 50);
        const Bytes middle = test::PixelAt(windows, windows.Width() / 2, windows.Height() / 2);
        // The colour 0x8000 stored as B, G, R, A.
        EXPECT_EQ(middle, (Bytes{0, 0x80, 0, 255})) << "the rectangle is filled green";
      }
    }
  }
}

}  // namespace
}  // namespace imaging
