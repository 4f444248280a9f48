/*
 * Loads small GIF, icon/cursor and BMP files built by the fixtures and checks each image's size,
 * kind, alpha flag and chosen pixels. It also covers inputs a reader accepts without making an
 * image and inputs it refuses. Pixels are compared as B, G, R, A bytes through pixelAt,
 * premultiplied wherever alpha is below 255, and several tests confirm the input bytes come back
 * unchanged. The handle tests build real icons, a DIB section and an enhanced metafile through the
 * platform's GDI.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "imaging/image/picture_helpers.h"
#include "imaging/readers/bmp_reader.h"
#include "imaging/readers/gif_reader.h"
#include "imaging/readers/ico_reader.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

// B, G, R, A of the pixel at (x, y), y = 0 the top row.
Bytes pixelAt(const c32bppDIB& image, int x, int y) {
  // Rows are stored bottom-up, so row y from the top is memory row Height-1-y: in a 4 x 2 image,
  // (3, 1) starts 12 bytes into the buffer.
  const std::uint8_t* p =
      image.BitsPointer() + (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
  return Bytes(p, p + 4);
}

std::int32_t whole(const Bytes& bytes) { return static_cast<std::int32_t>(bytes.size()); }

TEST(GifReader, OpaqueAndTransparentFirstFrames) {
  const Bytes table = test::Palette(4);
  const Bytes indices = {0, 1, 2, 3, 3, 2, 1, 0};
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    test::GifBuilder builder("GIF89a", 40, 40, table);
    if (transparent) builder.control(true, 2);
    const Bytes file = builder.frame(3, 3, 4, 2, indices).trailer().bytes;
    const Bytes before = file;
    c32bppDIB image;
    image.DestroyDIB();
    ASSERT_TRUE(cGIFparser().LoadStream(file, image, 0, whole(file)));
    // The image takes the frame's 4 x 2 size rather than the 40 x 40 screen, and the frame's (3,
    // 3) offset does not move its pixels.
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.ImageType(), ikGif);
    EXPECT_EQ(image.Alpha(), transparent);
    // Palette entry i sits at table[3i..3i+2] as R, G, B. Index 1 lands at (1, 0), index 2 at (2,
    // 0), and index 0 at (3, 1), the last pixel of the second row 3 2 1 0.
    EXPECT_EQ(pixelAt(image, 1, 0), (Bytes{table[5], table[4], table[3], 255}));
    // The control block's transparent index 2 comes out as four zero bytes.
    EXPECT_EQ(pixelAt(image, 2, 0), (transparent ? Bytes(4, 0) : Bytes{table[8], table[7], table[6], 255}));
    EXPECT_EQ(pixelAt(image, 3, 1), (Bytes{table[2], table[1], table[0], 255}));
    EXPECT_EQ(file, before);
  }
}

TEST(GifReader, CutOffFileIsTakenWithoutAnImage) {
  Bytes file = test::GifBuilder("GIF89a", 4, 4, test::Palette(4)).frame(0, 0, 4, 4, Bytes(16, 1)).bytes;
  // With no trailer, dropping 3 bytes cuts off the data's terminator and part of its last
  // sub-block. The reader still reports success but makes no image, while 60 bytes of 'x' are
  // refused outright.
  file.resize(file.size() - 3);
  c32bppDIB image;
  EXPECT_TRUE(cGIFparser().LoadStream(file, image, 0, whole(file)));
  EXPECT_FALSE(image.Handle());
  EXPECT_FALSE(cGIFparser().LoadStream(Bytes(60, 'x'), image, 0, 60));
}

// 2 x 2, 4 bits: indices 1 2 / 3 1 from the top, the top-left pixel masked.
Bytes fourBitIcon(std::uint16_t idType, bool masked) {
  // 16 table entries of B, G, R, 0, with the first four set to greys 0, 60, 120 and 180, so
  // indices 1 2 / 3 1 show 60, 120 / 180, 60.
  Bytes table(16 * 4, 0);
  for (int i = 0; i < 4; ++i) table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = static_cast<std::uint8_t>(i * 60);
  test::IconImage entry{2, 2, 4,
                        test::BitmapEntryData(2, 2, 4, table, {1, 2, 3, 1}, masked ? Bytes{1, 0, 0, 0} : Bytes{}, 4)};
  return test::BuildIconFile(idType, {entry});
}

TEST(IcoReader, MaskedBitmapEntries) {
  struct Case {
    std::uint16_t idType;
    bool masked;
    ImageKind kind;
  };
  for (const Case& c : {Case{1, true, ikIcon}, Case{1, false, ikIcon}, Case{2, true, ikCursor}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.idType << (c.masked ? " masked" : ""));
    const Bytes file = fourBitIcon(c.idType, c.masked);
    const Bytes before = file;
    c32bppDIB image;
    std::int32_t length = 0;
    ASSERT_TRUE(cICOparser().LoadStream(file, 0, 0, &image, 0, length, 32, 0));
    EXPECT_EQ(length, whole(file)) << "0 means the rest, written back";
    ASSERT_EQ(image.Width(), 2);
    EXPECT_EQ(image.ImageType(), c.kind);
    // Alpha is set only when a mask bit is set, for icons and cursors alike.
    EXPECT_EQ(image.Alpha(), c.masked);
    EXPECT_EQ(pixelAt(image, 0, 0), c.masked ? Bytes(4, 0) : (Bytes{60, 60, 60, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bytes{120, 120, 120, 255}));
    EXPECT_EQ(pixelAt(image, 0, 1), (Bytes{180, 180, 180, 255}));
    EXPECT_EQ(file, before) << "the caller's bytes are not rewritten";
  }
}

TEST(IcoReader, ThirtyTwoBitEntryIgnoresItsMaskAndThePickFollowsTheWantedSize) {
  auto entry = [](std::uint8_t size, std::uint8_t alpha) {
    // Every byte of an entry (B, G, R and A) holds the given alpha, so the 16 and 32 entries are
    // fully transparent and the 48 entry is 200 throughout.
    const Bytes pixels(static_cast<std::size_t>(size) * size * 4, alpha);
    return test::IconImage{size, size, 32, test::BitmapEntryData(size, size, 32, {}, pixels, {}, 32)};
  };
  const Bytes file = test::BuildIconFile(1, {entry(16, 0), entry(32, 0), entry(48, 200)});
  c32bppDIB image;
  std::int32_t length = whole(file);
  // Asking for 40 x 40 picks the 48 entry rather than the 32 one; asking for 32 x 32 below picks
  // the exact size.
  ASSERT_TRUE(cICOparser().LoadStream(file, 40, 40, &image, 0, length, 32, 0));
  EXPECT_EQ(image.Width(), 48);
  EXPECT_EQ(image.ImageType(), ikAlphaIcon);
  EXPECT_EQ(pixelAt(image, 5, 5), (Bytes{156, 156, 156, 200})) << "200 x 200 / 255, premultiplied";

  ASSERT_TRUE(cICOparser().LoadStream(file, 32, 32, &image, 0, length, 32, 0));
  EXPECT_EQ(image.Width(), 32);
  EXPECT_TRUE(image.Alpha());
  EXPECT_EQ(pixelAt(image, 0, 0), Bytes(4, 0)) << "alpha 0 everywhere, the empty mask not consulted";
}

TEST(IcoReader, PngEntriesGoToThePngReader) {
  test::IconImage png{0, 0, 0, test::PngHead(20, 10, 8, 6)};
  const Bytes file = test::BuildIconFile(1, {png});
  std::size_t handed = 0;
  // A reader made with this callback hands a PNG entry's bytes to it instead of decoding them. The
  // callback only records the span's size (the 33-byte PngHead) and makes a 20 x 10 image.
  cICOparser reader([&](std::span<const std::uint8_t> bytes, c32bppDIB& image, ULONG_PTR) {
    handed = bytes.size();
    return image.InitializeDIB(20, 10);
  });
  c32bppDIB image;
  std::int32_t length = 0;
  ASSERT_TRUE(reader.LoadStream(file, 0, 0, &image, 0, length, 32, 0));
  EXPECT_EQ(handed, png.data.size());
  EXPECT_EQ(image.ImageType(), ikPngIcon);
  EXPECT_EQ(reader.Width(1), 20);
}

TEST(IcoReader, EntriesOutsideTheDataAreTakenWithoutAnImage) {
  test::IconImage entry{4, 4, 4, test::BitmapEntryData(4, 4, 4, Bytes(64, 9), Bytes(16, 1), {}, 4)};
  // offsetShift 5000 points the directory entry past the end of the file.
  entry.offsetShift = 5000;
  const Bytes outside = test::BuildIconFile(1, {entry});
  test::IconImage large = entry;
  large.offsetShift = 0;
  large.width = large.height = 64;  // the directory claims more bits than the entry holds
  const Bytes tooLarge = test::BuildIconFile(1, {large});
  // Both files are accepted without an image, as the cut-off GIF is.
  for (const Bytes& file : {outside, tooLarge}) {
    c32bppDIB image;
    std::int32_t length = 0;
    EXPECT_TRUE(cICOparser().LoadStream(file, 0, 0, &image, 0, length, 32, 0));
    EXPECT_FALSE(image.Handle());
  }
}

TEST(IcoReader, IconHandlesConvertThroughAlphaOrMask) {
  for (bool withAlpha : {false, true}) {
    SCOPED_TRACE(withAlpha ? "alpha" : "mask");
    // Colours are 32-bit words, red, green, blue and white, whose bytes in memory run B, G, R, A;
    // setting the top byte to 0x80 gives every pixel partial alpha.
    std::uint32_t colour[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    if (withAlpha)
      for (auto& c : colour) c |= 0x80000000;
    const std::uint8_t maskBits[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};  // 2 rows of 2 pixels, words padded
    // The mask's one set bit covers the top-left pixel, and a set AND-mask bit makes that pixel
    // transparent.
    ICONINFO info{TRUE, 0, 0, CreateBitmap(2, 2, 1, 1, maskBits), CreateBitmap(2, 2, 1, 32, colour)};
    HICON icon = CreateIconIndirect(&info);
    // The icon holds its own copies of the bitmaps, so these can be deleted at once.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    ASSERT_TRUE(icon);
    c32bppDIB image;
    EXPECT_TRUE(cICOparser().ConvertstdPicTo32bpp(icon, image));
    DestroyIcon(icon);
    ASSERT_EQ(image.Width(), 2);
    EXPECT_EQ(image.ImageType(), withAlpha ? ikAlphaIcon : ikIcon);
    EXPECT_TRUE(image.Alpha());
    if (!withAlpha) {
      EXPECT_EQ(pixelAt(image, 0, 0), Bytes(4, 0)) << "the masked pixel";
      // Pixel (1, 0) is the second word, 0x0000FF00, which comes out as opaque green because the
      // mask, not the zero colour alpha, decides its alpha.
      EXPECT_EQ(pixelAt(image, 1, 0), (Bytes{0, 255, 0, 255}));
    }
  }
  c32bppDIB image;
  EXPECT_FALSE(cICOparser().ConvertstdPicTo32bpp(nullptr, image));
}

TEST(BmpReader, ThirtyTwoBitFilesAreReadDirectly) {
  // Straight alpha: a half-transparent red and an opaque blue over one transparent pixel.
  const Bytes rows = {0, 0, 200, 128, 255, 0, 0, 255, 0, 0, 0, 0, 9, 9, 9, 255};
  struct Case {
    const char* name;
    Bytes file;
    ImageKind kind;
    bool alpha;
  };
  Bytes opaqueRows = rows;
  // With every alpha byte cleared, the file reads as an ordinary opaque bitmap, as the expected
  // 255 below shows.
  for (std::size_t i = 3; i < opaqueRows.size(); i += 4) opaqueRows[i] = 0;
  const Case cases[] = {
      {"bottom-up", test::BuildBmp(2, 2, 32, rows), ikStraightAlphaBitmap, true},
      {"top-down", test::BuildBmp(2, -2, 32, rows), ikStraightAlphaBitmap, true},
      {"alpha all 0", test::BuildBmp(2, 2, 32, opaqueRows), ikBitmap, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three filler bytes come before the file, so the reader has to start at the offset 3 passed
    // with it.
    Bytes padded(3, 0xEE);
    padded.insert(padded.end(), c.file.begin(), c.file.end());
    c32bppDIB image;
    ASSERT_TRUE(cBMPparser().LoadStream(padded, image, 3, whole(c.file)));
    EXPECT_EQ(image.ImageType(), c.kind);
    EXPECT_EQ(image.Alpha(), c.alpha);
    if (c.alpha) {
      // Premultiplied: red 200 at alpha 128 becomes 200 x 128 / 255 = 100.
      EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{0, 0, 100, 128}));
      EXPECT_EQ(pixelAt(image, 0, 1), Bytes(4, 0));
    } else {
      EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{0, 0, 200, 255}));
    }
  }
}

TEST(BmpReader, OtherFormatsGoToThePlatformDecoder) {
  const Bytes rows24 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 1, 2, 3};
  struct Case {
    const char* name;
    Bytes file;
    bool loads;
  };
  const Case cases[] = {
      {"24-bit", test::BuildBmp(2, 2, 24, rows24), true},
      {"width 0 is not handed on", test::BuildBmp(0, 2, 24, {}), false},
      {"not a picture", Bytes(60, 'z'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c32bppDIB image;
    EXPECT_EQ(cBMPparser().LoadStream(c.file, image, 0, whole(c.file)), c.loads);
    if (!c.loads) continue;
    EXPECT_EQ(image.ImageType(), ikBitmap);
    EXPECT_FALSE(image.Alpha());
    EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{0, 0, 255, 255}));
  }

  // Rows cut short reach no decoder: the platform's would read past the data.
  for (int bits : {8, 24, 32}) {
    // 800 bytes cover 10 rows of 20 pixels even at 32 bits. Dropping the last byte leaves the
    // pixel rows one byte short of what the header declares.
    Bytes cut = test::BuildBmp(20, 10, bits, Bytes(800, 0x40));
    cut.resize(cut.size() - 1);
    c32bppDIB image;
    EXPECT_FALSE(cBMPparser().LoadStream(cut, image, 0, whole(cut))) << bits;
    EXPECT_FALSE(image.Handle());
  }
}

TEST(BmpReader, AlphaMasksAreKept) {
  // A 124-byte V5 header with compression 3 and ARGB 4444 masks, written inside the header.
  const test::BmpHeader v5{124, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}};
  // One top-down row of two 16-bit pixels stored low byte first: 0x8F41 and 0xFFFF.
  const Bytes file = test::BuildBmp(2, -1, 16, {0x41, 0x8F, 0xFF, 0xFF}, v5);
  c32bppDIB image;
  ASSERT_TRUE(cBMPparser().LoadStream(file, image, 0, whole(file)));
  EXPECT_EQ(image.ImageType(), ikStraightAlphaBitmap);
  EXPECT_TRUE(image.Alpha());
  // Each 4-bit channel scales by 17: A 8 becomes 136, R F becomes 255, G 4 becomes 68, B 1 becomes
  // 17. Multiplying R, G and B by 136/255 then gives 136, 36 and 9.
  EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{9, 36, 136, 136})) << "ARGB 8F41, premultiplied";
  EXPECT_EQ(pixelAt(image, 1, 0), Bytes(4, 255));
}

TEST(BmpReader, PicturesAndHandlesConvert) {
  // A premultiplied DIB section.
  BITMAPINFO info{};
  // A 2 x 1, 32-bit bottom-up section. Its first pixel's colour 50 does not exceed its alpha 128,
  // which fits premultiplied data, and the reader keeps it unchanged.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(section);
  const std::uint8_t pixels[8] = {50, 50, 50, 128, 10, 20, 30, 255};
  std::memcpy(bits, pixels, sizeof pixels);
  c32bppDIB image;
  ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(nullptr, section, image, 0));
  EXPECT_EQ(image.ImageType(), ikPremultipliedBitmap);
  EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{50, 50, 50, 128}));
  DeleteObject(section);

  // An enhanced metafile that fills its left half: the untouched right half turns transparent.
  const RECT frame{0, 0, 2540, 2540};  // 1 inch square, in 0.01 mm
  HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  RECT left{0, 0, 20, 200};
  FillRect(recorder, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
  // Called first with no buffer, GetEnhMetaFileBits returns the size; the second call fills the
  // buffer.
  Bytes recorded(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(recorded.size()), recorded.data());
  DeleteEnhMetaFile(metafile);
  // Read from its bytes: Wine gives a picture made from the handle no size.
  auto picture = PictureFromBytes(recorded, 0, recorded.size());
  ASSERT_TRUE(picture);
  ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(picture.Get(), nullptr, image, 0));
  // The one-inch frame is drawn at the screen's logical pixels per inch, so the width equals that
  // DPI.
  EXPECT_EQ(image.Width(), GetDeviceCaps(GetDC(nullptr), LOGPIXELSX));
  EXPECT_EQ(image.ImageType(), ikEnhMetafile);
  EXPECT_TRUE(image.Alpha());
  EXPECT_EQ(pixelAt(image, 0, 0), (Bytes{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(image, image.Width() - 1, 0), Bytes(4, 0));
}

}  // namespace
}  // namespace imaging
