// Layout choice of the PNG writer, checked on its chunks, and its output read
// back by the own decoder.
#include <gtest/gtest.h>

#include <map>

#include "imaging/codecs/inflate.h"
#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/png_encoder.h"
#include "imaging/codecs/tests/codec_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

// The fields are in BGRA memory order, so the brace lists below give blue first, and in a
// premultiplied colour no channel may exceed a.
struct Pixel {
  std::uint8_t b, g, r, a;
};

// Takes red first so it reads naturally, and stores it last.
Pixel opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {b, g, r, 255}; }
Pixel grey(std::uint8_t level) { return {level, level, level, 255}; }
// Fully transparent black, the only clear pixel the cases feed to the encoder.
constexpr Pixel kClear = {0, 0, 0, 0};

// order keeps every chunk type in the order met. data keeps one entry per type, the last one read,
// so repeated IDATs would show in order but not in data.
struct Chunks {
  std::vector<std::string> order;
  std::map<std::string, Bytes> data;
};

// Skips the 8-byte signature, then walks length, type, data and CRC. The CRC is not read, and the
// loop stops once fewer than 12 bytes remain for a chunk.
Chunks readChunks(const Bytes& png) {
  Chunks chunks;
  for (std::size_t pos = 8; pos + 12 <= png.size();) {
    const std::size_t length =
        (std::size_t{png[pos]} << 24) | (png[pos + 1] << 16) | (png[pos + 2] << 8) | png[pos + 3];
    const std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
    chunks.order.push_back(type);
    chunks.data[type] = Bytes(png.begin() + pos + 8, png.begin() + pos + 8 + length);
    pos += 12 + length;
  }
  return chunks;
}

// Pixels listed top row first, as one sees the picture; stored bottom-up.
Bytes toBits(const std::vector<Pixel>& pixels, std::int32_t width) {
  // With the photographs, 400 / 20 gives a height of 20. The width must divide the pixel count.
  const std::size_t height = pixels.size() / width;
  Bytes bits;
  // y-- > 0 runs y from height - 1 down to 0 without the unsigned wrap that a y >= 0 test would
  // hit, so the last listed row is written first.
  for (std::size_t y = height; y-- > 0;) {
    for (std::int32_t x = 0; x < width; ++x) {
      const Pixel& p = pixels[y * width + x];
      bits.insert(bits.end(), {p.b, p.g, p.r, p.a});
    }
  }
  return bits;
}

// Pixels differ by index: red is i * 7 % 251, green is i / 3, and blue runs from 1 to 200. Blue 0
// never occurs, so black (0, 0, 0) stays free for a transparency key. With alpha below 255 each
// channel is premultiplied by truncating division; for example, blue 200 at alpha 100 gives 200 *
// 100 / 255 = 78.
std::vector<Pixel> manyColours(std::size_t count, std::uint8_t alpha) {
  std::vector<Pixel> pixels;
  for (std::size_t i = 0; i < count; ++i) {
    const auto r = static_cast<std::uint8_t>(i * 7 % 251);
    const auto g = static_cast<std::uint8_t>(i / 3);
    const auto b = static_cast<std::uint8_t>(i % 200 + 1);  // blue 0 stays unused
    pixels.push_back(alpha == 255
                         ? opaque(r, g, b)
                         : Pixel{static_cast<std::uint8_t>(b * alpha / 255), static_cast<std::uint8_t>(g * alpha / 255),
                                 static_cast<std::uint8_t>(r * alpha / 255), alpha});
  }
  return pixels;
}

// Un-premultiplying and premultiplying both truncate, so a partially
// transparent colour may come back one lower; everything else is exact.
void expectSamePixels(const Bytes& actual, const Bytes& source, const char* name) {
  // Example: a grey 64 at alpha 128 is written as 64 * 255 / 128 = 127 and read back as 127 * 128
  // / 255 = 63, one lower, which is the only loss allowed.
  ASSERT_EQ(actual.size(), source.size()) << name;
  for (std::size_t i = 0; i < source.size(); i += 4) {
    const std::uint8_t alpha = source[i + 3];
    EXPECT_EQ(actual[i + 3], alpha) << name << " pixel " << i / 4;
    for (std::size_t c = 0; c < 3; ++c) {
      const int loss = source[i + c] - actual[i + c];
      if (alpha == 255 || alpha == 0) {
        EXPECT_EQ(loss, 0) << name << " pixel " << i / 4;
      } else {
        EXPECT_TRUE(loss == 0 || loss == 1) << name << " pixel " << i / 4;
      }
    }
  }
}

