// The PNG reader and writer on image objects: GDI+ against the own decoder on
// the generated suite, the reader's results, and the writer's output read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "imaging/codecs/bound_zlib.h"
#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/png_reader.h"
#include "imaging/codecs/png_writer.h"
#include "imaging/codecs/tests/codec_fixtures.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/zlib_access.h"
#include "tests/support/test_paths.h"

namespace imaging {
namespace {

using test::Bytes;

// Looks up GDI+'s startup export, so tests needing GDI+ skip where the DLL is missing.
bool gdiPlusPresent() { return DllExportExists("gdiplus.dll", "GdiplusStartup"); }
// The writer needs zlib found at run time; without it the writes below are expected to fail.
bool zlibPresent() { return ProbeZlib().found(); }

// Copies scanWidth bytes for every row, so the comparison covers the whole buffer as stored, row
// padding included.
Bytes pixels(const c32bppDIB& image) {
  return {image.BitsPointer(), image.BitsPointer() + static_cast<std::size_t>(image.scanWidth()) * image.Height()};
}

// GDI+ and the own decoder may round a partially transparent colour or a
// 16-bit sample differently by one step; alpha and opaque pixels must agree.
void expectClosePixels(const Bytes& actual, const Bytes& expected, const std::string& name) {
  // Sizes are checked first so the loop never reads past either buffer. The bytes promote to int,
  // so the difference cannot wrap: 200 against 201 passes, 200 against 202 fails.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  int worst = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    worst = std::max(worst, std::abs(actual[i] - expected[i]));
  }
  EXPECT_LE(worst, 1) << name;
}

// Every suite case is loaded by GDI+ as the reference and by the own decoder; the null second
// argument, as in the decode fuzzer, leaves decompression to the own inflate.
TEST(PngReaderWindows, OwnDecoderMatchesGdiPlus) {
  if (!gdiPlusPresent()) GTEST_SKIP() << "gdiplus.dll is absent in this run";
  for (const std::string& name : test::pngSuiteNames()) {
    const Bytes png = test::readFile(test::pngSuitePath(name, ".png"));
    c32bppDIB viaGdiPlus;
    ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus("", png, viaGdiPlus, 0)) << name;
    test::PixelBuffer own;
    ASSERT_TRUE(DecodePngImage(png, nullptr, own).decoded) << name;
    expectClosePixels(own.bits, pixels(viaGdiPlus), name);
  }
}

TEST(PngReaderWindows, LoadsStreamsAndFiles) {
  const std::string name = "c6_d8_i1_f4";
  const Bytes png = test::readFile(test::pngSuitePath(name, ".png"));
  // Expected pixels come from the suite's .bgra file for the same case.
  const Bytes expected = test::readFile(test::pngSuitePath(name, ".bgra"));
  // The PNG sits after three filler bytes with one more after it, so LoadStream must keep to the
  // offset and length it is given.
  Bytes padded(3 + png.size() + 1, 7);
  std::copy(png.begin(), png.end(), padded.begin() + 3);
  ULONG_PTR token = 0;
  c32bppDIB fromStream;
  ASSERT_TRUE(cPNGparser().LoadStream(padded, fromStream, 3, static_cast<std::uint32_t>(png.size()), token));
  EXPECT_EQ(fromStream.ImageType(), ikPng);
  EXPECT_EQ(fromStream.Width(), 13);
  EXPECT_TRUE(fromStream.Alpha());
  expectClosePixels(pixels(fromStream), expected, name);

  c32bppDIB fromFile;
  // LoadFile takes the same bytes with no offset and must give the same pixels.
  ASSERT_TRUE(cPNGparser().LoadFile(png, fromFile, token));
  EXPECT_EQ(fromFile.ImageType(), ikPng);
  expectClosePixels(pixels(fromFile), expected, name);
}

TEST(PngReaderWindows, ResultTellsPngFromOtherData) {
  // Longer than 56 bytes, so a file of it is tested for the signature too.
  const Bytes truncated = test::pngFile({test::ihdr(4, 4, 8, 6), test::pngChunk("tEXt", Bytes(30, 'a'))});
  struct Case {
    const char* name;
    Bytes bytes;
    bool result;
  };
  const std::vector<Case> cases = {
      {"ends after IHDR", truncated, true},
      {"not a PNG", Bytes(100, 'x'), false},
      {"56 bytes, not a PNG", Bytes(56, 'x'), false},
  };
  // In every case the image keeps a null handle; a true result only says the data was taken as
  // PNG, as with the file that ends after IHDR.
  for (const Case& c : cases) {
    ULONG_PTR token = 0;
    c32bppDIB image;
    EXPECT_EQ(cPNGparser().LoadStream(c.bytes, image, 0, static_cast<std::uint32_t>(c.bytes.size()), token), c.result)
        << c.name;
    EXPECT_EQ(image.Handle(), nullptr) << c.name;

    c32bppDIB fromFile;
    EXPECT_EQ(cPNGparser().LoadFile(c.bytes, fromFile, token), c.result) << c.name;
    EXPECT_EQ(fromFile.Handle(), nullptr) << c.name;
  }
}

// Source pictures for the writer, one per layout.
struct WriterCase {
  const char* name;
  // Pixels per row; fill derives the height from it.
  std::int32_t width;
  Bytes bits;  // B, G, R, A, bottom-up
  bool alpha;
};

