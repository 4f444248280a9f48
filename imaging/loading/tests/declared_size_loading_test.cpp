#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/handles.h"
#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/platform/tests/recording_gdiplus.h"
#include "imaging/readers/tests/declared_size_fixtures.h"

// The sizes JPEG, TIFF, icon and metafile sources declare, checked on the way every
// picture is loaded, from bytes and from files.
namespace imaging {
namespace {

using test::Bytes;

Bytes padded(Bytes bytes, std::size_t size) {
  bytes.resize(std::max(bytes.size(), size), 0);
  return bytes;
}

// A frame header and nothing to decode: a decoder that gets it fails at once.
Bytes jpegHeader(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
  return test::JpegBuilder().frame(marker, width, height).end().bytes;
}

// A complete grey JPEG whose frame declares `width` x `height`: every decoder that gets
// it draws the whole size, the data it lacks as grey.
Bytes completeJpeg(std::uint16_t width, std::uint16_t height, std::size_t size) {
  test::JpegBuilder jpeg;
  jpeg.frame(0xC0, width, height).tables();
  const std::size_t scanHeader = 10;
  const std::size_t end = 2;
  return jpeg.scan(size - jpeg.bytes.size() - scanHeader - end).end().bytes;
}

// Two frame headers one after the other, the second of the given size.
Bytes smallFrameThen(std::uint8_t marker, std::uint16_t width, std::uint16_t height) {
  return padded(test::JpegBuilder().frame(0xC0, 16, 16).frame(marker, width, height).end().bytes, 60);
}

Bytes iconOfPng(std::uint32_t width, std::uint32_t height) {
  return test::BuildIconFile(1, {{0, 0, 32, padded(test::PngHead(width, height, 8, 6), 60)}});
}

struct Source {
  std::string name;
  Bytes bytes;
};

// Loads from bytes and from a file; false unless both made an image.
bool loadBoth(const Source& source, c32bppDIB& image, std::int32_t iconSize = 0) {
  const bool fromBytes = image.LoadPicture_Stream(source.bytes, iconSize, iconSize);
  const bool fromFile =
      image.LoadPicture_File(test::WriteScratchFile("declared.bin", source.bytes), iconSize, iconSize);
  EXPECT_EQ(fromBytes, fromFile);
  return fromBytes && fromFile;
}

// None of these sources holds anything a decoder can draw, so each load fails; GDI+,
// last in line, is recorded and reads nothing. A source within the limit reaches it,
// one over the limit reaches no decoder at all.
TEST(DeclaredSizeLoading, AtTheLimitOneOverAndAbsurd) {
  struct Case {
    Source source;
    bool reachesDecoders;
  };
  std::vector<Case> cases;
  for (std::uint8_t marker : {0xC0, 0xC1, 0xC2, 0xC3, 0xC9}) {
    const std::string name = "JPEG SOF" + std::to_string(marker - 0xC0);
    cases.push_back({{name + " at the limit", padded(jpegHeader(marker, 8191, 8192), 60)}, true});
    cases.push_back({{name + " one over", padded(jpegHeader(marker, 8192, 8192), 60)}, false});
    cases.push_back({{name + " of 65535 x 65535", padded(jpegHeader(marker, 65535, 65535), 60)}, false});
  }
  cases.push_back({{"JPEG, progressive second frame at the limit", smallFrameThen(0xC2, 8191, 8192)}, true});
  cases.push_back({{"JPEG, progressive second frame one over", smallFrameThen(0xC2, 8192, 8192)}, false});
  for (bool bigEndian : {false, true}) {
    const std::string order = bigEndian ? "TIFF MM" : "TIFF II";
    cases.push_back({{order + " at the limit", padded(test::BuildTiff(bigEndian, {{8191, 8192}}), 60)}, true});
    cases.push_back({{order + " one over", padded(test::BuildTiff(bigEndian, {{8192, 8192}}), 60)}, false});
    cases.push_back({{order + " of 33300 x 25200", padded(test::BuildTiff(bigEndian, {{33300, 25200}}), 60)}, false});
    cases.push_back(
        {{order + ", second image at the limit", test::BuildTiff(bigEndian, {{2, 2}, {8191, 8192}})}, true});
    cases.push_back({{order + ", second image one over", test::BuildTiff(bigEndian, {{2, 2}, {8192, 8192}})}, false});
  }
  cases.push_back({{"icon, PNG entry at the limit", iconOfPng(8191, 8192)}, true});
  cases.push_back({{"icon, PNG entry one over", iconOfPng(8192, 8192)}, false});
  cases.push_back({{"icon, PNG entry of 33300 x 25200", iconOfPng(33300, 25200)}, false});

  test::RecordingGdiPlus record;
  test::RecordingGdiPlus::forwardLoads = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source.name);
    ASSERT_GE(c.source.bytes.size(), 57u);
    test::RecordingGdiPlus::loads = 0;
    c32bppDIB image;
    EXPECT_FALSE(loadBoth(c.source, image));
    EXPECT_FALSE(image.Handle());
    if (image.isGDIplusEnabled()) {
      EXPECT_EQ(test::RecordingGdiPlus::loads > 0, c.reachesDecoders);
    }
  }
}

// 633 bytes declaring 33300 x 25200 pixels: the platform's decoder would draw it in
// full, gigabytes of pixels, and take the program down with it.
TEST(DeclaredSizeLoading, A633ByteJpegOfAHugeFrameIsRefusedAtOnce) {
  const Source jpeg{"633-byte JPEG", completeJpeg(33300, 25200, 633)};
  ASSERT_EQ(jpeg.bytes.size(), 633u);
  c32bppDIB image;
  EXPECT_FALSE(loadBoth(jpeg, image));
  EXPECT_FALSE(image.Handle());
  // The same frame at a drawable size loads: the file is a picture, refused for its size.
  const Source small{"633-byte JPEG of 16 x 16", completeJpeg(16, 16, 633)};
  ASSERT_TRUE(loadBoth(small, image));
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.ImageType(), ikBitmap);
}

