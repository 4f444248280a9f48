#include "imaging/readers/declared_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "imaging/readers/icon_directory.h"
#include "imaging/readers/metafile_bounds.h"
#include "imaging/readers/tests/declared_size_fixtures.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

constexpr std::int32_t kScreen = 96;

Bytes withField(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

// A GIF of a small screen whose second frame is `width` x `height`, sizes patched in;
// `second` is where that frame begins.
Bytes gifWithSecondFrame(std::uint16_t width, std::uint16_t height, std::size_t* second = nullptr) {
  test::GifBuilder gif("GIF89a", 2, 2, test::Palette(2));
  gif.frame(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).extension(0xFE, {'h', 'i'}).zero();
  const std::size_t at = gif.bytes.size();
  if (second) *second = at;
  gif.frame(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).trailer();
  gif.bytes[at + 5] = static_cast<std::uint8_t>(width);
  gif.bytes[at + 6] = static_cast<std::uint8_t>(width >> 8);
  gif.bytes[at + 7] = static_cast<std::uint8_t>(height);
  gif.bytes[at + 8] = static_cast<std::uint8_t>(height >> 8);
  return gif.bytes;
}

// A 32 x 32 directory entry in front of a bitmap header of the given size.
test::IconImage bitmapEntryWithHeader(std::uint32_t width, std::uint32_t height) {
  test::IconImage entry{32, 32, 32, test::BitmapEntryData(2, 2, 32, {}, Bytes(16, 9), {}, 32)};
  entry.data = withField(withField(entry.data, 4, width), 8, height);
  return entry;
}

// The pixels of a 16 x 16 grey strip.
Bytes grey16() { return Bytes(256, 0x80); }

Bytes cutTo(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes jpegHeader(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
  return test::JpegBuilder().frame(marker, width, height).end().bytes;
}

// A small baseline frame with its scan, then whatever `between` holds, then a frame of
// `width` x `height`.
Bytes jpegWithSecondFrame(const Bytes& between, std::uint16_t width, std::uint16_t height) {
  test::JpegBuilder jpeg;
  jpeg.frame(0xC0, 16, 16).tables().scan(8).raw(between).frame(0xC2, width, height).end();
  return jpeg.bytes;
}

struct Case {
  std::string name;
  Bytes bytes;
  DeclaredSizes expected;
};

void expectVerdicts(const std::vector<Case>& cases, const char* corpus = nullptr) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckDeclaredSizes(c.bytes, kScreen), c.expected);
    if (corpus) test::WriteSeed(corpus, c.name, c.bytes);
  }
}

constexpr DeclaredSizes kReadable = DeclaredSizes::Readable;
constexpr DeclaredSizes kRefused = DeclaredSizes::Refused;