// photo holds 400 opaque pixels, 20 rows of 20 with blue never 0; keyed is the same with pixel 10
// fully cleared; partial gives pixel 1 alpha 200 and scales its colour by 200/255, so its red 7
// becomes 5 and no channel exceeds alpha.
std::vector<WriterCase> writerCases() {
  Bytes photo(400 * 4, 255);
  Bytes keyed(400 * 4, 255);
  for (std::size_t i = 0; i < 400; ++i) {
    const bool clear = i == 10;
    photo[4 * i] = static_cast<std::uint8_t>(i % 200 + 1);
    photo[4 * i + 1] = static_cast<std::uint8_t>(i / 3);
    photo[4 * i + 2] = static_cast<std::uint8_t>(i * 7 % 251);
    for (std::size_t c = 0; c < 4; ++c) keyed[4 * i + c] = clear ? 0 : photo[4 * i + c];
  }
  Bytes partial = photo;
  partial[7] = 200;
  for (int c = 4; c < 7; ++c) partial[c] = static_cast<std::uint8_t>(partial[c] * 200 / 255);
  return {
      {"palette", 2, {0, 0, 200, 255, 255, 0, 0, 255, 0, 100, 0, 255, 0, 0, 200, 255}, true},
      {"grey with key", 2, {0, 0, 0, 0, 7, 7, 7, 255, 1, 1, 1, 255, 0, 0, 0, 0}, true},
      {"palette with partial alpha", 2, {50, 50, 50, 255, 64, 64, 64, 128, 0, 0, 0, 0, 1, 2, 3, 255}, true},
      {"RGB", 20, photo, false},
      {"RGB with key", 20, keyed, true},
      {"RGBA", 20, partial, true},
  };
}

void fill(c32bppDIB& image, const WriterCase& c) {
  // Height is bytes / 4 / width: 1600 bytes at width 20 give 20 rows, 16 bytes at width 2 give 2.
  const auto height = static_cast<std::int32_t>(c.bits.size() / 4) / c.width;
  ASSERT_TRUE(image.InitializeDIB(c.width, height));
  std::copy(c.bits.begin(), c.bits.end(), image.BitsPointer());
  image.SetHasAlpha(c.alpha);
}

TEST(PngWriterWindows, OutputReadsBackByOwnReaderAndGdiPlus) {
  if (!zlibPresent()) GTEST_SKIP() << "zlib is absent in this run";
  // Each written file must decode back within one step of the source bits, by the own decoder and,
  // where present, by GDI+.
  for (const WriterCase& c : writerCases()) {
    c32bppDIB image;
    fill(image, c);
    Bytes png;
    ASSERT_TRUE(cPNGwriter().WritePngImage(image, "", png)) << c.name;
    test::PixelBuffer own;
    ASSERT_TRUE(DecodePngImage(png, nullptr, own).decoded) << c.name;
    expectClosePixels(own.bits, c.bits, c.name);
    if (gdiPlusPresent()) {
      c32bppDIB viaGdiPlus;
      ASSERT_TRUE(cGDIPlus().LoadWithGdiPlus("", png, viaGdiPlus, 0)) << c.name;
      expectClosePixels(pixels(viaGdiPlus), c.bits, c.name);
    }
  }
}

TEST(PngWriterWindows, FilesAndFailures) {
  const std::string folder = velmora::test::scratchFolder("png_writer");
  const std::string path = velmora::test::joinPath(folder, "out.png");
  c32bppDIB empty;
  // untouched shows whether a failed write left the output vector as it was.
  Bytes untouched = {1, 2, 3};
  EXPECT_FALSE(cPNGwriter().WritePngImage(empty, "", untouched));
  EXPECT_EQ(untouched, (Bytes{1, 2, 3}));

  c32bppDIB image;
  fill(image, writerCases()[0]);
  // Without zlib every write fails, in memory or to a path, and no file appears; the test stops
  // there.
  if (!zlibPresent()) {
    EXPECT_FALSE(cPNGwriter().WritePngImage(image, "", untouched));
    EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
    EXPECT_FALSE(cPNGwriter().WritePngImage(image, path, untouched));
    EXPECT_FALSE(std::filesystem::exists(path));
    return;
  }
  Bytes inMemory;
  ASSERT_TRUE(cPNGwriter().WritePngImage(image, "", inMemory));
  // Writing to a path leaves the byte vector alone and puts the same bytes on disk as the
  // in-memory write.
  ASSERT_TRUE(cPNGwriter().WritePngImage(image, path, untouched));
  EXPECT_EQ(untouched, (Bytes{1, 2, 3}));
  EXPECT_EQ(test::readFile(path), inMemory);

  // A colour above its alpha cannot be written: the replaced file is removed.
  c32bppDIB broken;
  fill(broken, {"broken", 1, {200, 10, 10, 100}, true});
  EXPECT_FALSE(cPNGwriter().WritePngImage(broken, path, untouched));
  EXPECT_FALSE(std::filesystem::exists(path));
  Bytes output = {1};
  // Unlike the empty-image failure, this one clears the output vector.
  EXPECT_FALSE(cPNGwriter().WritePngImage(broken, "", output));
  EXPECT_TRUE(output.empty());

  // A folder that does not exist makes the write fail.
  EXPECT_FALSE(cPNGwriter().WritePngImage(image, velmora::test::joinPath(folder, "missing\\out.png"), untouched));
}

}  // namespace
}  // namespace imaging
