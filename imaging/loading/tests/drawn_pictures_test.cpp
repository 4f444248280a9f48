#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/readers/metafile_records.h"
#include "tests/support/test_paths.h"

// Pictures that real drawing programs write (the vector editor's EMF and placeable WMF,
// the office suite's drawings and slides as both, the plotting program's EMF, the
// platform's own recorder): each loads, from bytes and
// from a file, and its pixels are those the platform's own player draws at its size.
namespace imaging {
namespace {

using test::Bytes;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeader = 22;

std::uint32_t little32(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

std::int16_t signed16(const Bytes& bytes, std::size_t at) {
  std::int16_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

Bytes wholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A drawing from the fixtures folder, or from the build where it is kept packed for its size.
Bytes drawnFixture(const std::string& name) {
  std::string folder = velmora::test::environment("VELMORA_SOURCE_DIR");
  for (const char* piece : {"imaging", "loading", "tests", "fixtures", "drawn"})
    folder = velmora::test::joinPath(folder, piece);
  if (Bytes bytes = wholeFile(velmora::test::joinPath(folder, name)); !bytes.empty()) return bytes;
  std::string unpacked = velmora::test::environment("VELMORA_BUILD_DIR");
  for (const char* piece : {"fixtures", "drawn"}) unpacked = velmora::test::joinPath(unpacked, piece);
  return wholeFile(velmora::test::joinPath(unpacked, name));
}

// The platform's player draws the metafile over opaque white into a bitmap of
// `width` x `height`, as the loader draws it: a Windows metafile through the mapping a
// platform picture plays it with, its box in hundredths of a millimetre. What the
// drawing leaves untouched is transparent, the rest opaque, as the loader gives it.
Bytes platformPlayback(const Bytes& metafile, int width, int height) {
  BITMAPINFO info{};
  // Bottom-up, as the image keeps its rows.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  std::memset(bits, 0xFF, bytes);
  if (little32(metafile, 0) == kPlaceableKey) {
    const int unitsPerInch = static_cast<std::uint16_t>(signed16(metafile, 14));
    const int himetricWidth = MulDiv(signed16(metafile, 10) - signed16(metafile, 6), 2540, unitsPerInch);
    const int himetricHeight = MulDiv(signed16(metafile, 12) - signed16(metafile, 8), 2540, unitsPerInch);
    HMETAFILE windows =
        SetMetaFileBitsEx(static_cast<UINT>(metafile.size() - kPlaceableHeader), metafile.data() + kPlaceableHeader);
    EXPECT_NE(windows, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, himetricWidth, himetricHeight, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, windows);
    DeleteMetaFile(windows);
  } else {
    HENHMETAFILE enhanced = SetEnhMetaFileBits(static_cast<UINT>(metafile.size()), metafile.data());
    EXPECT_NE(enhanced, nullptr);
    const RECT whole{0, 0, width, height};
    PlayEnhMetaFile(dc, enhanced, &whole);
    DeleteEnhMetaFile(enhanced);
  }
  GdiFlush();
  Bytes pixels(static_cast<const std::uint8_t*>(bits), static_cast<const std::uint8_t*>(bits) + bytes);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  for (std::size_t k = 0; k < pixels.size(); k += 4) {
    if (pixels[k + 3] == 255)
      std::memset(&pixels[k], 0, 4);
    else
      pixels[k + 3] = 255;
  }
  return pixels;
}

// Loads `metafile` from bytes and from a file; each time its pixels are the platform's.
void expectLoadsAsThePlatformDraws(const std::string& name, const Bytes& metafile) {
  SCOPED_TRACE(name);
  EXPECT_TRUE(MetafileRecordsSound(metafile)) << "the record walk takes it";
  c32bppDIB image;
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from bytes");
    ASSERT_TRUE(fromFile ? image.LoadPicture_File(test::WriteScratchFile("drawn.bin", metafile))
                         : image.LoadPicture_Stream(metafile));
    const Bytes ours = test::AllPixels(image), theirs = platformPlayback(metafile, image.Width(), image.Height());
    ASSERT_EQ(ours.size(), theirs.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < ours.size(); i += 4) differing += std::memcmp(&ours[i], &theirs[i], 4) != 0;
    EXPECT_EQ(differing, 0u) << "of " << ours.size() / 4 << " pixels";
  }
}

struct Drawn {
  const char* file;
  int width;  // at 96 pixels to the inch
};

TEST(DrawnPictures, WhatTheDrawingProgramsWriteLoadsAsThePlatformDrawsIt) {
  for (const Drawn& drawn :
       {Drawn{"inkscape-logo.emf", 640}, Drawn{"inkscape-logo.wmf", 640}, Drawn{"inkscape-gradients.emf", 800},
        Drawn{"inkscape-gradients.wmf", 800}, Drawn{"inkscape-diagram.emf", 800}, Drawn{"inkscape-diagram.wmf", 800},
        Drawn{"inkscape-map.emf", 1024}, Drawn{"inkscape-text-page.emf", 816}, Drawn{"gnuplot-labels.emf", 800},
        Drawn{"gnuplot-scatter.emf", 800}, Drawn{"gnuplot-surface.emf", 800}, Drawn{"libreoffice-shapes.wmf", 718},
        Drawn{"libreoffice-shapes.emf", 718}, Drawn{"libreoffice-photo-caption.wmf", 1058},
        Drawn{"libreoffice-photo-caption.emf", 1058}, Drawn{"libreoffice-chart.wmf", 1058},
        Drawn{"libreoffice-chart.emf", 1058}, Drawn{"libreoffice-map.wmf", 718}, Drawn{"libreoffice-map.emf", 718}}) {
    const Bytes metafile = drawnFixture(drawn.file);
    ASSERT_FALSE(metafile.empty()) << drawn.file;
    expectLoadsAsThePlatformDraws(drawn.file, metafile);
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_Stream(metafile));
    // Drawn at its size at the screen's resolution, whatever device it was recorded against.
    EXPECT_NEAR(image.Width(), drawn.width, drawn.width / 100) << drawn.file;
  }
}

// The plotting program's markers, repeated as it writes them until the plot holds
// `markers` of them: the records after its first marker through its last, again and again.
Bytes scatterOf(const Bytes& plot, std::size_t markers) {
  constexpr std::uint32_t kEllipse = 42;
  std::size_t firstEnd = 0, lastEnd = 0, drawn = 0;
  for (std::size_t at = 0; at + 8 <= plot.size() && little32(plot, at + 4) != 0;) {
    const std::size_t end = at + little32(plot, at + 4);
    if (little32(plot, at) == kEllipse) {
      if (drawn++ == 0) firstEnd = end;
      lastEnd = end;
    }
    at = end;
  }
  const Bytes run(plot.begin() + static_cast<std::ptrdiff_t>(firstEnd),
                  plot.begin() + static_cast<std::ptrdiff_t>(lastEnd));
  std::size_t runRecords = 0;
  for (std::size_t at = 0; at < run.size(); at += little32(run, at + 4)) ++runRecords;
  Bytes scatter(plot.begin(), plot.begin() + static_cast<std::ptrdiff_t>(lastEnd));
  std::size_t records = little32(plot, 52);
  const std::size_t markersPerRun = drawn - 1;
  for (; drawn < markers; drawn += markersPerRun) {
    scatter.insert(scatter.end(), run.begin(), run.end());
    records += runRecords;
  }
  scatter.insert(scatter.end(), plot.begin() + static_cast<std::ptrdiff_t>(lastEnd), plot.end());
  const auto size = static_cast<std::uint32_t>(scatter.size());
  const auto count = static_cast<std::uint32_t>(records);
  std::memcpy(&scatter[48], &size, 4);
  std::memcpy(&scatter[52], &count, 4);
  return scatter;
}

// A diagram of 96 rounded boxes and about 3,000 characters, and gradient backgrounds,
// as the platform's recorder writes them, and a plot of 20,000 markers.
TEST(DrawnPictures, LargeOrdinaryDrawingsLoadAsThePlatformDrawsThem) {
  const RECT letter{0, 0, 21590, 27940};
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &letter, nullptr);
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(recorder, font);
  SetBkMode(recorder, TRANSPARENT);
  for (int box = 0; box < 96; ++box) {
    const int x = 8 + (box % 8) * 100, y = 8 + (box / 8) * 86;
    RoundRect(recorder, x, y, x + 92, y + 78, 12, 12);
    for (int line = 0; line < 4; ++line) {
      const std::string text = "step " + std::to_string(box) + " line";
      TextOutA(recorder, x + 6, y + 6 + 17 * line, text.c_str(), static_cast<int>(text.size()));
    }
  }
  SelectObject(recorder, oldFont);
  DeleteObject(font);
  HENHMETAFILE diagram = CloseEnhMetaFile(recorder);
  Bytes diagramBytes(GetEnhMetaFileBits(diagram, 0, nullptr));
  GetEnhMetaFileBits(diagram, static_cast<UINT>(diagramBytes.size()), diagramBytes.data());
  DeleteEnhMetaFile(diagram);
  expectLoadsAsThePlatformDraws("a diagram of 96 rounded boxes", diagramBytes);