// 8191 x 8192 is within the limit, 8192 x 8192 one pixel beyond it.
TEST(DeclaredSize, EachFormatIsHeldToThePixelLimit) {
  const Bytes rle = test::BuildBmp(1, 1, 8, {0}, {40, 1, {}, 0, 4});
  expectVerdicts({
      {"PNG at the limit", test::PngHead(8191, 8192, 8, 6), kReadable},
      {"PNG beyond", test::PngHead(8192, 8192, 8, 6), kRefused},
      {"PNG of 25200 x 33300", test::PngHead(25200, 33300, 8, 6), kRefused},
      {"PNG width 2^32 - 1", test::PngHead(0xFFFFFFFF, 0xFFFFFFFF, 8, 6), kRefused},
      {"GIF screen at the limit", test::GifBuilder("GIF89a", 8191, 8192, test::Palette(2)).trailer().bytes, kReadable},
      {"GIF screen beyond", test::GifBuilder("GIF89a", 8192, 8192, test::Palette(2)).trailer().bytes, kRefused},
      {"GIF second frame at the limit", gifWithSecondFrame(8191, 8192), kReadable},
      {"GIF second frame beyond", gifWithSecondFrame(8192, 8192), kRefused},
      {"icon PNG entry at the limit", test::BuildIconFile(1, {{0, 0, 32, test::PngHead(8191, 8192, 8, 6)}}), kReadable},
      {"icon PNG entry beyond", test::BuildIconFile(1, {{0, 0, 32, test::PngHead(8192, 8192, 8, 6)}}), kRefused},
      {"BMP at the limit", withField(withField(rle, 18, 8191), 22, 8192), kReadable},
      {"BMP beyond", withField(withField(rle, 18, 8192), 22, 8192), kRefused},
      {"BMP short of its rows", Bytes(rle.begin(), rle.end() - 1), kRefused},
      {"anything else", Bytes(100, 0xFF), kReadable},
  });
  std::vector<Case> platformOnly;
  // Baseline, extended, progressive, lossless, and arithmetic coding.
  for (std::uint8_t marker : {0xC0, 0xC1, 0xC2, 0xC3, 0xC9, 0xCA}) {
    const std::string name = "JPEG SOF" + std::to_string(marker - 0xC0);
    platformOnly.push_back({name + " at the limit", jpegHeader(marker, 8191, 8192), kReadable});
    platformOnly.push_back({name + " beyond", jpegHeader(marker, 8192, 8192), kRefused});
    platformOnly.push_back({name + " of 65535 x 65535", jpegHeader(marker, 65535, 65535), kRefused});
  }
  for (bool bigEndian : {false, true}) {
    const std::string order = bigEndian ? "TIFF MM " : "TIFF II ";
    platformOnly.push_back({order + "at the limit", test::BuildTiff(bigEndian, {{8191, 8192}}), kReadable});
    platformOnly.push_back({order + "beyond", test::BuildTiff(bigEndian, {{8192, 8192}}), kRefused});
    platformOnly.push_back({order + "in short fields", test::BuildTiff(bigEndian, {{8192, 8192, 3}}), kRefused});
    platformOnly.push_back(
        {order + "of 2^32 - 1 squared", test::BuildTiff(bigEndian, {{0xFFFFFFFF, 0xFFFFFFFF}}), kRefused});
    platformOnly.push_back(
        {order + "third image beyond", test::BuildTiff(bigEndian, {{2, 2}, {8191, 8192}, {8192, 8192}}), kRefused});
    platformOnly.push_back(
        {order + "BigTIFF beyond", test::BuildTiff(bigEndian, {{2, 2}, {8192, 8192, 16}}, true), kRefused});
    platformOnly.push_back(
        {order + "BigTIFF at the limit", test::BuildTiff(bigEndian, {{8191, 8192, 16}}, true), kReadable});
  }
  platformOnly.push_back(
      {"placeable metafile at the limit", test::PlaceableMetafile(-4096, -4096, 4095, 4096, 96), kReadable});
  platformOnly.push_back(
      {"placeable metafile beyond", test::PlaceableMetafile(-4096, -4096, 4096, 4096, 96), kRefused});
  // Judged by the picture it makes: 65,535 units at 1440 to the inch are 4369 pixels.
  platformOnly.push_back(
      {"placeable metafile, widest box", test::PlaceableMetafile(-32768, -32768, 32767, 32767, 1440), kReadable});
  platformOnly.push_back({"placeable metafile, widest box at 96 per inch",
                          test::PlaceableMetafile(-32768, -32768, 32767, 32767, 96), kRefused});
  // Judged by its frame at the screen's resolution: 216,720 hundredths of a millimetre are 8191 pixels.
  platformOnly.push_back(
      {"enhanced metafile at the limit", test::EnhancedMetafile({{0, 0, 99, 99}, {0, 0, 216720, 216747}}), kReadable});
  platformOnly.push_back(
      {"enhanced metafile beyond", test::EnhancedMetafile({{0, 0, 99, 99}, {0, 0, 216747, 216747}}), kRefused});
  // A letter page recorded against a 1200 dpi device counts some 10,000 x 13,000 of its pixels.
  platformOnly.push_back(
      {"enhanced metafile of a 1200 dpi device",
       test::EnhancedMetafile({{0, 0, 10203, 13226}, {0, 0, 21599, 27999}, {10205, 13181}, {216, 279}}), kReadable});
  expectVerdicts(platformOnly, "declared_size");
}

TEST(DeclaredSize, MetafilesAreSizedAtTheScreensResolution) {
  struct MetafileCase {
    std::string name;
    Bytes bytes;
    std::int32_t pixelsPerInch;
    bool readable;
  };
  test::EmfHeader fine{{0, 0, 99, 99}, {0, 0, 81910, 81920}};
  test::EmfHeader wideFrame = fine;
  wideFrame.frame[2] += 10;
  test::EmfHeader fineDevice{{0, 0, 99, 99}, {0, 0, 2540, 2540}, {1000, 1000}, {10, 10}};
  test::EmfHeader denseDevice = fineDevice;
  denseDevice.devicePixels = {1000000, 1000000};
  test::EmfHeader noMillimetres = denseDevice;
  noMillimetres.deviceMillimetres = {0, 0};
  const MetafileCase cases[] = {
      // 100 units at one to the inch are 100 inches on the screen.
      {"placeable, 100 units at 1 per inch", test::PlaceableMetafile(0, 0, 100, 100, 1), 96, false},
      {"placeable, 100 units at 2 per inch", test::PlaceableMetafile(0, 0, 100, 100, 2), 96, true},
      {"placeable, no units per inch", test::PlaceableMetafile(0, 0, 100, 100, 0), 96, true},
      {"placeable, reversed box", test::PlaceableMetafile(4096, 4096, -4096, -4096, 96), 96, false},
      // Hundredths of a millimetre: 254 pixels per inch makes ten of them a pixel.
      {"enhanced, frame at the limit", test::EnhancedMetafile(fine), 254, true},
      {"enhanced, frame beyond", test::EnhancedMetafile(wideFrame), 254, false},
      {"enhanced, frame at a higher resolution", test::EnhancedMetafile(fine), 480, false},
      {"enhanced, an inch on a 2540 dpi device", test::EnhancedMetafile(fineDevice), 96, true},
      {"enhanced, an inch on a 2540000 dpi device", test::EnhancedMetafile(denseDevice), 96, true},
      {"enhanced, a device without millimetres", test::EnhancedMetafile(noMillimetres), 96, true},
      {"enhanced header cut before the device", cutTo(test::EnhancedMetafile(denseDevice), 60), 96, true},
  };
  for (const MetafileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MetafileWithinPixelLimit(c.bytes, c.pixelsPerInch), c.readable);
    test::WriteSeed("declared_size", c.name, c.bytes);
  }
}

