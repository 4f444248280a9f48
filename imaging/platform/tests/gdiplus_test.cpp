/*
 * Tests the GDI+ layer against gdiplus.dll and skips most cases where it is missing, while
 * RecordingGdiPlus counts start-ups, shutdowns, loads and attribute objects. The helpers read and
 * write pixels top-down over the bottom-up DIB and read fixture files from the working directory.
 * The cases cover token handling, the encoder lookup, a PNG round trip through bytes and through a
 * file, upright loading, alpha classification, the size check before JPEG encoding, mirrored and
 * grayscale drawing, and the stream conversions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/gdiplus_api.h"
#include "imaging/platform/tests/recording_gdiplus.h"
#include "imaging/platform/zlib_access.h"

namespace imaging {
namespace {

bool gdiPlusPresent() { return DllExportExists("gdiplus.dll", "GdiplusStartup"); }

using test::RecordingGdiPlus;

class GdiPlus : public testing::Test {
 protected:
  void SetUp() override {
    if (!gdiPlusPresent()) GTEST_SKIP() << "gdiplus.dll is switched off in this run";
  }
};

// Rows are stored bottom-up, so with height 4 the top row (yFromTop 0) is memory row 3. The stride
// is Width()*4 bytes.
std::uint32_t pixelAt(const c32bppDIB& image, int x, int yFromTop) {
  std::uint32_t value;
  std::memcpy(&value, image.BitsPointer() + ((image.Height() - 1 - yFromTop) * image.Width() + x) * 4, 4);
  return value;
}

// topDown lists the pixels row by row from the top, and each is written with the same row mapping
// as pixelAt.
void fill(c32bppDIB& image, const std::vector<std::uint32_t>& topDown) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      std::memcpy(image.BitsPointer() + ((image.Height() - 1 - y) * image.Width() + x) * 4,
                  &topDown[y * image.Width() + x], 4);
    }
  }
}

std::vector<std::uint8_t> pixels(const c32bppDIB& image) {
  return {image.BitsPointer(), image.BitsPointer() + image.scanWidth() * image.Height()};
}

std::string fixture(const char* name) { return std::string("imaging_fixtures\\") + name; }

// A missing file reads as an empty vector, which the tests assert against.
std::vector<std::uint8_t> fixtureBytes(const char* name) {
  std::ifstream file(fixture(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(GdiPlusAbsent, EveryOperationFailsQuietly) {
  // Runs only when the DLL is absent, and the token must come back unchanged.
  if (gdiPlusPresent()) GTEST_SKIP() << "gdiplus.dll is present in this run";
  ULONG_PTR token = 123;
  EXPECT_FALSE(cGDIPlus().isGDIplusOk(token, true));
  EXPECT_EQ(token, 123u);
  c32bppDIB image;
  EXPECT_FALSE(image.isGDIplusEnabled());
  ASSERT_TRUE(image.InitializeDIB(2, 2));
  std::vector<std::uint8_t> png;
  EXPECT_FALSE(cGDIPlus().SaveToPNG("", png, image, 0));
  EXPECT_FALSE(cGDIPlus().LoadWithGdiPlus(fixture("upright.png"), {}, image, 0));
}

TEST_F(GdiPlus, StartedAndStoppedAsAsked) {
  c32bppDIB image;  // made first: a new image object tests GDI+ once
  ASSERT_TRUE(image.InitializeDIB(2, 2));
  RecordingGdiPlus record;
  cGDIPlus gdip;
  ULONG_PTR token = 0;
  // The unkept check starts GDI+ and stops it once. The kept check starts it a second time and
  // leaves it running, and SaveToPNG under that token adds no start. Shutting the token down makes
  // two shutdowns, token 0 adds none, and SaveToPNG with 0 starts and stops a third time.
  EXPECT_TRUE(gdip.isGDIplusOk(token, false));
  EXPECT_EQ(RecordingGdiPlus::starts, 1);
  EXPECT_EQ(RecordingGdiPlus::shutdowns, 1);

  token = 0;
  EXPECT_TRUE(gdip.isGDIplusOk(token, true));
  EXPECT_NE(token, 0u);
  EXPECT_EQ(RecordingGdiPlus::shutdowns, 1) << "kept running under the token";

  std::vector<std::uint8_t> png;
  EXPECT_TRUE(gdip.SaveToPNG("", png, image, token));
  EXPECT_EQ(RecordingGdiPlus::starts, 2) << "the caller's token needs no start-up";

  EXPECT_TRUE(gdip.StartStopGdiPlus(token, true));
  EXPECT_EQ(RecordingGdiPlus::shutdowns, 2);
  ULONG_PTR none = 0;
  EXPECT_TRUE(gdip.StartStopGdiPlus(none, true));
  EXPECT_EQ(RecordingGdiPlus::shutdowns, 2) << "token 0 is not shut down";

  EXPECT_TRUE(gdip.SaveToPNG("", png, image, 0));
  EXPECT_EQ(RecordingGdiPlus::starts, 3);
  EXPECT_EQ(RecordingGdiPlus::shutdowns, 3) << "started for the call, stopped after it";
}

TEST_F(GdiPlus, ImageObjectFindsGdiPlusWorking) {
  RecordingGdiPlus record;
  c32bppDIB image;
  // Making the image tests GDI+ and stops whatever it started, so starts and shutdowns match.
  EXPECT_TRUE(image.isGDIplusEnabled());
  EXPECT_TRUE(image.HighQualityInterpolation());
  EXPECT_EQ(RecordingGdiPlus::starts, RecordingGdiPlus::shutdowns);

  c32bppDIB windows95(WindowsVersion{1, 4, 0, 0});
  windows95.isGDIplusEnabled(true);
  EXPECT_FALSE(windows95.isGDIplusEnabled());
  // The one start counted is the first image's own test.
  EXPECT_EQ(RecordingGdiPlus::starts, 1) << "never tried on Windows 95";
}

TEST_F(GdiPlus, PngEncoderMatchedWithoutCase) {
  ULONG_PTR token = 0;
  ASSERT_TRUE(cGDIPlus().isGDIplusOk(token, true));
  CLSID clsid{};
  // The MIME type is given in capitals, and an unknown type gives -1.
  EXPECT_GE(cGDIPlus().GetEncoderClsid("IMAGE/PNG", clsid), 1);
  EXPECT_NE(clsid, CLSID{});
  EXPECT_EQ(cGDIPlus().GetEncoderClsid("image/none", clsid), -1);
  cGDIPlus().StartStopGdiPlus(token, true);
}

TEST_F(GdiPlus, SavedPngLoadsBackToTheSamePixels) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(3, 2));
  fill(image, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFFFFFFFF, 0xFF000000});
  const std::vector<std::uint8_t> before = pixels(image);
  // Filled beforehand, to show that the output replaces the vector's content rather than adding to
  // it.
  std::vector<std::uint8_t> png{9, 9};
  ASSERT_TRUE(cGDIPlus().SaveToPNG("", png, image, 0));
  EXPECT_EQ(pixels(image), before) << "saving must not turn the image's own pixels";
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(png.size(), 8u);
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // The data ends with the IEND chunk: its 4-byte type and then its 4-byte CRC.
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND") << "no bytes after the image";

  c32bppDIB loaded;
  ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus("", png, loaded, 0));
  EXPECT_EQ(pixels(loaded), before);
  EXPECT_EQ(loaded.ImageType(), ikPng);
  // Every pixel is opaque, so the loaded image is classified without alpha.
  EXPECT_FALSE(loaded.Alpha());
}

TEST_F(GdiPlus, SavesToANamedFile) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(2, 2));
  fill(image, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030});
  std::vector<std::uint8_t> unused;
  const std::string name = "imaging_fixtures\\saved_by_test.png";
  ASSERT_TRUE(cGDIPlus().SaveToPNG(name, unused, image, 0));
  c32bppDIB loaded;
  ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus(name, {}, loaded, 0));
  EXPECT_EQ(pixels(loaded), pixels(image));
  DeleteFileA(name.c_str());
}

TEST_F(GdiPlus, LoadedPicturesStandUpright) {
  struct Case {
    const char* file;
    int tolerance;
  };
  // The JPEG is allowed 40 per channel for its lossy coding.
  const Case cases[] = {{"upright.png", 0}, {"upright.jpg", 40}, {"upright.tif", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    c32bppDIB image;
    image.SetOriginalBytes(std::vector<std::uint8_t>{1});
    ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus(fixture(c.file), {}, image, 0));
    EXPECT_EQ(image.ImageType(), ikPng);
    EXPECT_FALSE(image.Alpha());
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 4);
    // Pixels are read as little-endian BGRA, so bits 16 to 23 are red and the low byte is blue.
    // The top row must be red and the bottom row blue.
    const std::uint32_t top = pixelAt(image, 1, 0);
    const std::uint32_t bottom = pixelAt(image, 1, 3);
    EXPECT_GE(static_cast<int>(top >> 16 & 0xFF), 255 - c.tolerance) << std::hex << top;
    EXPECT_LE(static_cast<int>(top & 0xFF), c.tolerance) << std::hex << top;
    EXPECT_GE(static_cast<int>(bottom & 0xFF), 255 - c.tolerance) << std::hex << bottom;
    EXPECT_LE(static_cast<int>(bottom >> 16 & 0xFF), c.tolerance) << std::hex << bottom;
  }
}

TEST_F(GdiPlus, LoadFromBytesAndFailures) {
  std::vector<std::uint8_t> bytes = fixtureBytes("upright.png");
  ASSERT_FALSE(bytes.empty());
  const std::vector<std::uint8_t> copy = bytes;

  c32bppDIB image;
  ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus("", bytes, image, 0));
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(bytes, copy) << "the caller's bytes stay as they were";

  const std::vector<std::uint8_t> junk(64, 0x5A);
  EXPECT_FALSE(cGDIPlus().LoadWithGdiPlus("", junk, image, 0));
  EXPECT_EQ(image.Width(), 4) << "a source GDI+ cannot read leaves the image alone";
  // Neither a name nor any bytes fails too, and so does a missing file.
  EXPECT_FALSE(cGDIPlus().LoadWithGdiPlus("", {}, image, 0));
  EXPECT_FALSE(cGDIPlus().LoadWithGdiPlus(fixture("missing.png"), {}, image, 0));
}

// A picture is encoded as JPEG by drawing it whole: one declaring too large a size is
// not given to GDI+.
TEST_F(GdiPlus, JpegEncodingReadsNothingThatDeclaresTooLargeASize) {
  const std::vector<std::uint8_t> png = fixtureBytes("upright.png");
  ASSERT_FALSE(png.empty());
  std::vector<std::uint8_t> huge = png;
  // Offsets 16 and 20 are the PNG's IHDR width and height, after the 8-byte signature and the
  // chunk's length and type; the second byte of each becomes 0x80.
  for (std::size_t at : {16, 20}) huge[at + 1] = 0x80;  // 8,388,612 x 8,388,612 pixels

  RecordingGdiPlus record;
  // With forwardLoads off, the readable call's result is not checked; only that it reached GDI+'s
  // load once.
  RecordingGdiPlus::forwardLoads = false;
  std::vector<std::uint8_t> jpeg;
  EXPECT_FALSE(cGDIPlus().EncodeAsJPEG(huge, jpeg, 0));
  EXPECT_EQ(RecordingGdiPlus::loads, 0);
  cGDIPlus().EncodeAsJPEG(png, jpeg, 0);
  EXPECT_EQ(RecordingGdiPlus::loads, 1);
}

TEST_F(GdiPlus, StraightAlphaPngIsClassified) {
  c32bppDIB image;
  ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus(fixture("half.png"), {}, image, 0));
  EXPECT_EQ(image.ImageType(), ikPng);
  EXPECT_TRUE(image.Alpha());
  EXPECT_EQ(pixelAt(image, 0, 0), 0xFF00FF00u);
  // The second pixel is half transparent, with 128 in its top byte.
  EXPECT_EQ(pixelAt(image, 1, 0) >> 24, 128u);
}

class Canvas {
 public:
  // The DIB stays selected in dc for the canvas's whole life and is released by the destructor.
  explicit Canvas(int size) {
    image.InitializeDIB(size, size);
    dc = image.LoadDIBinDC(true);
  }
  ~Canvas() { image.LoadDIBinDC(false); }
  c32bppDIB image;
  HDC dc = nullptr;
};

TEST_F(GdiPlus, RenderDrawsMirroredAndSkipsWhatNeedsNoAttributes) {
  c32bppDIB source;
  ASSERT_TRUE(source.InitializeDIB(2, 1));
  fill(source, {0xFFFF0000, 0xFF0000FF});
  Canvas canvas(4);
  RecordingGdiPlus record;

  // The arguments are angle, opacity, destination x, y, width and height, the source rectangle,
  // quality, grayscale, token and lightness; here the opacity is 0.
  EXPECT_TRUE(cGDIPlus().RenderWithGdiPlus(source, canvas.dc, 0, 0, 0, 0, 2, 1, 0, 0, 2, 1, false, gsfNone, 0, 0));
  EXPECT_EQ(RecordingGdiPlus::starts, 0) << "opacity 0 draws nothing";
  EXPECT_EQ(pixelAt(canvas.image, 0, 0), 0u);

  ASSERT_TRUE(cGDIPlus().RenderWithGdiPlus(source, canvas.dc, 0, 100, 0, 0, 2, 1, 0, 0, 2, 1, false, gsfNone, 0, 0));
  EXPECT_EQ(RecordingGdiPlus::attributes, 0);
  EXPECT_EQ(pixelAt(canvas.image, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(canvas.image, 1, 0), 0xFF0000FFu);

  // A width of -2 at x 1 puts the two source pixels in reverse order in columns 1 and 2 of row 2.
  ASSERT_TRUE(cGDIPlus().RenderWithGdiPlus(source, canvas.dc, 0, 100, 1, 2, -2, 1, 0, 0, 2, 1, false, gsfNone, 0, 0));
  EXPECT_EQ(pixelAt(canvas.image, 1, 2), 0xFF0000FFu) << "mirrored, to the right of destX";
  EXPECT_EQ(pixelAt(canvas.image, 2, 2), 0xFFFF0000u);

  // BT601 grayscale gives equal red, green and blue, and it is the first draw that needs
  // attributes.
  ASSERT_TRUE(cGDIPlus().RenderWithGdiPlus(source, canvas.dc, 0, 100, 0, 3, 2, 1, 0, 0, 2, 1, false, gsfBT601, 0, 0));
  EXPECT_EQ(RecordingGdiPlus::attributes, 1) << "grayscale needs a colour matrix";
  const std::uint32_t grey = pixelAt(canvas.image, 0, 3);
  EXPECT_EQ(grey & 0xFF, grey >> 8 & 0xFF);
  EXPECT_EQ(grey & 0xFF, grey >> 16 & 0xFF);
}

TEST(GdiPlusStreams, BytesAndStreams) {
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
  std::vector<std::uint8_t> out{7};
  // Starting at index 2 of five bytes keeps the last three.
  auto stream = BytesToStream(bytes, 2);
  ASSERT_TRUE(stream);
  ASSERT_TRUE(StreamToBytes(stream.Get(), out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{3, 4, 5}));

  auto empty = BytesToStream({}, 0);
  ASSERT_TRUE(empty);
  // An empty stream fails and leaves out as it was.
  EXPECT_FALSE(StreamToBytes(empty.Get(), out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{3, 4, 5})) << "left untouched";
  EXPECT_FALSE(StreamToBytes(nullptr, out));

  EXPECT_EQ(WideStringAt(L"image/png"), "image/png");
  EXPECT_EQ(WideStringAt(L""), "");
}

}  // namespace
}  // namespace imaging
