#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

enum class Outcome { Refused, Loads, LoadsWithGdiPlus, Either };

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

using Clock = std::chrono::steady_clock;

// Loads from bytes and from a file; the time of the slower.
Clock::duration timeLoads(c32bppDIB& image, const Bytes& bytes, bool& loaded) {
  const std::string file = test::WriteScratchFile("cost.bin", bytes);
  auto start = Clock::now();
  loaded = image.LoadPicture_Stream(bytes);
  const Clock::duration fromBytes = Clock::now() - start;
  start = Clock::now();
  EXPECT_EQ(image.LoadPicture_File(file), loaded) << "from the file";
  return std::max(fromBytes, Clock::now() - start);
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr int kTries = 3;

// The control every time here is judged beside, measured in the same run so that a busy
// machine slows both sides alike: an ordinary large picture, the best of a few loads of
// it, as a pause of the machine may fall on any one.
Clock::duration largePictureTime(c32bppDIB& image) {
  const Bytes png = test::PngPicture(2048, 2048, 0, test::GreyPixelData(2048, 2048, 7));
  Clock::duration time = Clock::duration::max();
  for (int tries = 0; tries < kTries; ++tries) {
    bool loaded = false;
    time = std::min(time, timeLoads(image, png, loaded));
    EXPECT_TRUE(loaded) << "an ordinary large picture";
  }
  return time;
}

// A load's memory does not grow with the machine's load, and the process's peak, shared
// with every test before, has no control to stand beside: a fixed bound it is.
constexpr std::size_t kMostMemory = 300u << 20;

TEST(HostilePictures, EachLoadsOrIsRefusedQuicklyInLittleMemory) {
  const std::size_t peakBefore = peakWorkingSet();
  c32bppDIB image;
  const Clock::duration large = largePictureTime(image);
  const bool gdiPlus = image.isGDIplusEnabled();
  for (const Case& c : pictures()) {
    SCOPED_TRACE(c.name);
    const bool loads = c.outcome == Outcome::Loads || (c.outcome == Outcome::LoadsWithGdiPlus && gdiPlus);
    const std::string file = test::WriteScratchFile("hostile.bin", c.bytes);
    for (bool fromFile : {false, true}) {
      Clock::duration took = Clock::duration::max();
      for (int tries = 0; tries < kTries && took > large; ++tries) {
        const auto start = Clock::now();
        const bool loaded = fromFile ? image.LoadPicture_File(file) : image.LoadPicture_Stream(c.bytes);
        took = std::min(took, Clock::now() - start);
        EXPECT_EQ(loaded, loads) << (fromFile ? "from the file" : "from bytes");
        if (loaded) {
          EXPECT_GT(image.Width(), 0);
        }
      }
      EXPECT_LE(took, large) << (fromFile ? "from the file" : "from bytes") << ": no longer than a large picture";
    }
  }
  EXPECT_LT(peakWorkingSet() - peakBefore, kMostMemory);
}

// A progressive grey JPEG of `side` x `side`: a DC scan and `bandScans` AC scans, each
// of all-zero data, a bit a block: every block flat grey.
Bytes progressiveGrey(std::uint16_t side, std::size_t bandScans) {
  const std::size_t blocks = std::size_t{side / 8u} * (side / 8u);
  test::JpegBuilder jpeg;
  jpeg.frame(0xC2, side, side).tables().scan(blocks / 8, 0, 0);
  for (std::size_t i = 0; i < bandScans; ++i) jpeg.scan(bandScans > 100 ? 1 : blocks / 8, 1, 63);
  return jpeg.end().bytes;
}

Bytes pngChunkOf(const char* type, Bytes head, const Bytes& stream) {
  head.insert(head.end(), stream.begin(), stream.end());
  return test::PngChunk(type, head);
}

// A 16 x 16 grey PNG, of grey 7 when its pixel data is not given.
Bytes greyPng(const std::vector<Bytes>& chunks = {}, const Bytes& pixelData = test::GreyPixelData(16, 16, 7)) {
  return test::PngPicture(16, 16, 0, pixelData, chunks);
}

// An icon whose second entry lies outside the file.
Bytes iconWithAnEntryOutside() {
  const Bytes good = test::SampleIcon();
  Bytes icon = {0, 0, 1, 0, 2, 0};
  icon.insert(icon.end(), good.begin() + 6, good.begin() + 22);  // the good entry
  icon.insert(icon.end(), good.begin() + 6, good.begin() + 22);  // and again, moved away
  icon.insert(icon.end(), good.begin() + 22, good.end());
  icon = with32(icon, 6 + 12, 6 + 32);
  return with32(icon, 6 + 16 + 12, 0x7FFF0000);
}

// A hostile file and a plain picture of the same format and declared size.
struct CostCase {
  std::string name;
  Bytes hostile;
  Bytes plain;
  Outcome outcome;  // Loads: as the plain picture does, pixel for pixel
};

std::vector<CostCase> costCases() {
  constexpr std::uint64_t kMegabyte = 1 << 20;
  std::vector<CostCase> cases;
  test::EmfHeader header{{0, 0, 19, 9}, {0, 0, 529, 264}};
  header.handles = 2;
  const Bytes plainEmf = test::EnhancedMetafile(header);
  for (const test::BitmapRecordKind& kind : test::kBitmapRecordKinds) {
    const std::string name = std::string("EMF ") + kind.name;
    const Bytes fine = test::EnhancedMetafile(header, {test::BitmapRecord(kind)});
    const std::size_t fields = kEnhancedHeader + kind.fields;
    cases.push_back({name, fine, plainEmf, Outcome::Either});
    cases.push_back({name + ", header outside", with32(fine, fields, 0x7FFFFFF0), plainEmf, Outcome::Refused});
    cases.push_back({name + ", bits outside", with32(fine, fields + 8, 0x7FFFFFF0), plainEmf, Outcome::Refused});
    cases.push_back({name + ", bits short",
                     test::EnhancedMetafile(header, {test::BitmapRecord(kind, test::BitmapInfo(), 4)}), plainEmf,
                     Outcome::Refused});
  }
  const Bytes plainWmf = test::PlaceableMetafile(0, 0, 20, 10, 96);
  for (const test::WindowsBitmapKind& kind : test::kWindowsBitmapKinds) {
    const std::string name = std::string("WMF ") + kind.name;
    cases.push_back({name, test::PlaceableMetafile(0, 0, 20, 10, 96, {test::WindowsBitmapRecord(kind)}, 1), plainWmf,
                     Outcome::Either});
    cases.push_back(
        {name + ", bits short",
         test::PlaceableMetafile(0, 0, 20, 10, 96, {test::WindowsBitmapRecord(kind, test::BitmapInfo(), 4)}, 1),
         plainWmf, Outcome::Refused});
  }
  cases.push_back({"WMF keyed 0x9A0CCDD7", with32(plainWmf, 0, 0x9A0CCDD7), plainWmf, Outcome::Refused});
  cases.push_back({"icon of an entry outside", iconWithAnEntryOutside(), test::SampleIcon(), Outcome::Refused});
  for (std::uint16_t side : {1024, 2048}) {
    const std::string name = "JPEG " + std::to_string(side) + " square, ";
    const Bytes plain = progressiveGrey(side, 9);
    cases.push_back({name + "32 scans", progressiveGrey(side, 31), plain, Outcome::Loads});
    cases.push_back({name + "100 scans", progressiveGrey(side, 99), plain, Outcome::Refused});
    cases.push_back({name + "5000 scans", progressiveGrey(side, 4999), plain, Outcome::Refused});
  }
  const Bytes textBomb = test::ZlibRun('a', 400 * kMegabyte);
  const Bytes megabyte = test::ZlibRun('a', kMegabyte);
  cases.push_back(
      {"PNG text of a megabyte", greyPng({pngChunkOf("zTXt", {'k', 0, 0}, megabyte)}), greyPng(), Outcome::Loads});
  cases.push_back(
      {"PNG text of 400 MB", greyPng({pngChunkOf("zTXt", {'k', 0, 0}, textBomb)}), greyPng(), Outcome::Refused});
  cases.push_back({"PNG international text of 400 MB", greyPng({pngChunkOf("iTXt", {'k', 0, 1, 0, 0, 0}, textBomb)}),
                   greyPng(), Outcome::Refused});
  cases.push_back(
      {"PNG profile of 400 MB", greyPng({pngChunkOf("iCCP", {'p', 0, 0}, textBomb)}), greyPng(), Outcome::Refused});
  cases.push_back(
      {"PNG 16 x 16 of 400 MB of rows", greyPng({}, test::ZlibRun(7, 400 * kMegabyte)), greyPng(), Outcome::Refused});
  cases.push_back({"PNG 1 x 1 of 400 MB of rows", test::PngPicture(1, 1, 0, test::ZlibRun(7, 400 * kMegabyte)),
                   test::PngPicture(1, 1, 0, test::GreyPixelData(1, 1, 7)), Outcome::Refused});
  return cases;
}

// Each hostile file is refused, or loads, within twice the time of a plain picture of
// its format and declared size, with an ordinary large picture's time on top for the
// small figures one pause doubles, and the process lives.
TEST(HostilePictures, NoneCostsMoreThanTwiceAPlainPictureOfItsSize) {
  const std::size_t peakBefore = peakWorkingSet();
  c32bppDIB image;
  const Clock::duration large = largePictureTime(image);
  std::printf("%-50s %10s %10s\n", "case", "plain ms", "hostile ms");
  for (const CostCase& c : costCases()) {
    SCOPED_TRACE(c.name);
    bool plainLoaded = false;
    Clock::duration plain = timeLoads(image, c.plain, plainLoaded);
    const Bytes plainPixels = plainLoaded ? test::AllPixels(image) : Bytes();
    bool loaded = false;
    Clock::duration hostile = timeLoads(image, c.hostile, loaded);
    for (int tries = 1; tries < kTries && hostile > 2 * plain + large; ++tries) {
      plain = std::min(plain, timeLoads(image, c.plain, plainLoaded));
      hostile = std::min(hostile, timeLoads(image, c.hostile, loaded));
    }
    std::printf("%-50s %10.1f %10.1f%s\n", c.name.c_str(), milliseconds(plain), milliseconds(hostile),
                loaded ? "" : " refused");
    EXPECT_LE(hostile, 2 * plain + large);
    if (c.outcome == Outcome::Refused) {
      EXPECT_FALSE(loaded);
    }
    if (c.outcome == Outcome::Loads) {
      ASSERT_TRUE(plainLoaded);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(test::AllPixels(image), plainPixels);
    }
  }
  EXPECT_LT(peakWorkingSet() - peakBefore, kMostMemory);
}

}  // namespace
}  // namespace imaging