// Decoders look for markers byte by byte: a frame after scan data, fill bytes or garbage
// is found; one inside another segment, after the end of the image or behind a code
// that is not a frame header is not.
TEST(DeclaredSize, JpegFramesAreFoundWhereDecodersFindThem) {
  const Bytes thumbnail = jpegHeader(0xC0, 8192, 8192);
  Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
  exif.insert(exif.end(), thumbnail.begin(), thumbnail.end());
  test::JpegBuilder afterEnd;
  afterEnd.frame(0xC0, 16, 16).tables().scan(8).end().frame(0xC0, 8192, 8192);
  test::JpegBuilder notFrames;
  notFrames.frame(0xC0, 16, 16);
  for (std::uint8_t code : {0xC4, 0xC8, 0xCC}) notFrames.segment(code, {8, 0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 0x11, 0});
  test::JpegBuilder inApplication;
  inApplication.segment(0xE1, exif).frame(0xC0, 16, 16).end();
  expectVerdicts(
      {
          {"second frame after the scan", jpegWithSecondFrame({}, 8192, 8192), kRefused},
          {"second frame at the limit", jpegWithSecondFrame({}, 8191, 8192), kReadable},
          {"after stuffed bytes and restarts", jpegWithSecondFrame({0xFF, 0x00, 0x12, 0xFF, 0xD0, 0x34}, 8192, 8192),
           kRefused},
          {"after fill bytes", jpegWithSecondFrame({0xFF, 0xFF, 0xFF}, 8192, 8192), kRefused},
          {"after garbage", jpegWithSecondFrame({1, 2, 3, 0xFF, 0x00}, 8192, 8192), kRefused},
          {"inside an application segment", inApplication.bytes, kReadable},
          {"after the end of the image", afterEnd.bytes, kReadable},
          {"tables that are not frames", notFrames.end().bytes, kReadable},
          {"a zero length stops the walk", test::JpegBuilder().raw({0xFF, 0xC4, 0, 0}).frame(0xC0, 8192, 8192).bytes,
           kReadable},
      },
      "declared_size");
}

// Segments other than the scans' share one budget, their markers counted: 18 bytes of
// JFIF header, 13 of the frame and 109 of its tables count beside comments of the rest.
TEST(DeclaredSize, JpegSideDataHasABudget) {
  const auto withComments = [](std::size_t bytes) {
    test::JpegBuilder jpeg;
    jpeg.frame(0xC0, 16, 16).tables();
    for (std::size_t left = bytes - 140; left > 0;) {
      const std::size_t segment = std::min<std::size_t>(left, 60004);
      jpeg.segment(0xFE, Bytes(segment - 4, 'a'));
      left -= segment;
    }
    return jpeg.scan(8).end().bytes;
  };
  constexpr std::size_t kBudget = 1 << 20;
  expectVerdicts({{"JPEG of side data at its budget", withComments(kBudget), kReadable},
                  {"JPEG of side data a byte past it", withComments(kBudget + 1), kRefused},
                  {"JPEG of 1 MB of repeated tables", test::JpegWithRepeatedTables(kBudget), kRefused},
                  {"JPEG of a few repeated tables", test::JpegWithRepeatedTables(1000), kReadable}},
                 "declared_size");
}

// Every directory of the chain counts once; a chain that comes back on itself ends.
TEST(DeclaredSize, TiffChainsEndAtALoop) {
  Bytes loop = test::BuildTiff(false, {{2, 2}});
  const std::size_t next = loop.size() - 4;
  loop = withField(loop, next, 8);
  Bytes loopAfterLarge = test::BuildTiff(true, {{2, 2}, {8192, 8192}});
  loopAfterLarge[loopAfterLarge.size() - 1] = 8;
  Bytes outside = test::BuildTiff(false, {{2, 2}});
  outside = withField(outside, outside.size() - 4, 0x7FFFFFFF);
  expectVerdicts({{"a directory pointing at itself", loop, kReadable},
                  {"a loop after a large image", loopAfterLarge, kRefused},
                  {"a next directory outside the data", outside, kRefused},
                  {"not a TIFF version", withField(test::BuildTiff(false, {{8192, 8192}}), 2, 41), kReadable}},
                 "declared_size");
}