  const RECT screen{0, 0, 21167, 15875};  // 800 x 600 at 96 to the inch
  recorder = CreateEnhMetaFileA(nullptr, nullptr, &screen, nullptr);
  TRIVERTEX corners[] = {{0, 0, 0x0B00, 0x3D00, 0x9100, 0},
                         {2000, 0, 0xF400, 0xA200, 0x6100, 0},
                         {2000, 1500, 0x2000, 0x8000, 0x2000, 0},
                         {0, 1500, 0xFF00, 0xFF00, 0xFF00, 0}};
  GRADIENT_TRIANGLE halves[] = {{0, 1, 2}, {0, 2, 3}};
  GdiGradientFill(recorder, corners, 4, halves, 2, GRADIENT_FILL_TRIANGLE);
  GRADIENT_RECT band{0, 2};
  GdiGradientFill(recorder, corners, 3, &band, 1, GRADIENT_FILL_RECT_V);
  HENHMETAFILE gradients = CloseEnhMetaFile(recorder);
  Bytes gradientBytes(GetEnhMetaFileBits(gradients, 0, nullptr));
  GetEnhMetaFileBits(gradients, static_cast<UINT>(gradientBytes.size()), gradientBytes.data());
  DeleteEnhMetaFile(gradients);
  expectLoadsAsThePlatformDraws("gradient backgrounds", gradientBytes);