// alpha is the flag handed to the encoder. colourType, trns and plte are the expected IHDR byte 9
// and the exact chunk contents, with nullopt meaning that chunk must be absent. roundTrips false
// skips the pixel comparison for inputs whose pixels the encoder changes.
struct LayoutCase {
  const char* name;
  std::vector<Pixel> pixels;
  std::int32_t width;
  bool alpha;
  std::uint8_t colourType;
  std::optional<Bytes> trns;
  std::optional<Bytes> plte;
  bool roundTrips = true;
};

// In "several clear entries", pixel {10, 10, 20, 40} un-premultiplies to red 20 * 255 / 40 = 127
// and green and blue 63. That gives the PLTE entry 127, 63, 63 after the clear one, and tRNS 0, 40
// lists the clear entry, then the partial one, and leaves the opaque entries out. The grey keys
// follow the drawn levels: with levels 0, 5 and 9 drawn the key is 1, and with black unused the
// clear pixels share key 0.
std::vector<LayoutCase> layoutCases() {
  std::vector<Pixel> withClear = manyColours(400, 255);
  // Two clear pixels; since blue 0 is absent from the rest, the expected RGB key is 0, 0, 0.
  withClear[5] = withClear[77] = kClear;
  std::vector<Pixel> partial = manyColours(400, 255);
  // One pixel at alpha 20 forces full RGBA, type 6.
  partial[3] = {10, 10, 10, 20};
  std::vector<LayoutCase> cases = {
      {"opaque colours: palette in signed order",
       {opaque(200, 0, 0), opaque(0, 0, 255), opaque(0, 100, 0), opaque(200, 0, 0)},
       2,
       true,
       3,
       std::nullopt,
       Bytes{0, 0, 255, 0, 100, 0, 200, 0, 0}},
      {"opaque greys without alpha", {grey(0), grey(9), grey(200), grey(9)}, 2, false, 0, std::nullopt, std::nullopt},
      {"opaque greys with alpha: unused level 0 keyed", {grey(5), grey(9)}, 2, true, 0, Bytes{0, 0}, std::nullopt},
      {"opaque greys with alpha: lowest unused level",
       {grey(0), grey(5), grey(9), grey(0)},
       2,
       true,
       0,
       Bytes{0, 1},
       std::nullopt},
      {"opaque greys with alpha: no unused level",
       {grey(0), grey(1), grey(2), grey(2)},
       2,
       true,
       0,
       std::nullopt,
       std::nullopt},
      {"grey over transparency, black drawn",
       {kClear, grey(0), grey(1), kClear},
       2,
       true,
       0,
       Bytes{0, 2},
       std::nullopt},
      {"grey over transparency, no black", {kClear, grey(7), grey(1), kClear}, 2, true, 0, Bytes{0, 0}, std::nullopt},
      {"icon: transparent black first",
       {kClear, opaque(1, 2, 3), opaque(9, 8, 7), kClear},
       2,
       true,
       3,
       Bytes{0},
       Bytes{0, 0, 0, 9, 8, 7, 1, 2, 3}},
      {"one partial grey entry keeps the palette",
       {grey(50), {64, 64, 64, 128}},
       2,
       true,
       3,
       Bytes{128},
       Bytes{127, 127, 127, 50, 50, 50}},
      {"several clear entries lead the palette",
       {{10, 10, 20, 40}, kClear, opaque(1, 2, 3), opaque(3, 2, 1)},
       2,
       true,
       3,
       Bytes{0, 40},
       Bytes{0, 0, 0, 127, 63, 63, 3, 2, 1, 1, 2, 3}},
      {"clear pixel in an opaque grey image", {grey(4), {0, 0, 0, 0}}, 2, false, 2, std::nullopt, std::nullopt, false},
      {"photograph", manyColours(400, 255), 20, false, 2, std::nullopt, std::nullopt},
      {"photograph with clear pixels: blue key", withClear, 20, true, 2, Bytes{0, 0, 0, 0, 0, 0}, std::nullopt},
      {"photograph with partial alpha", partial, 20, true, 6, std::nullopt, std::nullopt},
      {"partial alpha everywhere", manyColours(400, 100), 20, true, 6, std::nullopt, std::nullopt},
      {"one pixel", {opaque(1, 2, 3)}, 1, true, 3, std::nullopt, Bytes{1, 2, 3}},
  };
  return cases;
}