// The platform's decoder reads the directories of a CMYK or JPEG-compressed TIFF and
// then fails on it: such a TIFF is refused, whichever of its images it is.
TEST(DeclaredSize, TiffKindsTheDecoderCannotDrawAreRefused) {
  const auto compressed = [](std::uint64_t compression) {
    return test::TiffImage{16, 16, 4, {{259, 3, {compression}}}, grey16()};
  };
  test::TiffImage cmyk{16, 16, 4, {}, grey16()};
  cmyk.photometric = 5;
  test::TiffImage rgb{16, 16, 4, {}, grey16()};
  rgb.photometric = 2;
  std::vector<Case> cases;
  for (bool bigEndian : {false, true}) {
    const std::string order = bigEndian ? "TIFF MM " : "TIFF II ";
    for (const auto& [name, images, expected] :
         std::vector<std::tuple<std::string, std::vector<test::TiffImage>, DeclaredSizes>>{
             {"uncompressed grey", {compressed(1)}, kReadable},
             {"LZW", {compressed(5)}, kReadable},
             {"PackBits", {compressed(32773)}, kReadable},
             {"RGB", {rgb}, kReadable},
             {"JPEG-compressed", {compressed(7)}, kRefused},
             {"old-style JPEG", {compressed(6)}, kRefused},
             {"CMYK", {cmyk}, kRefused},
             {"CMYK second image", {compressed(1), cmyk}, kRefused},
         })
      cases.push_back({order + name, test::BuildTiff(bigEndian, images), expected});
  }
  expectVerdicts(cases, "declared_size");
}

// Decoders read every directory whole, and every field's values wherever its entry
// points, for as many bytes as its count says: each must lie inside the data.
TEST(DeclaredSize, TiffDirectoriesAndValuesLieInsideTheData) {
  const std::vector<test::TiffField> fields = {
      {270, 2, std::vector<std::uint64_t>(10, 'a')},     // ImageDescription
      {282, 5, {0x0000000100000048}},                    // XResolution
      {283, 5, {0x0000000100000048}},                    // YResolution
      {320, 3, std::vector<std::uint64_t>(3 * 256, 0)},  // ColorMap
  };
  std::vector<Case> cases;
  for (bool bigTiff : {false, true}) {
    for (bool bigEndian : {false, true}) {
      const std::string name = std::string(bigEndian ? "TIFF MM" : "TIFF II") + (bigTiff ? " BigTIFF " : " ");
      const std::uint16_t sizeType = bigTiff ? 16 : 4;
      const Bytes tiff = test::BuildTiff(bigEndian, {{16, 16, sizeType, fields, grey16()}}, bigTiff);
      const Bytes chain = test::BuildTiff(bigEndian, {{2, 2, sizeType}, {2, 2, sizeType}}, bigTiff);
      const std::size_t size = tiff.size();
      const std::size_t offsetBytes = bigTiff ? 8 : 4;
      const auto offset = [&](const Bytes& bytes, std::size_t at, std::uint64_t value) {
        return test::WithTiffOffset(bytes, at, value, bigEndian, bigTiff);
      };
      const auto valueOffset = [&](std::uint16_t tag, std::uint64_t value) {
        return offset(tiff, test::TiffValueAt(tiff, tag, bigEndian, bigTiff), value);
      };
      const std::size_t first = bigTiff ? 8 : 4;
      const std::size_t lastNext = chain.size() - offsetBytes;
      cases.insert(cases.end(),
                   {
                       {name + "with its values", tiff, kReadable},
                       {name + "first directory outside", offset(tiff, first, 0x7FFFFFF0), kRefused},
                       {name + "first directory at the end", offset(tiff, first, size), kRefused},
                       {name + "first directory cut short", offset(tiff, first, size - 8), kRefused},
                       {name + "next directory outside", offset(chain, lastNext, 0x7FFFFFF0), kRefused},
                       {name + "next directory cut short", offset(chain, lastNext, chain.size() - 2), kRefused},
                       {name + "description ending at the end", valueOffset(270, size - 10), kReadable},
                       {name + "description a byte past the end", valueOffset(270, size - 9), kRefused},
                       {name + "description outside", valueOffset(270, 0x7FFFFFF0), kRefused},
                       {name + "colour map ending at the end", valueOffset(320, size - 2 * 3 * 256), kReadable},
                       {name + "colour map outside", valueOffset(320, size), kRefused},
                   });
      // A BigTIFF entry keeps a resolution in itself.
      if (!bigTiff) {
        cases.push_back({name + "X resolution outside", valueOffset(282, 0xFFFFFFFF), kRefused});
        cases.push_back({name + "Y resolution a byte past the end", valueOffset(283, size - 7), kRefused});
      }
    }
  }
  // An Exif directory, and a field of a type no decoder defines.
  const Bytes exif = test::BuildTiff(false, {{16, 16, 4, {{34665, 4, {8}}}}});
  const std::size_t exifAt = test::TiffValueAt(exif, 34665, false);
  Bytes unknownType = test::BuildTiff(false, {{16, 16, 4, {{270, 2, {'a', 0}}}}});
  unknownType[test::TiffValueAt(unknownType, 270, false) - 6] = 99;
  cases.insert(
      cases.end(),
      {
          {"TIFF Exif directory of the first", exif, kReadable},
          {"TIFF Exif directory outside", test::WithTiffOffset(exif, exifAt, 0x7FFFFFF0, false), kRefused},
          {"TIFF Exif directory cut short", test::WithTiffOffset(exif, exifAt, exif.size() - 1, false), kRefused},
          {"TIFF field of type 99", unknownType, kRefused},
      });
  expectVerdicts(cases, "declared_size");
}

