/*
 * Tests c32bppDIB's picture loaders: from byte arrays and windows into them, from files, platform
 * handles, picture objects, the clipboard and program resources. Most tests build sources with the
 * test fixtures, load them and compare kind, size and pixels against what the source should give.
 * `preload` fills an image first, so a test can tell a refusal that keeps the old picture (too
 * short, unreadable file, no picture on the clipboard) from a decode or size failure that empties
 * it. The declared-size test counts GDI+ loads through test::RecordingGdiPlus. The kept-bytes
 * tests check GetOrginalFormat and LoadPicture_FromOrignalFormat together.
 */
#include <gtest/gtest.h>

#include <olectl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/image/picture_helpers.h"
#include "imaging/loading/tests/loading_fixtures.h"
#include "imaging/platform/tests/recording_gdiplus.h"

namespace imaging {
namespace {

using test::Bytes;

// True only when there is more than the 8-byte PNG signature and the first 8 bytes match it; an
// array of exactly 8 bytes fails.
bool hasPngSignature(const Bytes& bytes) {
  return bytes.size() > 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

// An image object that already holds a picture, to see what a refused load leaves.
void preload(c32bppDIB& image) {
  test::FillSample(image, false);
  // The ikBitmap kind lets a test tell the old picture from what a failed decode leaves, which is
  // ikNoImage.
  image.SetImageKind(ikBitmap);
}

// Each sample is 4 x 3. It is loaded from the bytes and from a scratch file holding the same
// bytes, and both routes must give the same kind and the same pixels.
TEST(LoadPicture, EachFormatFromBytesAndFromFile) {
  struct Case {
    const char* name;
    Bytes bytes;
    ImageKind kind;
  };
  const Case cases[] = {
      {"png", test::SamplePng(), ikPng},
      {"gif", test::SampleGif(), ikGif},
      {"ico", test::SampleIcon(), ikAlphaIcon},
      {"bmp", test::SampleBmp(), ikBitmap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy to prove afterwards that the loader did not change the caller's array.
    const Bytes before = c.bytes;
    c32bppDIB fromBytes;
    ASSERT_TRUE(fromBytes.LoadPicture_Stream(c.bytes));
    EXPECT_EQ(fromBytes.ImageType(), c.kind);
    EXPECT_EQ(fromBytes.Width(), 4);
    EXPECT_EQ(fromBytes.Height(), 3);
    EXPECT_EQ(c.bytes, before);

    c32bppDIB fromFile;
    // The scratch file's extension is the case name, e.g. sample.png.
    ASSERT_TRUE(fromFile.LoadPicture_File(test::WriteScratchFile(std::string("sample.") + c.name, c.bytes)));
    EXPECT_EQ(fromFile.ImageType(), c.kind);
    EXPECT_EQ(test::AllPixels(fromFile), test::AllPixels(fromBytes));
  }
}

// Loads refused before decoding keep the preloaded picture: the handle and the ikBitmap kind stay.
// The GIF is first shown to be under 56 bytes, then zero-padded to 57; `cut` is its first 56
// bytes.
TEST(LoadPicture, SourcesOfFiftySixBytesAreRefusedAndTheOldImageStays) {
  // A GIF padded after its trailer to exactly 57 bytes reads; one byte less is refused.
  Bytes gif =
      test::GifBuilder("GIF89a", 2, 2, test::Palette(2)).frame(0, 0, 2, 2, {0, 1, 1, 0}, {}, false, 2).trailer().bytes;
  ASSERT_LT(gif.size(), 56u);
  gif.resize(57, 0);
  const Bytes cut(gif.begin(), gif.end() - 1);

  c32bppDIB image;
  preload(image);
  const HBITMAP old = image.Handle();
  // A 56-byte window from start 0 over the 57-byte array is refused, just as a 56-byte array is.
  EXPECT_FALSE(image.LoadPicture_Stream(gif, 0, 0, 0, 56));
  EXPECT_FALSE(image.LoadPicture_Stream(cut));
  EXPECT_FALSE(image.LoadPicture_File(test::WriteScratchFile("short.gif", cut)));
  // Expected to fail like the others; the two checks below cover all five refusals at once.
  EXPECT_FALSE(image.LoadPicture_File(test::WriteScratchFile("missing-folder\\none.gif", gif)));
  EXPECT_FALSE(image.LoadPicture_Stream(Bytes()));
  EXPECT_EQ(image.Handle(), old);
  EXPECT_EQ(image.ImageType(), ikBitmap);

  // The full 57 bytes read, so the smallest source accepted is one byte above 56.
  EXPECT_TRUE(image.LoadPicture_Stream(gif));
  EXPECT_EQ(image.ImageType(), ikGif);
  EXPECT_TRUE(image.LoadPicture_File(test::WriteScratchFile("exact.gif", gif)));
  EXPECT_EQ(image.ImageType(), ikGif);
}

// `padded` is 10 bytes of 0xEE, the BMP, then 7 more. A start below 0 still loads, length 0 runs
// to the end, and a window ending even one byte past the array, or starting past it, is refused.
TEST(LoadPicture, StreamWindows) {
  const Bytes bmp = test::SampleBmp();
  Bytes padded(10 + bmp.size() + 7, 0xEE);
  std::copy(bmp.begin(), bmp.end(), padded.begin() + 10);
  const auto bmpLength = static_cast<std::int32_t>(bmp.size());
  const auto tailLength = static_cast<std::int32_t>(bmp.size() + 7);
  struct Case {
    const char* name;
    // A reference: each case points at bmp or padded, both of which outlive the loop.
    const Bytes& bytes;
    std::int32_t start, length;
    bool loads;
  };
  // tailLength + 1 from start 10 ends at 10 + bmp.size() + 8, one byte past the array's 10 +
  // bmp.size() + 7.
  const Case cases[] = {
      {"start below the array", bmp, -20, 0, true},
      {"length 0 means the rest", padded, 10, 0, true},
      {"exact window", padded, 10, bmpLength, true},
      {"window past the end", padded, 10, tailLength + 1, false},
      {"start past the end", padded, static_cast<std::int32_t>(padded.size()) + 5, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c32bppDIB image;
    // GDI+ is off, so the results rest on the loader's own readers.
    image.isGDIplusEnabled(false);
    EXPECT_EQ(image.LoadPicture_Stream(c.bytes, 0, 0, c.start, c.length), c.loads);
    // A fresh image that refused a load has width 0.
    EXPECT_EQ(image.Width(), c.loads ? 4 : 0);
  }
}

// Sources that pass the length check but can't be decoded leave the image empty (null handle,
// ikNoImage), unlike the refusals above, which keep the old picture; this holds with GDI+ off and
// on.
TEST(LoadPicture, UndecodableSourcesEmptyTheImage) {
  // A PNG signature ahead of garbage stops at the PNG reader; without GDI+ nothing reads it.
  Bytes png = test::SamplePng();
  std::fill(png.begin() + 16, png.end(), 0x5A);
  Bytes gif = test::SampleGif();
  // 60 bytes clears the 56-byte floor, so the failure has to come from decoding.
  gif.resize(60, 0);
  gif[10] = 0;  // no global table
  std::fill(gif.begin() + 13, gif.end(), 0x2C);
  for (bool gdiPlus : {false, true}) {
    for (const Bytes* bytes : {&png, &gif}) {
      c32bppDIB image;
      preload(image);
      image.isGDIplusEnabled(gdiPlus);
      EXPECT_FALSE(image.LoadPicture_Stream(*bytes));
      EXPECT_FALSE(image.Handle());
      EXPECT_EQ(image.ImageType(), ikNoImage);
    }
  }
}

// Sets the 32-bit little-endian field at `at`.
Bytes withField(Bytes bytes, std::size_t at, std::uint32_t value) {
  // Example: value 20000 (0x4E20) writes 0x20, 0x4E, 0, 0. The caller must leave 4 bytes from
  // `at`; the copy is changed and returned.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

Bytes cutTo(Bytes bytes, std::size_t size) {
  // Truncates, or grows with zeros if size is larger.
  bytes.resize(size);
  return bytes;
}

Bytes padded(Bytes bytes, std::size_t size) {
  // Only ever grows, with zeros; an array already that long or longer comes back unchanged.
  bytes.resize(std::max(bytes.size(), size), 0);
  return bytes;
}

// Decoders trust the sizes a file declares: under Wine a short 32-bit BMP crashes the
// platform decoder and a huge PNG hangs GDI+. GDI+ is recorded but made to read nothing,
// so a source that slipped through shows as a count rather than a hang.
TEST(LoadPicture, DeclaredSizesAreCheckedBeforeAnyDecoder) {
  struct Case {
    std::string name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  // For each depth a 20 x 10 BMP is cut so that its last row lacks one byte of pixels.
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    const Bytes bmp = test::BuildBmp(20, 10, bits, Bytes(20 * 10 * 4, 0x33));
    // The last row's padding is not needed; one byte of its pixels is.
    const std::size_t padding = static_cast<std::size_t>((20 * bits + 31) / 32 * 4 - (20 * bits + 7) / 8);
    cases.push_back({"short " + std::to_string(bits) + "-bit BMP", cutTo(bmp, bmp.size() - padding - 1)});
  }
  // Offset 18 of a BMP holds the width: a 1 x 5 image cut to 70 bytes now declares 20000 columns.
  cases.push_back(
      {"70-byte BMP of 20000 x 5", withField(cutTo(test::BuildBmp(1, 5, 32, Bytes(20, 0)), 70), 18, 20000)});
  cases.push_back({"200-byte BMP of 32 x 32", cutTo(test::BuildBmp(32, 32, 24, Bytes(32 * 32 * 3, 0)), 200)});
  // Offsets 18 and 22 set width and height to 8192 over a file that holds one pixel.
  cases.push_back({"BMP of 8192 x 8192",
                   withField(withField(test::BuildBmp(1, 1, 8, {0}, {40, 1, {}, 0, 4}), 18, 8192), 22, 8192)});
  // padded lifts short sources above the 57-byte minimum, so each is refused for the size it
  // declares, not for its length.
  cases.push_back({"PNG of 25200 x 33300", padded(test::PngHead(25200, 33300, 8, 6), 80)});
  const Bytes smallFrame = {0, 1, 1, 0};
  cases.push_back(
      {"GIF screen of 10000 x 10000",
       padded(
           test::GifBuilder("GIF89a", 10000, 10000, test::Palette(2)).frame(0, 0, 2, 2, smallFrame, {}, false, 2).bytes,
           60)});
  test::GifBuilder twoFrames("GIF89a", 2, 2, test::Palette(2));
  twoFrames.frame(0, 0, 2, 2, smallFrame, {}, false, 2);
  // Offset where the second frame begins.
  const std::size_t second = twoFrames.bytes.size();
  twoFrames.frame(0, 0, 2, 2, smallFrame, {}, false, 2).trailer();
  Bytes largeFrame = twoFrames.bytes;
  // Each field held 2; a high byte of 0x40 makes it 0x4002 = 16386.
  largeFrame[second + 6] = largeFrame[second + 8] = 0x40;  // 16386 x 16386
  cases.push_back({"GIF frame of 16386 x 16386", padded(largeFrame, 60)});
  cases.push_back({"icon with a PNG of 25200 x 33300",
                   test::BuildIconFile(1, {{0, 0, 32, padded(test::PngHead(25200, 33300, 8, 6), 60)}})});
  test::IconImage hugeBitmap{2, 2, 32, test::BitmapEntryData(2, 2, 32, {}, Bytes(16, 9), {}, 32)};
  // Offsets 4 and 8 of the entry's bitmap header are its width and height; an icon bitmap's height
  // counts colour and mask rows, so 20000 means 10000 rows of colour.
  hugeBitmap.data = withField(withField(hugeBitmap.data, 4, 10000), 8, 20000);
  cases.push_back({"icon with a bitmap header of 10000 x 10000", test::BuildIconFile(1, {hugeBitmap})});

  // The control load first shows whether a PNG reaches GDI+ while it is enabled, so the count of 0
  // at the end means something.
  test::RecordingGdiPlus record;
  {
    c32bppDIB control;
    ASSERT_TRUE(control.LoadPicture_Stream(test::SamplePng()));
    EXPECT_EQ(record.loads > 0, control.isGDIplusEnabled()) << "the PNG reader offers every PNG to GDI+";
  }
  // From here GDI+ is made to read nothing and the count starts at 0, so a case that gets through
  // shows as a count instead of a decode.
  test::RecordingGdiPlus::forwardLoads = false;
  test::RecordingGdiPlus::loads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At least 57 bytes, so a refusal comes from the declared size and not from the length floor.
    ASSERT_GE(c.bytes.size(), 57u);
    c32bppDIB image;
    preload(image);
    EXPECT_FALSE(image.LoadPicture_Stream(c.bytes));
    // A declared-size refusal empties the preloaded image rather than keeping it.
    EXPECT_FALSE(image.Handle());
    EXPECT_FALSE(image.LoadPicture_File(test::WriteScratchFile("declared.bin", c.bytes)));
    EXPECT_FALSE(image.Handle());
  }
  // No case reached GDI+, neither from bytes nor from a file.
  EXPECT_EQ(test::RecordingGdiPlus::loads, 0);
}

// 4 x 2 icons whose colour tables are shorter than their depth allows, as the header's
// colour count says: the colour bits follow the short table.
TEST(LoadPicture, IconsWithShortColourTables) {
  // Three colours of 4 bytes; each case takes the first `colours` entries.
  const Bytes table = {200, 100, 50, 0, 10, 20, 30, 0, 90, 90, 255, 0};  // B, G, R, 0
  // Only the last pixel, (3, 1), is masked out.
  const Bytes mask = {0, 0, 0, 0, 0, 0, 0, 1};
  struct Case {
    int bits;
    std::size_t colours;
    Bytes indices;
  };
  const Case cases[] = {
      {1, 1, Bytes(8, 0)},
      {4, 3, {0, 1, 2, 1, 2, 0, 1, 0}},
      {8, 3, {2, 2, 1, 0, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    // 4 * colours bytes: 4 at 1 bit and 12 at 4 and 8 bits, shorter than the 8, 64 or 1024 bytes a
    // full table takes.
    const Bytes colours(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(4 * c.colours));
    const test::IconImage entry{
        4, 2, static_cast<std::uint16_t>(c.bits),
        test::BitmapEntryData(4, 2, c.bits, colours, c.indices, mask, static_cast<std::uint16_t>(c.bits))};
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_Stream(test::BuildIconFile(1, {entry})));
    EXPECT_EQ(image.ImageType(), ikIcon);
    EXPECT_TRUE(image.Alpha());
    for (int i = 0; i < 8; ++i) {
      // Pixel i sits at (i % 4, i / 4), and its index picks from the whole table. For example, the
      // 4-bit case's pixel 1 has index 1 and must read {10, 20, 30, 255}.
      const std::uint8_t* colour = &table[4 * c.indices[i]];
      // Masked pixels come out fully transparent, all four bytes 0; the rest are opaque.
      const Bytes expected = mask[i] ? Bytes(4, 0) : Bytes{colour[0], colour[1], colour[2], 255};
      EXPECT_EQ(test::PixelAt(image, i % 4, i / 4), expected) << "pixel " << i;
    }
  }
}

// Two pixels per file: straight alpha comes out premultiplied, kind and flag say so.
TEST(LoadPicture, BitmapsWithAnAlphaMaskKeepTheirAlpha) {
  using test::kArgb1555, test::kArgb4444, test::kArgb8888, test::kRgba8888;
  struct Case {
    const char* name;
    int bits;
    test::BmpHeader header;
    Bytes row;
    Bytes expected;  // B, G, R, A of both pixels
  };
  // Worked ARGB4444 pixel: bytes 0x41, 0x8F make 0x8F41, so A 8, R 15, G 4, B 1. Widened to 8 bits
  // that is A 136, R 255, G 68, B 17, and premultiplied by 136 / 255 it is R 136, G 36, B 9. In
  // the first case, red 200 at alpha 128 premultiplies to 100.
  const Case cases[] = {
      {"V5, 32-bit bit fields",
       32,
       {124, 3, kArgb8888},
       {0, 0, 200, 128, 255, 0, 0, 255},
       {0, 0, 100, 128, 255, 0, 0, 255}},
      {"V4, 32-bit bit fields, RGBA",
       32,
       {108, 3, kRgba8888},
       {128, 0, 0, 200, 255, 0, 0, 255},
       {0, 0, 100, 128, 0, 0, 255, 255}},
      {"V5, ARGB4444", 16, {124, 3, kArgb4444}, {0x41, 0x8F, 0xFF, 0xFF}, {9, 36, 136, 136, 255, 255, 255, 255}},
      {"V4, ARGB1555", 16, {108, 3, kArgb1555}, {0x10, 0xFC, 0x1F, 0x00}, {132, 0, 255, 255, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c32bppDIB image;
    ASSERT_TRUE(image.LoadPicture_Stream(test::BuildBmp(2, 1, c.bits, c.row, c.header)));
    // The kind records that the source's alpha was straight, though the stored pixels are
    // premultiplied.
    EXPECT_EQ(image.ImageType(), ikStraightAlphaBitmap);
    EXPECT_TRUE(image.Alpha());
    EXPECT_EQ(test::AllPixels(image), c.expected);
  }
}

// Bytes are kept only when a load asks for it with its flag, and then as the whole source: the
// file's bytes, or the whole array behind a window.
TEST(LoadPicture, KeptBytes) {
  const Bytes png = test::SamplePng();
  const std::string pngFile = test::WriteScratchFile("kept.png", png);
  Bytes padded(5 + png.size(), 0);
  std::copy(png.begin(), png.end(), padded.begin() + 5);
  c32bppDIB image;
  Bytes kept{1, 2, 3};

  ASSERT_TRUE(image.LoadPicture_File(pngFile));
  // A load without the flag keeps nothing: GetOrginalFormat fails and empties `kept`, which held
  // three bytes.
  EXPECT_FALSE(image.GetOrginalFormat(kept));
  EXPECT_TRUE(kept.empty());

  // A PNG read straight from its file keeps the file's bytes.
  ASSERT_TRUE(image.LoadPicture_File(pngFile, 0, 0, true));
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_EQ(kept, png);

  // A window keeps the whole array.
  ASSERT_TRUE(image.LoadPicture_Stream(padded, 0, 0, 5, 0, true));
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  // The kept bytes include the 5 leading zeros ahead of the PNG.
  EXPECT_EQ(kept, padded);
}

// With GDI+ off, the JPEG is decoded by the platform and stored as ikBitmap. Its bytes are kept as
// given, and a reload from them gives the same pixels and keeps them again. The test is skipped
// when there is no encoder.
TEST(LoadPicture, JpegGoesThroughThePlatformAndRebuildsFromItsBytes) {
  const Bytes jpeg = test::EncodeSample("image/jpeg");
  if (jpeg.empty()) GTEST_SKIP() << "no JPEG encoder";
  c32bppDIB image;
  image.isGDIplusEnabled(false);
  ASSERT_TRUE(image.LoadPicture_File(test::WriteScratchFile("sample.jpg", jpeg), 0, 0, true));
  EXPECT_EQ(image.ImageType(), ikBitmap);
  Bytes kept;
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_EQ(kept, jpeg);
  const Bytes pixels = test::AllPixels(image);

  // Decodes the kept bytes again; they are still there after the reload.
  ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
  EXPECT_EQ(image.ImageType(), ikBitmap);
  EXPECT_EQ(test::AllPixels(image), pixels);
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_EQ(kept, jpeg);
}

// A TIFF read through GDI+ comes out as ikPng, and the kept bytes are a PNG, starting with its
// signature, rather than the TIFF; the caller's array is not changed. A reload from the kept PNG
// gives the same pixels.
TEST(LoadPicture, FormatOnlyGdiPlusReadsIsKeptAsPngWithoutTouchingTheCallersBytes) {
  const Bytes tiff = test::EncodeSample("image/tiff");
  if (tiff.empty()) GTEST_SKIP() << "no TIFF encoder";
  const Bytes before = tiff;
  c32bppDIB image;
  if (!image.isGDIplusEnabled()) GTEST_SKIP() << "GDI+ disabled";
  ASSERT_TRUE(image.LoadPicture_Stream(tiff, 0, 0, 0, 0, true));
  EXPECT_EQ(image.ImageType(), ikPng);
  EXPECT_EQ(tiff, before);
  Bytes kept;
  ASSERT_TRUE(image.GetOrginalFormat(kept));
  EXPECT_TRUE(hasPngSignature(kept));
  const Bytes pixels = test::AllPixels(image);
  ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
  EXPECT_EQ(test::AllPixels(image), pixels);
}

TEST(LoadPicture, IconParametersOutOfRangeAreClamped) {
  // 16 x 16 at 4 bits and 32 x 32 at 32 bits: a negative size and a depth over 32 choose
  // what size 0 and depth 32 choose.
  Bytes table(16 * 4, 0);
  // The 16 entries of 4 bytes fill the 4-bit table; every index is 1 and no pixel is masked.
  test::IconImage small{16, 16, 4, test::BitmapEntryData(16, 16, 4, table, Bytes(256, 1), Bytes(256, 0), 4)};
  test::IconImage large{32, 32, 32, test::BitmapEntryData(32, 32, 32, {}, Bytes(32 * 32 * 4, 200), Bytes(1024, 0), 32)};
  const Bytes icon = test::BuildIconFile(1, {small, large});
  struct Case {
    std::int32_t cx, depth, sameAsCx, sameAsDepth;
  };
  // Each case loads once with out-of-range size and depth and once with the values they are said
  // to act as, then compares the widths the two loads chose.
  for (const Case c : {Case{-16, 32, 0, 32}, Case{16, 40, 16, 32}, Case{32, -1, 32, 32}}) {
    c32bppDIB clamped, plain;
    ASSERT_TRUE(clamped.LoadPicture_Stream(icon, c.cx, c.cx, 0, 0, false, c.depth));
    ASSERT_TRUE(plain.LoadPicture_Stream(icon, c.sameAsCx, c.sameAsCx, 0, 0, false, c.sameAsDepth));
    EXPECT_EQ(clamped.Width(), plain.Width()) << c.cx << " " << c.depth;
  }
}

// Loads from handles the test creates and deletes itself: a 4 x 3 device bitmap drawn from the
// sample, an 8 x 8 icon, an enhanced and a Windows metafile, and a brush that must be refused.
TEST(LoadPicture, PlatformPicturesAndHandles) {
  c32bppDIB sample;
  test::FillSample(sample, false);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // LoadDIBinDC(true) gives the DC the sample is copied from; it is called again with false once
  // the copy is done.
  BitBlt(dc, 0, 0, 4, 3, sample.LoadDIBinDC(true), 0, 0, SRCCOPY);
  sample.LoadDIBinDC(false);
  SelectObject(dc, old);
  DeleteDC(dc);

  // The AND mask is 8 bytes, one bit per pixel; the colour bits are 8 * 8 * 4 bytes of 0x7F.
  HICON icon = CreateIcon(nullptr, 8, 8, 1, 32, Bytes(8 * 8 / 8, 0).data(), Bytes(8 * 8 * 4, 0x7F).data());
  const RECT frame{0, 0, 2000, 1000};
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  Rectangle(recorder, 0, 0, 20, 10);
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  HDC windowsRecorder = CreateMetaFileA(nullptr);
  Rectangle(windowsRecorder, 0, 0, 20, 10);
  HMETAFILE windowsMetafile = CloseMetaFile(windowsRecorder);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));

  c32bppDIB image;
  ASSERT_TRUE(image.LoadPicture_ByHandle(bitmap));
  EXPECT_EQ(test::AllPixels(image), test::AllPixels(sample));
  ASSERT_TRUE(image.LoadPicture_ByHandle(icon));
  EXPECT_EQ(image.Width(), 8);
  EXPECT_TRUE(image.LoadPicture_ByHandle(metafile));
  EXPECT_EQ(image.ImageType(), ikEnhMetafile);
  EXPECT_TRUE(image.LoadPicture_ByHandle(windowsMetafile));
  // The caller keeps its handles.
  EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetObjectType(metafile), static_cast<DWORD>(OBJ_ENHMETAFILE));
  EXPECT_EQ(GetObjectType(windowsMetafile), static_cast<DWORD>(OBJ_METAFILE));
  // A brush is not a picture: the load fails and leaves the image empty.
  EXPECT_FALSE(image.LoadPicture_ByHandle(brush));
  EXPECT_FALSE(image.Handle());
  EXPECT_FALSE(image.LoadPicture_ByHandle(nullptr));

  // The picture objects are made from copies, so the originals remain for the deletions at the
  // end.
  auto picture = PictureFromHandle(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0), PICTYPE_BITMAP);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(image.LoadPicture_StdPicture(picture.Get()));
  EXPECT_EQ(test::AllPixels(image), test::AllPixels(sample));
  auto iconPicture = PictureFromHandle(CopyIcon(icon), PICTYPE_ICON);
  ASSERT_TRUE(image.LoadPicture_StdPicture(iconPicture.Get()));
  EXPECT_EQ(image.Width(), 8);
  EXPECT_FALSE(image.LoadPicture_StdPicture(nullptr));

  DeleteObject(brush);
  DeleteEnhMetaFile(metafile);
  DeleteMetaFile(windowsMetafile);
  DestroyIcon(icon);
  DeleteObject(bitmap);
}

// Text on the clipboard is refused and keeps the old picture; a 5 x 2 bitmap put there loads at
// its own size.
TEST(LoadPicture, Clipboard) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(text), "hello", 6);
  GlobalUnlock(text);
  // After SetClipboardData the clipboard owns `text`, so the test does not free it.
  SetClipboardData(CF_TEXT, text);
  CloseClipboard();

  c32bppDIB image;
  preload(image);
  const HBITMAP old = image.Handle();
  EXPECT_FALSE(image.LoadPicture_ClipBoard());
  EXPECT_EQ(image.Handle(), old);

  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 2);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The clipboard now owns the bitmap, and the test does not delete it.
  SetClipboardData(CF_BITMAP, bitmap);
  CloseClipboard();
  ASSERT_TRUE(image.LoadPicture_ClipBoard());
  EXPECT_EQ(image.Width(), 5);
  EXPECT_EQ(image.ImageType(), ikBitmap);
}

// Reads the test program's own resources, by number with type 0 and by name and type strings. An
// unknown name or number, or 101 asked with type 7, fails.
TEST(LoadPicture, ProgramResources) {
  c32bppDIB image;
  ASSERT_TRUE(image.LoadPicture_Resource(101, 0));
  EXPECT_EQ(image.Width(), 2);
  ASSERT_TRUE(image.LoadPicture_Resource(std::string("TINY"), std::string("PICDATA")));
  EXPECT_EQ(image.Width(), 2);
  EXPECT_FALSE(image.LoadPicture_Resource(std::string("NONE"), std::string("PICDATA")));
  EXPECT_FALSE(image.LoadPicture_Resource(102, 0));
  EXPECT_FALSE(image.LoadPicture_Resource(101, 7));
}

}  // namespace
}  // namespace imaging
