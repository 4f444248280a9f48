/*
 * Checks how a c32bppDIB is saved: the BMP bit depth follows the alpha flag, a 32-bit BMP reloads
 * through cBMPparser to identical premultiplied pixels, an image never initialized writes nothing,
 * and PNG output decodes back to the original bytes. The tests share fill(), which builds a 3 x 2
 * image. BufferSink collects the decoder's output so it can be compared with the source bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/codecs/png_decoder.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/readers/bmp_reader.h"

namespace imaging {
namespace {

void fill(c32bppDIB& image, bool alpha) {
  ASSERT_TRUE(image.InitializeDIB(3, 2));
  // 3 x 2 pixels at 4 bytes make 24 bytes. Every alpha byte is 255 and every other byte holds its
  // own index, so byte 5 is 5.
  for (int i = 0; i < 24; ++i) image.BitsPointer()[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i);
  if (alpha) {
    // Pixel 0 becomes B 0, G 1, R 2, A 128. Each channel stays at or below alpha, so the pixel is
    // still valid premultiplied data.
    image.BitsPointer()[0] = 0;
    image.BitsPointer()[3] = 128;
  }
  image.SetHasAlpha(alpha);
}

TEST(ImageSaving, BmpFormFollowsTheAlphaFlag) {
  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha);
    c32bppDIB image;
    fill(image, alpha);
    std::vector<std::uint8_t> bmp;
    ASSERT_TRUE(image.SaveToStream(bmp));
    // Both forms give 78 bytes. The 32-bit form is a 54-byte header plus 24 bytes. In the 24-bit
    // form each row holds 3 x 3 = 9 bytes padded to 12, and 2 rows make 24.
    ASSERT_EQ(bmp.size(), 78u);
    // Offset 28 is the bit count field: 14 bytes of file header plus 14 bytes into
    // BITMAPINFOHEADER.
    EXPECT_EQ(bmp[28], alpha ? 32 : 24);
    if (alpha) {
      EXPECT_EQ(std::memcmp(bmp.data() + 54, image.BitsPointer(), 24), 0);
    }
  }
}

TEST(ImageSaving, ThirtyTwoBitBmpReadsBackAsPremultiplied) {
  c32bppDIB image;
  fill(image, true);
  std::vector<std::uint8_t> bmp;
  ASSERT_TRUE(image.SaveToStream(bmp));
  c32bppDIB loaded;
  // The stream is read from offset 0 over its whole length.
  ASSERT_TRUE(cBMPparser().LoadStream(bmp, loaded, 0, static_cast<std::int32_t>(bmp.size())));
  ASSERT_EQ(loaded.Width(), 3);
  ASSERT_EQ(loaded.Height(), 2);
  EXPECT_EQ(std::memcmp(loaded.BitsPointer(), image.BitsPointer(), 24), 0);
  EXPECT_EQ(loaded.ImageType(), ikPremultipliedBitmap);
  EXPECT_TRUE(loaded.Alpha());
}

TEST(ImageSaving, NothingIsWrittenWithoutAnImage) {
  c32bppDIB empty;
  // The 7 is a marker, so the test can show that a failed save leaves the vector untouched.
  std::vector<std::uint8_t> out{7};
  EXPECT_FALSE(empty.SaveToStream(out));
  EXPECT_EQ(out, std::vector<std::uint8_t>{7});
  EXPECT_FALSE(empty.SaveToStream_PNG(out));
}

// Decoded pixels land in a plain buffer.
class BufferSink : public PngImageSink {
 public:
  std::uint8_t* InitializeDIB(std::int32_t width, std::int32_t height) override {
    // Width is widened to size_t before multiplying, so the byte count is computed in size_t. The
    // buffer starts zeroed.
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return pixels.data();
  }
  void DestroyDIB() override { pixels.clear(); }
  std::vector<std::uint8_t> pixels;
};

// With GDI+ the PNG comes from GDI+; in the run without GDI+ from the own writer over zlib.
TEST(ImageSaving, PngBytesDecodeToTheSamePixels) {
  c32bppDIB image;
  ASSERT_TRUE(image.InitializeDIB(3, 2));
  // Pixels 1 and 5 are fully transparent zeros and the rest are opaque, so a PNG round trip must
  // reproduce these exact bytes.
  const std::uint8_t pixels[24] = {10, 20, 30, 255, 0, 0, 0, 0,   40, 50, 60, 255,
                                   70, 80, 90, 255, 1, 2, 3, 255, 0,  0,  0,  0};
  std::memcpy(image.BitsPointer(), pixels, sizeof pixels);
  image.SetHasAlpha(true);
  // The check comes after the pixels are set up, so a skip still exercises InitializeDIB.
  if (!image.isGDIplusEnabled() && !image.isZlibEnabled()) GTEST_SKIP() << "neither GDI+ nor zlib";
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(image.SaveToStream_PNG(png));
  ASSERT_TRUE(HasPngSignature(png));
  BufferSink sink;
  const PngDecodeResult decoded = DecodePngImage(png, nullptr, sink);
  ASSERT_TRUE(decoded.decoded);
  EXPECT_EQ(decoded.width, 3);
  EXPECT_EQ(decoded.height, 2);
  EXPECT_EQ(sink.pixels, std::vector<std::uint8_t>(pixels, pixels + 24));
}

}  // namespace
}  // namespace imaging