// A TIFF of 16 x 16 unless told otherwise, with more fields; the values of a field
// change the file's size only when there are more of them.
Bytes tiffWith(std::vector<test::TiffField> fields, std::uint32_t width = 16, std::uint32_t length = 16) {
  return test::BuildTiff(false, {{width, length, 4, std::move(fields)}});
}

// The count of the entry at `index` of a classic TIFF's first directory.
Bytes withEntryCount(Bytes tiff, std::size_t index, std::uint32_t count) {
  return withField(std::move(tiff), 8 + 2 + index * 12 + 4, count);
}

// Tiles and strips: a tile within the pixel limit, no more tiles or strips than the
// file has bytes, byte counts that add up to no more than the file; each tag once.
TEST(DeclaredSize, TiffTilesStripsAndTagsAreHeldToTheFile) {
  const auto tiles = [](std::uint32_t tileWidth, std::uint32_t tileLength, std::uint32_t width = 16) {
    return tiffWith({{322, 4, {tileWidth}}, {323, 4, {tileLength}}, {324, 4, {8}}, {325, 4, {1}}}, width);
  };
  const std::size_t size = tiles(16, 16).size();
  const auto across = static_cast<std::uint32_t>(16 * size);
  const auto strips = [](std::uint32_t length) {
    return tiffWith({{273, 4, {8}}, {278, 4, {1}}, {279, 4, {1}}}, 1, length);
  };
  const std::size_t stripSize = strips(1).size();
  const auto byteCounts = [](std::vector<std::uint64_t> counts) {
    const std::vector<std::uint64_t> offsets(counts.size(), 8);
    return tiffWith(
        {{273, 4, offsets}, {278, 4, {16 / static_cast<std::uint32_t>(counts.size())}}, {279, 4, std::move(counts)}});
  };
  const std::size_t countSize = byteCounts({1, 1}).size();
  // Entries in the order of their tags: the strip offsets fifth, the byte counts last,
  // and their values the file's last bytes.
  const Bytes twoStrips = tiffWith({{273, 4, {8, 8}}, {278, 4, {8}}, {279, 4, {1, 1}}});
  expectVerdicts(
      {
          {"TIFF tile of 8191 x 8192", tiles(8191, 8192), kReadable},
          {"TIFF tile of 8192 x 8192", tiles(8192, 8192), kRefused},
          {"TIFF tile of 65536 x 65536", tiles(65536, 65536), kRefused},
          {"TIFF as many tiles as bytes", tiles(16, 16, across), kReadable},
          {"TIFF a tile more than bytes", tiles(16, 16, across + 1), kRefused},
          {"TIFF 1 x 1 tiles over 8191 x 16", tiles(1, 1, 8191), kRefused},
          {"TIFF as many strips as bytes", strips(static_cast<std::uint32_t>(stripSize)), kReadable},
          {"TIFF a strip more than bytes", strips(static_cast<std::uint32_t>(stripSize + 1)), kRefused},
          {"TIFF byte counts adding up to the file", byteCounts({countSize - 1, 1}), kReadable},
          {"TIFF byte counts a byte over", byteCounts({countSize, 1}), kRefused},
          {"TIFF byte count of 2^32 - 1", byteCounts({0xFFFFFFFF}), kRefused},
          {"TIFF two strips", twoStrips, kReadable},
          {"TIFF byte counts reaching past the file", withEntryCount(twoStrips, 7, 3), kRefused},
          {"TIFF counting 2^30 strip offsets", withEntryCount(twoStrips, 4, 0x40000000), kRefused},
          {"TIFF ImageWidth 33300, then 16", test::BuildTiff(false, {{33300, 16, 4, {{256, 4, {16}}}}}), kRefused},
          {"TIFF ImageWidth 16 twice", tiffWith({{256, 4, {16}}}), kRefused},
          {"TIFF bits per sample twice", tiffWith({{258, 3, {8}}}), kRefused},
      },
      "declared_size");
}