TEST(PngEncoder, ChoosesLayoutAndReadsBack) {
  for (const LayoutCase& c : layoutCases()) {
    const Bytes bits = toBits(c.pixels, c.width);
    const std::int32_t height = static_cast<std::int32_t>(c.pixels.size()) / c.width;
    test::LinkedZlib zlib;
    Bytes png;
    ASSERT_TRUE(EncodePngImage({bits.data(), c.width, height, c.alpha}, zlib, png)) << c.name;
    const Chunks chunks = readChunks(png);
    // There is one IDAT only: the map in readChunks would hide a second, but this order check
    // would not.
    std::vector<std::string> expectedOrder = {"IHDR"};
    if (c.plte) expectedOrder.push_back("PLTE");
    if (c.trns) expectedOrder.push_back("tRNS");
    expectedOrder.insert(expectedOrder.end(), {"IDAT", "IEND"});
    EXPECT_EQ(chunks.order, expectedOrder) << c.name;
    const Bytes& header = chunks.data.at("IHDR");
    // Byte 8 of the IHDR data is the bit depth, and every layout is written at 8 bits.
    EXPECT_EQ(header[8], 8) << c.name;
    EXPECT_EQ(header[9], c.colourType) << c.name;
    if (c.trns) {
      EXPECT_EQ(chunks.data.at("tRNS"), *c.trns) << c.name;
    }
    if (c.plte) {
      EXPECT_EQ(chunks.data.at("PLTE"), *c.plte) << c.name;
    }

    // Palette and grey rows are unfiltered, RGB and RGBA rows use Paeth.
    const std::size_t bpp = c.colourType == 2 ? 3 : c.colourType == 6 ? 4 : 1;
    // Grey with alpha still uses one byte per pixel, since its transparency goes into tRNS rather
    // than into the rows. Each row carries one filter byte in front of its pixels, hence the + 1.
    Bytes rows(static_cast<std::size_t>(height) * (c.width * bpp + 1));
    ASSERT_TRUE(InflateData(rows, chunks.data.at("IDAT"))) << c.name;
    for (std::int32_t y = 0; y < height; ++y) {
      // The filter byte is 0 for one-byte pixels and 4 (Paeth) for RGB and RGBA.
      EXPECT_EQ(rows[y * (c.width * bpp + 1)], bpp == 1 ? 0 : 4) << c.name << " row " << y;
    }

    test::PixelBuffer image;
    // Decoding must succeed even when roundTrips is false.
    ASSERT_TRUE(DecodePngImage(png, &zlib, image).decoded) << c.name;
    if (c.roundTrips) {
      expectSamePixels(image.bits, bits, c.name);
    }
  }
}

// A clear pixel in input flagged as having no alpha comes back opaque white, which is why that
// layout case is written as RGB and skips the round trip.
TEST(PngEncoder, ClearPixelWithoutAlphaIsWrittenWhite) {
  const Bytes bits = toBits({grey(4), kClear}, 2);
  test::LinkedZlib zlib;
  Bytes png;
  ASSERT_TRUE(EncodePngImage({bits.data(), 2, 1, false}, zlib, png));
  test::PixelBuffer image;
  ASSERT_TRUE(DecodePngImage(png, &zlib, image).decoded);
  EXPECT_EQ(image.bits, (Bytes{4, 4, 4, 255, 255, 255, 255, 255}));
}

TEST(PngEncoder, Failures) {
  test::LinkedZlib zlib;
  Bytes png = {1, 2, 3};
  // A null, zero-sized image fails and clears the output, which held 1, 2, 3.
  EXPECT_FALSE(EncodePngImage({nullptr, 0, 0, true}, zlib, png));
  EXPECT_TRUE(png.empty());
  // A colour byte above its alpha is not premultiplied and cannot be written.
  for (std::size_t count : {2u, 400u}) {
    // A count of 2 gives one row and 400 gives 200 rows of two; in both, pixel 1 has blue 200 over
    // alpha 100.
    std::vector<Pixel> pixels = manyColours(count, 255);
    pixels[1] = {200, 10, 10, 100};
    const Bytes bits = toBits(pixels, 2);
    EXPECT_FALSE(EncodePngImage({bits.data(), 2, static_cast<std::int32_t>(count / 2), true}, zlib, png)) << count;
    // The output stays empty after each failure.
    EXPECT_TRUE(png.empty());
  }
}

}  // namespace
}  // namespace imaging