  expectLoadsAsThePlatformDraws("a scatter of 20,000 markers", scatterOf(drawnFixture("gnuplot-scatter.emf"), 20000));
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A picture of many records, each within its bound, that together run far longer than
// an ordinary drawing: the player is stopped between records and the picture refused,
// from bytes and from a file, in a fraction of the time the platform's player takes
// to play it whole.
TEST(DrawnPictures, APictureThatPlaysPastItsDeadlineIsStoppedAndRefused) {
  const RECT screen{0, 0, 21167, 15875};  // 800 x 600 at 96 to the inch
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &screen, nullptr);
  TRIVERTEX corners[] = {
      {0, 0, 0x0B00, 0x3D00, 0x9100, 0}, {2000, 0, 0xF400, 0xA200, 0x6100, 0}, {2000, 1500, 0x2000, 0x8000, 0x2000, 0}};
  GRADIENT_TRIANGLE triangle{0, 1, 2};
  for (int i = 0; i < 400; ++i) GdiGradientFill(recorder, corners, 3, &triangle, 1, GRADIENT_FILL_TRIANGLE);
  HENHMETAFILE layered = CloseEnhMetaFile(recorder);
  Bytes bytes(GetEnhMetaFileBits(layered, 0, nullptr));
  GetEnhMetaFileBits(layered, static_cast<UINT>(bytes.size()), bytes.data());
  EXPECT_TRUE(MetafileRecordsSound(bytes)) << "each record is within its bound";

  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(800, 600));
  const RECT whole{0, 0, 800, 600};
  const double wholePlay = millisecondsOf([&] {
    PlayEnhMetaFile(image.LoadDIBinDC(true), layered, &whole);
    GdiFlush();
    image.LoadDIBinDC(false);
  });
  DeleteEnhMetaFile(layered);
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from bytes");
    bool loaded = true;
    // The fastest of three refusals: a busy machine stretches one run, not what the loader does.
    double refused = wholePlay;
    for (int round = 0; round < 3; ++round) {
      refused = std::min(refused, millisecondsOf([&] {
                           loaded = fromFile ? image.LoadPicture_File(test::WriteScratchFile("layered.emf", bytes))
                                             : image.LoadPicture_Stream(bytes);
                         }));
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(image.Handle(), nullptr);
    std::printf("played whole in %.0f ms; stopped and refused in %.0f ms\n", wholePlay, refused);
    EXPECT_LT(refused, wholePlay / 2);
  }
}

}  // namespace
}  // namespace imaging