// A 16 x 16 PNG head, `count` chunks of `type` and the end; the pixel data is one
// empty chunk.
Bytes pngWith(const char* type, std::size_t count) {
  Bytes png = test::PngHead(16, 16, 8, 6);
  for (const char* last : {"IDAT", "IEND"}) {
    const Bytes chunk = test::PngChunk(last, {});
    png.insert(png.end(), chunk.begin(), chunk.end());
  }
  return test::WithChunksAfterHeader(png, std::vector<Bytes>(count, test::PngChunk(type, {'k', 0, 'v'})));
}

// Besides the header and the end, 254 other chunks are the most, 128 frames, and 256
// pixel data chunks and one more for each kilobyte of the file.
TEST(DeclaredSize, PngChunkAndFrameFloodsAreRefused) {
  const Bytes png = pngWith("IDAT", 0);
  expectVerdicts(
      {
          {"PNG of 254 text chunks", pngWith("tEXt", 254), kReadable},
          {"PNG of 255 text chunks", pngWith("tEXt", 255), kRefused},
          {"PNG of 40000 text chunks", pngWith("tEXt", 40000), kRefused},
          {"PNG of 255 unknown chunks", pngWith("abCd", 255), kRefused},
          // 3927 bytes: 256 + 3 data chunks.
          {"PNG of 259 data chunks in 3927 bytes", pngWith("IDAT", 258), kReadable},
          {"PNG of 260 data chunks in 3942 bytes", pngWith("IDAT", 259), kRefused},
          {"PNG of 100000 empty data chunks", pngWith("IDAT", 100000), kRefused},
          {"APNG of 128 frames", test::AnimatedPng(png, 128), kReadable},
          {"APNG of 129 frames", test::AnimatedPng(png, 129), kRefused},
          {"APNG of 5000 frames", test::AnimatedPng(png, 5000), kRefused},
          {"APNG declaring 129 frames", test::AnimatedPng(png, 2, 129), kRefused},
          {"APNG declaring 2^32 - 1 frames", test::AnimatedPng(png, 2, 0xFFFFFFFF), kRefused},
          {"icon of a PNG entry of 255 text chunks", test::BuildIconFile(1, {{16, 16, 32, pngWith("tEXt", 255)}}),
           kRefused},
      },
      "declared_size");
}

// Nothing is read past the end: a large size counts once it is inside the data.
TEST(DeclaredSize, CutFilesAreJudgedByWhatTheyHold) {
  std::size_t second = 0;
  const Bytes gif = gifWithSecondFrame(8192, 8192, &second);
  const Bytes jpeg = jpegWithSecondFrame({}, 8192, 8192);
  struct CutCase {
    const char* name;
    Bytes whole;
    std::size_t refusedFrom;
  };
  const CutCase cases[] = {
      {"GIF", gif, second + 9},
      // The frame's sizes end before its one component's 4 bytes and the EOI.
      {"JPEG", jpeg, jpeg.size() - 4 - 2},
      // From a whole header on, its first directory lies partly outside the data.
      {"TIFF", test::BuildTiff(false, {{8192, 8192}}), 8},
  };
  for (const CutCase& c : cases) {
    for (std::size_t size = 0; size <= c.whole.size(); ++size) {
      EXPECT_EQ(CheckDeclaredSizes(cutTo(c.whole, size), kScreen) == kReadable, size < c.refusedFrom)
          << c.name << " cut to " << size;
    }
  }
}

// An entry is judged by its own header, with no allowance for a header height that
// counts the mask, and by how far that header outgrows its directory entry; an icon
// keeps the entries that pass for its own reader.
TEST(DeclaredSize, IconsAreJudgedEntryByEntry) {
  const test::IconImage fine = bitmapEntryWithHeader(32, 64);
  const test::IconImage tooLarge{0, 0, 32, test::PngHead(25200, 33300, 8, 6)};
  expectVerdicts({
      {"header of 32 x 64", test::BuildIconFile(1, {fine}), kReadable},
      {"header four times the directory", test::BuildIconFile(1, {bitmapEntryWithHeader(128, 256)}), kReadable},
      {"header wider than four times", test::BuildIconFile(1, {bitmapEntryWithHeader(129, 64)}), kRefused},
      {"header higher than four times", test::BuildIconFile(1, {bitmapEntryWithHeader(32, 257)}), kRefused},
      {"header of 67000000 x 3", test::BuildIconFile(1, {bitmapEntryWithHeader(67000000, 3)}), kRefused},
      {"header of negative height", test::BuildIconFile(1, {bitmapEntryWithHeader(32, 0u - 64)}), kReadable},
      {"header of negative, huge height", test::BuildIconFile(1, {bitmapEntryWithHeader(32, 0u - 67000000)}), kRefused},
      {"one entry too large before a fine one", test::BuildIconFile(1, {tooLarge, fine}),
       DeclaredSizes::OwnIconReaderOnly},
      {"a fine entry before one too large", test::BuildIconFile(2, {fine, tooLarge}), DeclaredSizes::OwnIconReaderOnly},
      {"every entry too large", test::BuildIconFile(1, {tooLarge, bitmapEntryWithHeader(33300, 25200)}), kRefused},
  });
}

