#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/services/handles.h"
#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/readers/tests/declared_size_fixtures.h"
#include "imaging/readers/tests/drawing_cost_cases.h"
#include "imaging/readers/tests/drawing_extent_cases.h"
#include "tests/support/helper_programs.h"

// Hostile pictures that killed the loading process in the platform's decoders, or cost
// it far more than a plain picture, each loaded in a process of its own, from bytes and
// from a file: refused, or loaded within twice the time and memory of a plain picture
// of the same format and declared size, and the process lives.
namespace imaging {
namespace {

using test::Bytes;

struct Load {
  bool lived = false;
  bool gdiPlus = false;
  bool loaded = false;
  double milliseconds = 0;
  double megabytes = 0;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

enum class Route { Bytes, File, GdiPlusAlone };

// Runs the probe on `file`; a process that has not ended after two minutes is ended.
Load loadApart(const std::string& file, Route route) {
  const std::string result = file + ".result";
  DeleteFileA(result.c_str());
  std::string command = quoted(velmora::test::besideTestProgram("picture_load_probe.exe")) + " " + quoted(file) +
                        (route == Route::File    ? " file "
                         : route == Route::Bytes ? " bytes "
                                                 : " gdiplus ") +
                        quoted(result);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  Load load;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    ADD_FAILURE() << "the probe did not start: " << GetLastError();
    return load;
  }
  const core::ProcessHandles process(info);
  if (WaitForSingleObject(process.process.get(), 120000) != WAIT_OBJECT_0) {
    TerminateProcess(process.process.get(), 1);
    ADD_FAILURE() << "the load took more than two minutes";
    return load;
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(process.process.get(), &exitCode);
  double bytes = 0;
  std::ifstream in(result);
  load.lived = exitCode == 0 && static_cast<bool>(in >> load.gdiPlus >> load.loaded >> load.milliseconds >> bytes);
  load.megabytes = bytes / (1 << 20);
  return load;
}

enum class Outcome { Refused, Either };

struct Case {
  std::string name;
  Bytes hostile;
  const Bytes* plain;
  Outcome outcome;
};

// A 16 x 16 grey TIFF of one strip, with a description, resolutions and a colour map
// whose values follow the directory.
Bytes tiffWithValues(bool bigEndian) {
  const std::vector<test::TiffField> fields = {
      {270, 2, std::vector<std::uint64_t>(10, 'a')},
      {282, 5, {0x0000000100000048}},
      {283, 5, {0x0000000100000048}},
      {320, 3, std::vector<std::uint64_t>(3 * 256, 0)},
  };
  return test::BuildTiff(bigEndian, {{16, 16, 4, fields, Bytes(256, 0x80)}});
}

void addTiffCases(std::vector<Case>& cases, const Bytes& plain, bool bigEndian) {
  const std::string order = bigEndian ? "TIFF MM, " : "TIFF II, ";
  const auto offset = [&](std::size_t at, std::uint64_t value) {
    return test::WithTiffOffset(plain, at, value, bigEndian);
  };
  const auto valueOffset = [&](std::uint16_t tag, std::uint64_t value) {
    return offset(test::TiffValueAt(plain, tag, bigEndian), value);
  };
  // The colour map's entry is the last: the next directory's offset follows its value.
  const Bytes chained = offset(test::TiffValueAt(plain, 320, bigEndian) + 4, 0x7FFFFFF0);
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
           {"first directory outside", offset(4, 0x7FFFFFF0)},
           {"first directory a byte from the end", offset(4, plain.size() - 1)},
           {"next directory outside", chained},
           {"description outside", valueOffset(270, 0x7FFFFFF0)},
           {"description a byte past the end", valueOffset(270, plain.size() - 9)},
           {"X resolution outside", valueOffset(282, 0x40000000)},
           {"Y resolution outside", valueOffset(283, 0xFFFFFFF8)},
           {"colour map outside", valueOffset(320, 0x10000000)},
       })
    cases.push_back({order + name, bytes, &plain, Outcome::Refused});
}

// An icon of `entries` directory entries of `entryBytes` each, all pointing at `png`.
Bytes iconSharingOnePng(std::size_t entries, std::uint32_t entryBytes, const Bytes& png) {
  Bytes icon = {0, 0, 1, 0, static_cast<std::uint8_t>(entries), static_cast<std::uint8_t>(entries >> 8)};
  const auto offset = static_cast<std::uint32_t>(6 + 16 * entries);
  const Bytes sizesAndPlanes = {0, 0, 0, 0, 1, 0, 32, 0};  // 256 x 256, one plane, 32 bits
  for (std::size_t i = 0; i < entries; ++i) {
    icon.insert(icon.end(), sizesAndPlanes.begin(), sizesAndPlanes.end());
    for (std::uint32_t value : {entryBytes, offset})
      for (int b = 0; b < 4; ++b) icon.push_back(static_cast<std::uint8_t>(value >> (8 * b)));
  }
  icon.insert(icon.end(), png.begin(), png.end());
  return icon;
}

void putLittle(Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A grey `side` x `side` BMP of 8-bit run-length rows, stored bottom-up or top-down.
Bytes runLengthBmp(std::uint32_t side, bool topDown) {
  Bytes rows;
  for (std::uint32_t y = 0; y < side; ++y) {
    for (std::uint32_t left = side; left > 0;) {
      const std::uint32_t run = std::min<std::uint32_t>(left, 255);
      rows.insert(rows.end(), {static_cast<std::uint8_t>(run), 1});
      left -= run;
    }
    rows.insert(rows.end(), {0, 0});  // end of the row
  }
  rows.insert(rows.end(), {0, 1});  // end of the bitmap
  constexpr std::uint32_t kBits = 14 + 40 + 256 * 4;
  Bytes bmp = {'B', 'M'};
  putLittle(bmp, static_cast<std::uint32_t>(kBits + rows.size()), 4);
  putLittle(bmp, 0, 4);
  putLittle(bmp, kBits, 4);
  putLittle(bmp, 40, 4);
  putLittle(bmp, side, 4);
  putLittle(bmp, topDown ? 0u - side : side, 4);
  putLittle(bmp, 1, 2);
  putLittle(bmp, 8, 2);
  putLittle(bmp, 1, 4);  // run lengths of 8 bits
  putLittle(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  for (int i = 0; i < 4; ++i) putLittle(bmp, 0, 4);
  for (std::uint32_t i = 0; i < 256; ++i) putLittle(bmp, i * 0x010101, 4);
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  return bmp;
}

Bytes pngWithChunk(const Bytes& plain, const char* type, std::size_t bytes) {
  Bytes data(bytes, 'a');
  data[1] = 0;  // a keyword of one letter
  return test::WithChunksAfterHeader(plain, {test::PngChunk(type, data)});
}

TEST(IsolatedLoads, HostilePicturesCostNoMoreThanTwiceAPlainOneAndTheProcessLives) {
  constexpr double kFloorMilliseconds = 1000;
  constexpr double kFloorMegabytes = 100;
  constexpr std::size_t kMegabyte = 1 << 20;
  const Bytes tiffII = tiffWithValues(false);
  const Bytes tiffMM = tiffWithValues(true);
  const Bytes png256 = test::PngPicture(256, 256, 0, test::GreyPixelData(256, 256, 7));
  const Bytes png2048 = test::PngPicture(2048, 2048, 0, test::GreyPixelData(2048, 2048, 7));
  const Bytes icon256 = iconSharingOnePng(1, static_cast<std::uint32_t>(png256.size()), png256);
  const Bytes icon2048 = iconSharingOnePng(1, static_cast<std::uint32_t>(png2048.size()), png2048);
  const Bytes rle = runLengthBmp(2000, false);
  std::vector<Case> cases;
  addTiffCases(cases, tiffII, false);
  addTiffCases(cases, tiffMM, true);
  cases.push_back({"TIFF II, description ending at the end",
                   test::WithTiffOffset(tiffII, test::TiffValueAt(tiffII, 270, false), tiffII.size() - 10, false),
                   &tiffII, Outcome::Either});
  cases.push_back({"icon of 65535 entries of 0 bytes on a 256 x 256 PNG", iconSharingOnePng(65535, 0, png256), &icon256,
                   Outcome::Refused});
  cases.push_back({"icon of 65535 entries of 0 bytes on a 2048 x 2048 PNG", iconSharingOnePng(65535, 0, png2048),
                   &icon2048, Outcome::Refused});
  cases.push_back({"icon of 65535 entries of a byte on a 2048 x 2048 PNG", iconSharingOnePng(65535, 1, png2048),
                   &icon2048, Outcome::Either});
  cases.push_back(
      {"PNG of 20 MB of Exif data", pngWithChunk(png256, "eXIf", 20 * kMegabyte), &png256, Outcome::Refused});
  cases.push_back({"PNG of 20 MB of text", pngWithChunk(png256, "tEXt", 20 * kMegabyte), &png256, Outcome::Refused});
  cases.push_back({"BMP 2000 x 2000 of run lengths top-down", runLengthBmp(2000, true), &rle, Outcome::Refused});
  const std::vector<test::ExtentCase> extents = test::DrawingExtentCases();
  const Bytes& plainMetafile = extents.front().bytes;  // an arc inside the picture
  for (const test::ExtentCase& c : extents)
    if (c.fatal) cases.push_back({c.name, c.bytes, &plainMetafile, Outcome::Refused});
  const std::vector<test::HostileDrawing> drawings = test::HostileDrawings();
  for (const test::HostileDrawing& d : drawings) cases.push_back({d.name, d.hostile, &d.plain, Outcome::Refused});

  std::map<const Bytes*, std::pair<Load, Load>> plainLoads;  // from bytes, from the file
  std::printf("%-60s %9s %9s %7s %7s\n", "case (bytes, file)", "plain ms", "ms", "plain MB", "MB");
  const bool gdiPlus = c32bppDIB().isGDIplusEnabled();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!plainLoads.count(c.plain)) {
      const std::string file = test::WriteScratchFile("isolated-plain.bin", *c.plain);
      plainLoads[c.plain] = {loadApart(file, Route::Bytes), loadApart(file, Route::File)};
    }
    const std::string file = test::WriteScratchFile("isolated.bin", c.hostile);
    const auto& [plainBytes, plainFile] = plainLoads[c.plain];
    for (const auto& [plain, hostile] :
         {std::pair{plainBytes, loadApart(file, Route::Bytes)}, std::pair{plainFile, loadApart(file, Route::File)}}) {
      std::printf("%-60s %9.1f %9.1f %7.1f %7.1f%s\n", c.name.c_str(), plain.milliseconds, hostile.milliseconds,
                  plain.megabytes, hostile.megabytes, hostile.loaded ? "" : " refused");
      ASSERT_TRUE(plain.lived && hostile.lived) << "the process died";
      EXPECT_EQ(hostile.gdiPlus, gdiPlus) << "the probe runs as this test does";
      EXPECT_LE(hostile.milliseconds, std::max(2 * plain.milliseconds, kFloorMilliseconds));
      EXPECT_LE(hostile.megabytes, std::max(2 * plain.megabytes, kFloorMegabytes));
      if (c.outcome == Outcome::Refused) {
        EXPECT_FALSE(hostile.loaded);
      }
    }
  }
}

// GDI+ given TIFF bytes whose offsets point past their end, with no check in between,
// reads only what the stream holds: it fails, and the process lives.
TEST(IsolatedLoads, GdiPlusReadsNoFurtherThanTheBytesItIsGiven) {
  for (bool bigEndian : {false, true}) {
    const Bytes tiff = tiffWithValues(bigEndian);
    std::vector<Case> cases;
    addTiffCases(cases, tiff, bigEndian);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Load load = loadApart(test::WriteScratchFile("gdiplus-alone.tif", c.hostile), Route::GdiPlusAlone);
      EXPECT_TRUE(load.lived) << "the process died";
    }
    const Load plain = loadApart(test::WriteScratchFile("gdiplus-alone.tif", tiff), Route::GdiPlusAlone);
    EXPECT_EQ(plain.loaded, plain.gdiPlus) << "a plain TIFF loads wherever GDI+ is";
  }
}

}  // namespace
}  // namespace imaging