// A 32 x 32 entry whose header is far larger than its directory, and a fine 4 x 3 entry.
Bytes iconWithOneEntryTooLarge(bool fineEntryReadable) {
  test::IconImage tooLarge{32, 32, 32, test::BitmapEntryData(2, 2, 32, {}, Bytes(16, 9), {}, 32)};
  tooLarge.data[4] = 0xC0;  // biWidth 67,000,000
  tooLarge.data[5] = 0x56;
  tooLarge.data[6] = 0xFE;
  tooLarge.data[7] = 0x03;
  tooLarge.data[8] = 3;  // biHeight 3
  tooLarge.data[9] = 0;
  Bytes pixels;
  for (int i = 0; i < 12; ++i) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i * 10), 40, 80, 255});
  test::IconImage fine{4, 3, 32, test::BitmapEntryData(4, 3, 32, {}, pixels, Bytes(12, 0), 32)};
  if (!fineEntryReadable) fine.data[16] = 1;  // compressed bits: no platform call reads them
  return test::BuildIconFile(1, {tooLarge, fine});
}

// The entry too large is skipped, even where it fits the wanted size best; the icon
// then goes to no other decoder, GDI+ included.
TEST(DeclaredSizeLoading, IconsSkipTheirEntriesTooLarge) {
  test::RecordingGdiPlus record;
  test::RecordingGdiPlus::forwardLoads = false;
  c32bppDIB image;
  ASSERT_TRUE(loadBoth({"icon", iconWithOneEntryTooLarge(true)}, image, 32));
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.ImageType(), ikAlphaIcon);

  test::RecordingGdiPlus::loads = 0;
  EXPECT_FALSE(loadBoth({"icon, fine entry unreadable", iconWithOneEntryTooLarge(false)}, image, 32));
  EXPECT_EQ(test::RecordingGdiPlus::loads, 0);
}

// Every decoder reads only the pixels of the last row, not its padding.
TEST(DeclaredSizeLoading, BitmapsShortOnlyByTheLastRowsPaddingLoad) {
  for (int bits : {1, 4}) {
    SCOPED_TRACE(bits);
    Bytes bmp = test::BuildBmp(20, 10, bits, Bytes(20 * 10, 0x5A));
    const std::size_t padding = (20 * bits + 31) / 32 * 4 - (20 * bits + 7) / 8;
    bmp.resize(bmp.size() - padding);
    c32bppDIB image;
    image.isGDIplusEnabled(false);
    ASSERT_TRUE(loadBoth({"short by the padding", bmp}, image));
    EXPECT_EQ(image.Width(), 20);
    bmp.pop_back();
    EXPECT_FALSE(loadBoth({"short of a pixel byte", bmp}, image));
  }
}

TEST(DeclaredSizeLoading, MetafilesAreHeldToTheLimitOnTheScreen) {
  const core::WindowDc screen(nullptr);
  const int perInch = GetDeviceCaps(screen.get(), LOGPIXELSX);
  test::EmfHeader small{{0, 0, 19, 9}, {0, 0, 529, 264}};
  test::EmfHeader wideBounds{{0, 0, 8191, 8191}, {0, 0, 529, 264}};
  // 2.5 metres: beyond the limit on a screen of 96 dpi or more, though not on the
  // metafile's own reference device.
  test::EmfHeader wideFrame{{0, 0, 19, 9}, {0, 0, 250000, 250000}};
  test::RecordingGdiPlus record;
  test::RecordingGdiPlus::forwardLoads = false;
  c32bppDIB image;
  ASSERT_TRUE(loadBoth({"small placeable metafile", test::PlaceableMetafile(0, 0, 20, 10, 96)}, image));
  EXPECT_EQ(image.ImageType(), ikMetafile);
  EXPECT_NEAR(image.Width(), 20 * perInch / 96, 1);
  ASSERT_TRUE(loadBoth({"small enhanced metafile", test::EnhancedMetafile(small)}, image));
  EXPECT_EQ(image.ImageType(), ikEnhMetafile);
  // Bounds in the pixels of a device of many times the screen's resolution: drawn at its frame.
  ASSERT_TRUE(loadBoth({"enhanced, bounds past the limit", test::EnhancedMetafile(wideBounds)}, image));
  EXPECT_NEAR(image.Width(), 20 * perInch / 96, 1);

  test::RecordingGdiPlus::loads = 0;
  for (const Source& source : {Source{"placeable, one over", test::PlaceableMetafile(-4096, -4096, 4096, 4096, 96)},
                               Source{"placeable, 1 unit per inch", test::PlaceableMetafile(0, 0, 1000, 1000, 1)},
                               Source{"enhanced, frame beyond", test::EnhancedMetafile(wideFrame)}}) {
    SCOPED_TRACE(source.name);
    EXPECT_FALSE(loadBoth(source, image));
  }
  EXPECT_EQ(test::RecordingGdiPlus::loads, 0);

  // A metafile handed over as a handle is read from its records, and held to the same limit.
  const RECT frame{0, 0, 250000, 250000};
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  Rectangle(recorder, 0, 0, 20, 10);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  EXPECT_FALSE(image.LoadPicture_ByHandle(metafile));
  DeleteEnhMetaFile(metafile);
}

}  // namespace
}  // namespace imaging