// A progressive 16 x 16 frame after each of `scansPerFrame`'s counts of band scans.
Bytes progressiveJpeg(const std::vector<std::size_t>& scansPerFrame) {
  test::JpegBuilder jpeg;
  for (std::size_t scans : scansPerFrame) {
    jpeg.frame(0xC2, 16, 16).tables().scan(1, 0, 0);
    for (std::size_t i = 1; i < scans; ++i) jpeg.scan(1, 1, 63);
  }
  return jpeg.end().bytes;
}

// Decoders pass over a frame once for each of its scans; real encoders write about ten.
TEST(DeclaredSize, JpegFramesAreHeldToAHundredScans) {
  expectVerdicts(
      {
          {"JPEG of 10 scans", progressiveJpeg({10}), kReadable},
          {"JPEG of 32 scans", progressiveJpeg({32}), kReadable},
          {"JPEG of 33 scans", progressiveJpeg({33}), kRefused},
          {"JPEG of 5000 scans", progressiveJpeg({5000}), kRefused},
          {"JPEG of two frames of 32 scans", progressiveJpeg({32, 32}), kReadable},
          {"JPEG of 32 scans, then a frame of 33", progressiveJpeg({32, 33}), kRefused},
      },
      "declared_size");
}

Bytes pngChunk(const char* type, const Bytes& head, const Bytes& stream) {
  Bytes data(head.size() + stream.size());
  std::copy(head.begin(), head.end(), data.begin());
  std::copy(stream.begin(), stream.end(), data.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return test::PngChunk(type, data);
}

// Compressed text and profile: a keyword, the method; the international kind a flag,
// language and translated keyword besides.
Bytes compressedText(const Bytes& stream) { return pngChunk("zTXt", {'k', 0, 0}, stream); }
Bytes internationalText(const Bytes& stream) { return pngChunk("iTXt", {'k', 0, 1, 0, 0, 0}, stream); }
Bytes profile(const Bytes& stream) { return pngChunk("iCCP", {'p', 0, 0}, stream); }

// A 16 x 16 grey picture of `stream` split between two pixel data chunks.
Bytes inTwoDataChunks(const Bytes& stream) {
  const auto middle = stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2);
  Bytes png = test::PngPicture(16, 16, 0, Bytes(stream.begin(), middle));
  const Bytes second = test::PngChunk("IDAT", Bytes(middle, stream.end()));
  png.insert(png.end() - 12, second.begin(), second.end());  // before the end chunk
  return png;
}

// A 16 x 16 grey picture whose pixel data inflates to `bytes`; its rows need 272.
Bytes greyPng(std::uint64_t bytes, const std::vector<Bytes>& chunks = {}, std::uint8_t interlace = 0) {
  return test::PngPicture(16, 16, 0, test::ZlibRun(0, bytes), chunks, interlace);
}

// Compressed text and profiles inflate to a megabyte together at most; pixel data to
// what the rows need, and 64 KB more.
TEST(DeclaredSize, PngCompressedChunksAreHeldToWhatTheyNeed) {
  constexpr std::uint64_t kMegabyte = 1 << 20;
  constexpr std::uint64_t kSpare = 1 << 16;
  const Bytes half = test::ZlibRun('a', kMegabyte / 2);
  const Bytes halfAndOne = test::ZlibRun('a', kMegabyte / 2 + 1);
  expectVerdicts(
      {
          {"PNG rows of 272 bytes", test::PngPicture(16, 16, 0, test::GreyPixelData(16, 16, 7)), kReadable},
          {"PNG rows and 64 KB", greyPng(272 + kSpare), kReadable},
          {"PNG rows, 64 KB and a byte", greyPng(272 + kSpare + 1), kRefused},
          {"PNG 1 x 1 of 400 MB of rows", test::PngPicture(1, 1, 0, test::ZlibRun(0, 400 * kMegabyte)), kRefused},
          // Seven passes of 6, 6, 10, 20, 36, 72 and 136 bytes.
          {"PNG interlaced, rows and 64 KB", greyPng(286 + kSpare, {}, 1), kReadable},
          {"PNG interlaced, a byte more", greyPng(286 + kSpare + 1, {}, 1), kRefused},
          {"PNG RGBA rows and 64 KB", test::PngPicture(16, 16, 6, test::ZlibRun(0, 1040 + kSpare)), kReadable},
          {"PNG RGBA a byte more", test::PngPicture(16, 16, 6, test::ZlibRun(0, 1040 + kSpare + 1)), kRefused},
          {"PNG rows in two data chunks, 64 KB and a byte", inTwoDataChunks(test::ZlibRun(0, 272 + kSpare + 1)),
           kRefused},
          {"PNG text of a megabyte", greyPng(272, {compressedText(test::ZlibRun('a', kMegabyte))}), kReadable},
          {"PNG text of a megabyte and a byte", greyPng(272, {compressedText(test::ZlibRun('a', kMegabyte + 1))}),
           kRefused},
          {"PNG text of 400 MB", greyPng(272, {compressedText(test::ZlibRun('a', 400 * kMegabyte))}), kRefused},
          {"PNG two texts of half a megabyte", greyPng(272, {compressedText(half), internationalText(half)}),
           kReadable},
          {"PNG two texts, a byte more", greyPng(272, {compressedText(half), internationalText(halfAndOne)}), kRefused},
          {"PNG international text of a megabyte and a byte",
           greyPng(272, {internationalText(test::ZlibRun('a', kMegabyte + 1))}), kRefused},
          {"PNG profile of a megabyte", greyPng(272, {profile(test::ZlibRun(0, kMegabyte))}), kReadable},
          {"PNG profile of a megabyte and a byte", greyPng(272, {profile(test::ZlibRun(0, kMegabyte + 1))}), kRefused},
          {"PNG text and profile, a byte more", greyPng(272, {compressedText(half), profile(halfAndOne)}), kRefused},
          {"icon of a PNG entry of 400 MB of rows",
           test::BuildIconFile(1, {{16, 16, 32, test::PngPicture(1, 1, 0, test::ZlibRun(0, 400 * kMegabyte))}}),
           kRefused},
      },
      "declared_size");
}

