#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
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
// of the same format, declared size and length, and the process lives. Every figure is
// measured beside its control in the same run, so a busy machine slows both alike.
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
  // Under load Wine now and then refuses a start with ERROR_INTERNAL_ERROR: that one is tried
  // again after a pause, any other failure is the test's.
  DWORD startError = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      startError = 0;
      break;
    }
    startError = GetLastError();
    if (startError != ERROR_INTERNAL_ERROR) break;
    Sleep(200);
  }
  if (startError != 0) {
    ADD_FAILURE() << "the probe did not start: " << startError;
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

enum class Outcome { Refused, Loads, Either };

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

enum class RowSize { Given, Missing };

// A grey `side` x `side` BMP of 8-bit run-length rows, stored bottom-up or top-down.
Bytes runLengthBmp(std::uint32_t side, bool topDown, RowSize size = RowSize::Given) {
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
  putLittle(bmp, size == RowSize::Given ? static_cast<std::uint32_t>(rows.size()) : 0, 4);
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

// The length of the control beside `hostile`: that of the hostile file when it is longer
// by more than a reader's buffer, so the control reads as much.
std::size_t controlLength(const Bytes& plain, const Bytes& hostile) {
  constexpr std::size_t kBuffer = 1 << 16;
  return hostile.size() > plain.size() + kBuffer ? hostile.size() : plain.size();
}

// The plain picture followed by bytes no reader reads, as long as `length`.
Bytes withLength(Bytes plain, std::size_t length) {
  plain.resize(length, 0);
  return plain;
}

// The faster and smaller of two loads of one file: a pause of the machine may fall on
// any single try.
Load best(Load a, const Load& b) {
  a.lived = a.lived && b.lived;
  a.milliseconds = std::min(a.milliseconds, b.milliseconds);
  a.megabytes = std::min(a.megabytes, b.megabytes);
  return a;
}

// A hostile load may cost twice its control, and on top of that what an ordinary large
// picture costs now: room for the small figures that one pause doubles.
struct Allowance {
  double milliseconds = 0;
  double megabytes = 0;
};

Allowance allowed(const Load& control, const Load& large) {
  return {2 * control.milliseconds + large.milliseconds, 2 * control.megabytes + large.megabytes};
}

bool within(const Load& hostile, const Allowance& allowance) {
  return hostile.milliseconds <= allowance.milliseconds && hostile.megabytes <= allowance.megabytes;
}

TEST(IsolatedLoads, HostilePicturesCostNoMoreThanTwiceAPlainOneAndTheProcessLives) {
  constexpr std::size_t kMegabyte = 1 << 20;
  constexpr int kTries = 3;
  const Bytes tiffII = tiffWithValues(false);
  const Bytes tiffMM = tiffWithValues(true);
  const Bytes png256 = test::PngPicture(256, 256, 0, test::GreyPixelData(256, 256, 7));
  const Bytes png2048 = test::PngPicture(2048, 2048, 0, test::GreyPixelData(2048, 2048, 7));
  const Bytes icon256 = iconSharingOnePng(1, static_cast<std::uint32_t>(png256.size()), png256);
  const Bytes icon2048 = iconSharingOnePng(1, static_cast<std::uint32_t>(png2048.size()), png2048);
  const Bytes rle = runLengthBmp(2000, false);
  const Bytes png4 = test::PngPicture(4, 4, 0, test::GreyPixelData(4, 4, 7));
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
  cases.push_back(
      {"PNG of a private chunk of 8 MB", pngWithChunk(png256, "prVt", 8 * kMegabyte), &png256, Outcome::Refused});
  cases.push_back(
      {"PNG 4 x 4 of a private chunk of 20 MB", pngWithChunk(png4, "prVt", 20 * kMegabyte), &png4, Outcome::Refused});
  cases.push_back({"BMP 2000 x 2000 of run lengths top-down", runLengthBmp(2000, true), &rle, Outcome::Refused});
  cases.push_back({"BMP 2000 x 2000 of run lengths without their size", runLengthBmp(2000, false, RowSize::Missing),
                   &rle, Outcome::Refused});
  const std::vector<test::ExtentCase> extents = test::DrawingExtentCases();
  const Bytes& plainMetafile = extents.front().bytes;  // an arc inside the picture
  for (const test::ExtentCase& c : extents)
    if (c.fatal) cases.push_back({c.name, c.bytes, &plainMetafile, Outcome::Refused});
  const std::vector<test::HostileDrawing> drawings = test::HostileDrawings();
  // Those of many records, each within its bound, are taken or stopped as they play.
  for (const test::HostileDrawing& d : drawings)
    cases.push_back({d.name, d.hostile, &d.plain, d.manyRecords ? Outcome::Either : Outcome::Refused});
  // Every kind of ink at its record's bound, many records of it: taken; mask transfers,
  // which take the player longer than their weight says, may be stopped as they play.
  const std::vector<test::HostileDrawing> budgets = test::BudgetDrawings();
  for (const test::HostileDrawing& d : budgets) {
    const bool masked = d.name.find("MASKBLT") != std::string::npos;
    cases.push_back({d.name, d.hostile, &d.plain, masked ? Outcome::Either : Outcome::Loads});
  }
  const Bytes jpeg16 = test::JpegBuilder().frame(0xC0, 16, 16).tables().scan(8).end().bytes;
  cases.push_back(
      {"JPEG 16 x 16 of 20 MB of tables", test::JpegWithRepeatedTables(20 * kMegabyte), &jpeg16, Outcome::Refused});

  // An ordinary large picture, loaded now by each route.
  const std::string largeFile = test::WriteScratchFile("isolated-large.bin", png2048);
  std::map<Route, Load> large;
  for (Route route : {Route::Bytes, Route::File}) {
    large[route] = loadApart(largeFile, route);
    for (int tries = 1; tries < kTries; ++tries) large[route] = best(large[route], loadApart(largeFile, route));
  }
  std::map<std::pair<const Bytes*, std::size_t>, std::map<Route, Load>> controls;  // by plain picture and length
  std::printf("%-60s %9s %9s %7s %7s\n", "case (bytes, file)", "plain ms", "ms", "plain MB", "MB");
  for (Route route : {Route::Bytes, Route::File})
    std::printf("%-60s %9.1f %9s %7.1f\n", "an ordinary large picture", large[route].milliseconds, "",
                large[route].megabytes);
  const bool gdiPlus = c32bppDIB().isGDIplusEnabled();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t length = controlLength(*c.plain, c.hostile);
    const std::string plainFile = test::WriteScratchFile("isolated-plain.bin", withLength(*c.plain, length));
    const std::string file = test::WriteScratchFile("isolated.bin", c.hostile);
    for (Route route : {Route::Bytes, Route::File}) {
      auto& control = controls[{c.plain, length}];
      if (!control.count(route)) control[route] = loadApart(plainFile, route);
      Load& plain = control[route];
      Load hostile = loadApart(file, route);
      for (int tries = 1;
           tries < kTries && plain.lived && hostile.lived && !within(hostile, allowed(plain, large[route])); ++tries) {
        plain = best(plain, loadApart(plainFile, route));
        hostile = best(hostile, loadApart(file, route));
      }
      std::printf("%-60s %9.1f %9.1f %7.1f %7.1f%s\n", c.name.c_str(), plain.milliseconds, hostile.milliseconds,
                  plain.megabytes, hostile.megabytes, hostile.loaded ? "" : " refused");
      ASSERT_TRUE(plain.lived && hostile.lived) << "the process died";
      EXPECT_EQ(hostile.gdiPlus, gdiPlus) << "the probe runs as this test does";
      const Allowance allowance = allowed(plain, large[route]);
      EXPECT_LE(hostile.milliseconds, allowance.milliseconds);
      EXPECT_LE(hostile.megabytes, allowance.megabytes);
      if (c.outcome == Outcome::Refused) {
        EXPECT_FALSE(hostile.loaded);
      }
      if (c.outcome == Outcome::Loads) {
        EXPECT_TRUE(hostile.loaded);
      }
    }
  }
}

struct BatchLoad {
  bool loaded = false;
  double milliseconds = 0;
};

// Loads each of `files` by `route` in a probe of its own, one after another; a picture
// that kills the probe or keeps it past a minute is reported by name and given no
// load, and the probe goes on after it in a new process.
std::vector<std::optional<BatchLoad>> loadInBatches(const std::vector<std::string>& files, Route route,
                                                    const std::vector<std::string>& names) {
  std::vector<std::optional<BatchLoad>> loads;
  const std::string list = test::WriteScratchFile("batch.txt", {});
  const std::string result = list + ".result";
  while (loads.size() < files.size()) {
    const std::size_t first = loads.size();
    {
      std::ofstream out(list);
      for (std::size_t i = first; i < files.size(); ++i)
        out << (route == Route::File ? "file " : "bytes ") << files[i] << '\n';
    }
    DeleteFileA(result.c_str());
    std::string command = quoted(velmora::test::besideTestProgram("picture_load_probe.exe")) + " " + quoted(list) +
                          " batch " + quoted(result);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      ADD_FAILURE() << "the probe did not start: " << GetLastError();
      loads.resize(files.size());
      break;
    }
    const core::ProcessHandles process(info);
    // A minute for each picture at most, judged by the results as they come.
    std::size_t seen = 0;
    for (;;) {
      if (WaitForSingleObject(process.process.get(), 60000) == WAIT_OBJECT_0) break;
      std::ifstream in(result);
      const auto lines = static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
      if (lines == seen) {
        TerminateProcess(process.process.get(), 1);
        WaitForSingleObject(process.process.get(), INFINITE);
        break;
      }
      seen = lines;
    }
    std::ifstream in(result);
    bool gdiPlus = false;
    BatchLoad load{};
    double memory = 0;
    while (loads.size() < files.size() && in >> gdiPlus >> load.loaded >> load.milliseconds >> memory)
      loads.push_back(load);
    // The probe ends early only when a picture kills it or it is stopped.
    if (loads.size() < files.size()) {
      ADD_FAILURE() << names[loads.size()] << (route == Route::File ? ", from the file" : "")
                    << ": the process died or stalled";
      loads.push_back(std::nullopt);
    }
  }
  loads.resize(files.size());
  return loads;
}

