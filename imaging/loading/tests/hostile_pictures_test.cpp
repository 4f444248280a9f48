#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

// Small hostile pictures that once killed or stalled the loading process in the
// platform's decoders, and valid pictures of the same formats, loaded from bytes and
// from files: each loads or is refused quickly, in little memory, and the process lives.
namespace imaging {
namespace {

using test::Bytes;
using test::WmfRecord;

enum class Outcome { Refused, Loads, LoadsWithGdiPlus };

struct Case {
  std::string name;
  Bytes bytes;
  Outcome outcome;
};

Bytes with32(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

Bytes with16(Bytes bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  return bytes;
}

constexpr std::size_t kPlaceable = 22;
constexpr std::size_t kWindowsHeader = 18;
constexpr std::size_t kEnhancedHeader = 88;

const WmfRecord kPen{0x02FA, {0, 1, 0, 0x00FF, 0}};  // META_CREATEPENINDIRECT: solid, red

WmfRecord windowsPolyline() { return {0x0325, {3, 1, 1, 18, 1, 18, 8}}; }

// A pen made, selected, drawn with and deleted.
Bytes windowsDrawing(std::uint16_t selected, std::uint16_t deleted, const WmfRecord& line = windowsPolyline()) {
  return test::PlaceableMetafile(0, 0, 20, 10, 96, {kPen, {0x012D, {selected}}, line, {0x01F0, {deleted}}}, 1);
}

Bytes enhancedPolyline(std::uint32_t count) { return test::EmfRecord(4, {0, 0, 19, 9, count, 1, 1, 18, 1, 18, 8}); }

Bytes enhancedDrawing(const Bytes& line = enhancedPolyline(3)) {
  test::EmfHeader header{{0, 0, 19, 9}, {0, 0, 529, 264}};
  header.handles = 2;
  return test::EnhancedMetafile(
      header, {test::EmfRecord(38, {1, 0, 1, 0, 0x0000FF}), test::EmfRecord(37, {1}), line, test::EmfRecord(40, {1})});
}

Bytes grey(std::size_t count) { return Bytes(count, 0x80); }

std::vector<Case> pictures() {
  const Bytes png = test::SamplePng();
  const Bytes drawing = windowsDrawing(0, 0);
  const std::size_t windowsSize = kPlaceable + 6;
  const std::size_t largest = kPlaceable + 12;
  // After the pen's record, the selection's and the polyline's own record header.
  const std::size_t polylineCount = kPlaceable + kWindowsHeader + 16 + 8 + 6;
  const Bytes emf = enhancedDrawing();
  const std::size_t selectRecord = kEnhancedHeader + 28;  // after the pen's
  return {
      {"WMF drawing a line", drawing, Outcome::Loads},
      {"WMF selecting an object far beyond its table", windowsDrawing(0x4000, 0), Outcome::Refused},
      {"WMF deleting an object far beyond its table", windowsDrawing(0, 0x4000), Outcome::Refused},
      {"WMF polyline count changed by a byte", with16(drawing, polylineCount, 0xFF03), Outcome::Refused},
      {"WMF declaring 2^32 - 1 words", with32(drawing, windowsSize, 0xFFFFFFFF), Outcome::Refused},
      {"WMF largest record of 2^32 - 1 words", with32(drawing, largest, 0xFFFFFFFF), Outcome::Refused},
      {"WMF record of 0 words", with32(drawing, kPlaceable + kWindowsHeader, 0), Outcome::Refused},
      {"EMF drawing a line", emf, Outcome::Loads},
      {"EMF record of 0 bytes", with32(emf, selectRecord + 4, 0), Outcome::Refused},
      {"EMF polyline of 0x10000000 points", enhancedDrawing(enhancedPolyline(0x10000000)), Outcome::Refused},
      {"EMF declaring 0xFFFF0000 bytes", with32(emf, 48, 0xFFFF0000), Outcome::Refused},
      {"EMF deleting an object beyond its table", with32(emf, emf.size() - 20 - 4, 2), Outcome::Refused},
      {"TIFF of one strip", test::BuildTiff(false, {{16, 16, 4, {}, grey(256)}}), Outcome::LoadsWithGdiPlus},
      {"TIFF of one tile", test::BuildTiff(true, {{16, 16, 4, {}, grey(256), 16}}), Outcome::LoadsWithGdiPlus},
      {"TIFF of 65536 x 65536 tiles",
       test::BuildTiff(false, {{16, 16, 4, {{322, 4, {65536}}, {323, 4, {65536}}, {324, 4, {8}}, {325, 4, {256}}}}}),
       Outcome::Refused},
      {"TIFF giving ImageWidth 33300, then 16", test::BuildTiff(false, {{33300, 16, 4, {{256, 4, {16}}}, grey(256)}}),
       Outcome::Refused},
      {"PNG of 16 text chunks",
       test::WithChunksAfterHeader(png, std::vector<Bytes>(16, test::PngChunk("tEXt", {'k', 0, 'v'}))), Outcome::Loads},
      {"PNG of 40000 text chunks",
       test::WithChunksAfterHeader(png, std::vector<Bytes>(40000, test::PngChunk("tEXt", {'k', 0, 'v'}))),
       Outcome::Refused},
      {"APNG of 8 frames", test::AnimatedPng(png, 8), Outcome::Loads},
      {"APNG of 5000 frames", test::AnimatedPng(png, 5000), Outcome::Refused},
  };
}

std::size_t peakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) ? counters.PeakWorkingSetSize : 0;
}

TEST(HostilePictures, EachLoadsOrIsRefusedQuicklyInLittleMemory) {
  constexpr auto kMostTime = std::chrono::seconds(1);
  constexpr std::size_t kMostMemory = 300u << 20;
  const std::size_t peakBefore = peakWorkingSet();
  c32bppDIB image;
  const bool gdiPlus = image.isGDIplusEnabled();
  for (const Case& c : pictures()) {
    SCOPED_TRACE(c.name);
    const bool loads = c.outcome == Outcome::Loads || (c.outcome == Outcome::LoadsWithGdiPlus && gdiPlus);
    const std::string file = test::WriteScratchFile("hostile.bin", c.bytes);
    for (bool fromFile : {false, true}) {
      const auto start = std::chrono::steady_clock::now();
      const bool loaded = fromFile ? image.LoadPicture_File(file) : image.LoadPicture_Stream(c.bytes);
      EXPECT_LT(std::chrono::steady_clock::now() - start, kMostTime) << (fromFile ? "from the file" : "from bytes");
      EXPECT_EQ(loaded, loads) << (fromFile ? "from the file" : "from bytes");
      if (loaded) {
        EXPECT_GT(image.Width(), 0);
      }
    }
  }
  EXPECT_LT(peakWorkingSet() - peakBefore, kMostMemory);
}

}  // namespace
}  // namespace imaging
