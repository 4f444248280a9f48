/*
 * Checks ClassifyAlpha on small BGRA buffers, two pixels per row. Each case gives the pixels, the
 * kind passed in, the kind expected back and the bytes expected after fixing. Every case runs
 * twice: without fixing, to prove that classifying alone leaves the bytes as they were, and with
 * fixing, to compare against the fixed pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imaging/image/alpha_classification.h"

namespace imaging {
namespace {

// Fields run b, g, r, a, the byte order bytesOf writes each pixel into memory.
struct Pixel {
  std::uint8_t b, g, r, a;
};

std::vector<std::uint8_t> bytesOf(const std::vector<Pixel>& pixels) {
  std::vector<std::uint8_t> bytes;
  for (const Pixel& p : pixels) bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a});
  return bytes;
}

constexpr Pixel kOpaque{30, 20, 10, 255};

TEST(AlphaClassification, KindsAndFixes) {
  struct Case {
    const char* name;
    std::vector<Pixel> pixels;  // two per row
    ImageKind kindIn;
    ImageKind kind;
    std::vector<Pixel> fixed;
  };
  // In the straight-alpha cases the fixed colours are the channels scaled by alpha / 255: 200 ×
  // 128 / 255 ≈ 100 and 10 × 128 / 255 ≈ 5. With alpha 100 the first case gives 200 × 100 / 255 ≈
  // 78. Cases with no alpha in use come back at alpha 255 with their colours kept.
  const Case cases[] = {
      {"all opaque", {kOpaque, kOpaque, kOpaque, kOpaque}, ikBitmap, ikBitmap, {kOpaque, kOpaque, kOpaque, kOpaque}},
      {"all zero alpha with colour under it",
       {{1, 2, 3, 0}, {0, 0, 9, 0}},
       ikBitmap,
       ikBitmap,
       {{1, 2, 3, 255}, {0, 0, 9, 255}}},
      {"premultiplied pixel among opaque ones",
       {kOpaque, kOpaque, {10, 10, 10, 128}, kOpaque},
       ikBitmap,
       ikPremultipliedBitmap,
       {kOpaque, kOpaque, {10, 10, 10, 128}, kOpaque}},
      {"straight pixel among opaque ones",
       {kOpaque, {10, 10, 200, 128}, kOpaque, kOpaque},
       ikBitmap,
       ikStraightAlphaBitmap,
       {kOpaque, {5, 5, 100, 128}, kOpaque, kOpaque}},
      {"early stop on the first pixel is straight",
       {{0, 0, 200, 100}, kOpaque, kOpaque, kOpaque},
       ikBitmap,
       ikStraightAlphaBitmap,
       {{0, 0, 78, 100}, kOpaque, kOpaque, kOpaque}},
      {"colour under zero alpha then opaque",
       {{0, 0, 1, 0}, kOpaque},
       ikBitmap,
       ikStraightAlphaBitmap,
       {{0, 0, 0, 0}, kOpaque}},
      {"colour under zero alpha then half alpha",
       {{0, 0, 1, 0}, {1, 1, 1, 2}},
       ikBitmap,
       ikStraightAlphaBitmap,
       {{0, 0, 0, 0}, {0, 0, 0, 2}}},
      {"transparent and opaque mix is premultiplied",
       {{0, 0, 0, 0}, kOpaque},
       ikBitmap,
       ikPremultipliedBitmap,
       {{0, 0, 0, 0}, kOpaque}},
      {"no scan asked: alpha unused",
       {{0, 0, 200, 100}, {0, 0, 0, 0}},
       ikNoImage,
       ikBitmap,
       {{0, 0, 200, 255}, {0, 0, 0, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two pixels per row make the stride passed below 8 bytes, so four pixels give two rows.
    const std::size_t rows = c.pixels.size() / 2;
    std::vector<std::uint8_t> classified = bytesOf(c.pixels);
    const AlphaClass onlyClassified = ClassifyAlpha(classified.data(), 8, rows, false, c.kindIn);
    EXPECT_EQ(onlyClassified.kind, c.kind);
    // hasAlpha is expected to be true exactly when the kind is anything but ikBitmap.
    EXPECT_EQ(onlyClassified.hasAlpha, c.kind != ikBitmap);
    EXPECT_EQ(classified, bytesOf(c.pixels)) << "classifying alone changed pixels";

    std::vector<std::uint8_t> fixed = bytesOf(c.pixels);
    const AlphaClass withFix = ClassifyAlpha(fixed.data(), 8, rows, true, c.kindIn);
    EXPECT_EQ(withFix.kind, c.kind);
    EXPECT_EQ(fixed, bytesOf(c.fixed));
  }
}

TEST(AlphaClassification, ScanCoversEveryRow) {
  // The straight pixel sits in the last row; rows are 3 pixels wide.
  std::vector<Pixel> pixels(9, kOpaque);
  pixels[8] = {0, 0, 255, 254};
  std::vector<std::uint8_t> bytes = bytesOf(pixels);
  // A stride of 12 is three 4-byte pixels. Only the last pixel of the third row is not opaque, and
  // its red 255 exceeds its alpha 254, which a premultiplied pixel cannot have. A straight result
  // therefore proves the scan reached the final row.
  EXPECT_EQ(ClassifyAlpha(bytes.data(), 12, 3, false, ikBitmap).kind, ikStraightAlphaBitmap);
}

}  // namespace
}  // namespace imaging