// Every drawing row under every mapping, from bytes and from a file: each is taken or
// refused within twice the time of the plain picture of its format and size, and on
// top of that what an ordinary large picture costs, loaded in the same probe; the
// process lives.
TEST(IsolatedLoads, EveryDrawingKindUnderEveryMappingIsTakenOrRefusedAndTheProcessLives) {
  const std::vector<test::MappedDrawing> drawings = test::MappedDrawings();
  const Bytes png2048 = test::PngPicture(2048, 2048, 0, test::GreyPixelData(2048, 2048, 7));
  std::vector<std::string> files, names;
  const auto add = [&](const std::string& name, const Bytes& bytes) {
    files.push_back(test::WriteScratchFile("mapped " + std::to_string(files.size()) + ".bin", bytes));
    names.push_back(name);
  };
  // The controls come first and again every so often, so a slow phase of the machine
  // meets them too.
  constexpr std::size_t kControlsEvery = 64;
  std::vector<std::size_t> drawingAt;
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    if (i % kControlsEvery == 0) {
      add("plain EMF", test::PlainDrawing(true));
      add("plain WMF", test::PlainDrawing(false));
      add("an ordinary large picture", png2048);
    }
    drawingAt.push_back(files.size());
    add(drawings[i].name, drawings[i].bytes);
  }
  for (Route route : {Route::Bytes, Route::File}) {
    const auto loads = loadInBatches(files, route, names);
    double plainEmf = 1e9, plainWmf = 1e9, large = 1e9;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!loads[i]) continue;
      double& control = names[i] == "plain EMF" ? plainEmf : names[i] == "plain WMF" ? plainWmf : large;
      if (names[i] == "plain EMF" || names[i] == "plain WMF" || names[i] == "an ordinary large picture")
        control = std::min(control, loads[i]->milliseconds);
    }
    std::size_t taken = 0;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      const auto& load = loads[drawingAt[i]];
      if (!load) continue;  // reported where it died
      taken += load->loaded;
      const double allowed = 2 * (drawings[i].enhanced ? plainEmf : plainWmf) + large;
      EXPECT_LE(load->milliseconds, allowed) << drawings[i].name << (route == Route::File ? ", from the file" : "");
    }
    std::printf("%zu mapped drawings %s: %zu taken; plain EMF %.1f ms, WMF %.1f ms, large %.1f ms\n", drawings.size(),
                route == Route::File ? "from files" : "from bytes", taken, plainEmf, plainWmf, large);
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