// A chunk of `type` whose data, keyword and all, takes `bytes`.
Bytes rawChunk(const char* type, std::size_t bytes, const Bytes& head = {'k', 0}) {
  Bytes data = head;
  data.resize(bytes, 'a');
  return test::PngChunk(type, data);
}

// Text, Exif data and every other chunk but the pixels count with the compressed chunks,
// byte for byte.
TEST(DeclaredSize, PngMetadataIsHeldToAMegabyteTogether) {
  constexpr std::size_t kMegabyte = 1 << 20;
  const Bytes plainInternational = {'k', 0, 0, 0, 0, 0};
  expectVerdicts({
      {"PNG plain text of a megabyte", greyPng(272, {rawChunk("tEXt", kMegabyte)}), kReadable},
      {"PNG plain text of a megabyte and a byte", greyPng(272, {rawChunk("tEXt", kMegabyte + 1)}), kRefused},
      {"PNG Exif data of a megabyte", greyPng(272, {rawChunk("eXIf", kMegabyte, {'M', 'M', 0, 42})}), kReadable},
      {"PNG Exif data of 20 MB", greyPng(272, {rawChunk("eXIf", 20 * kMegabyte, {'M', 'M', 0, 42})}), kRefused},
      {"PNG uncompressed international text of a megabyte and a byte",
       greyPng(272, {rawChunk("iTXt", kMegabyte + 1, plainInternational)}), kRefused},
      {"PNG plain text and Exif data, a byte more",
       greyPng(272, {rawChunk("tEXt", kMegabyte / 2), rawChunk("eXIf", kMegabyte / 2 + 1)}), kRefused},
      {"PNG compressed and plain text, a byte more",
       greyPng(272, {compressedText(test::ZlibRun('a', kMegabyte / 2)), rawChunk("tEXt", kMegabyte / 2 + 1)}),
       kRefused},
      {"PNG private chunk of a megabyte", greyPng(272, {rawChunk("prVt", kMegabyte)}), kReadable},
      {"PNG private chunk of a megabyte and a byte", greyPng(272, {rawChunk("prVt", kMegabyte + 1)}), kRefused},
      {"PNG gamma and a private chunk, a byte more",
       greyPng(272, {test::PngChunk("gAMA", {0, 0, 0xB1, 0x8F}), rawChunk("prVt", kMegabyte - 3)}), kRefused},
      {"PNG compressed text and a private chunk, a byte more",
       greyPng(272, {compressedText(test::ZlibRun('a', kMegabyte / 2)), rawChunk("prVt", kMegabyte / 2 + 1)}),
       kRefused},
  });
  // Small ones, for the fuzzer to grow.
  expectVerdicts(
      {
          {"PNG plain text and Exif data",
           greyPng(272, {rawChunk("tEXt", 16), rawChunk("eXIf", 16, {'I', 'I', 42, 0})}), kReadable},
          {"PNG uncompressed international text", greyPng(272, {rawChunk("iTXt", 16, plainInternational)}), kReadable},
      },
      "declared_size");
}

// An icon directory damaged anywhere goes to no decoder.
TEST(DeclaredSize, DamagedIconDirectoriesAreRefused) {
  const test::IconImage fine = bitmapEntryWithHeader(32, 64);
  test::IconImage outside = fine;
  outside.offsetShift = 100000;
  expectVerdicts({
      {"a fine entry, then one outside the file", test::BuildIconFile(1, {fine, outside}), kRefused},
      {"one outside the file, then a fine entry", test::BuildIconFile(2, {outside, fine}), kRefused},
      {"a directory of more entries than the file holds", withField(test::BuildIconFile(1, {fine}), 2, 0x00400001),
       kRefused},
  });
}
}  // namespace
}  // namespace imaging
