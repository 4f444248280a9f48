/*
 * Checks BmpBytes, which writes a picture as BMP file bytes. Both forms have a 54-byte file and
 * info header; after it come either the raw 32-bit pixel memory or 24-bit rows padded to four
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/image/bmp_bytes.h"
#include "imaging/image/dib_rows.h"
#include "imaging/render/tests/pixel_fixture.h"

namespace imaging {
namespace {

using test::Picture;

std::int32_t field32(const std::vector<std::uint8_t>& bytes, std::size_t at) { return ReadLongAt(&bytes[at]); }
// Reads a little-endian 16-bit field, in the same byte order ReadLongAt uses for 32-bit fields.
int field16(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

TEST(BmpBytes, HeadersOfBothForms) {
  struct Case {
    bool alpha;
    int bitCount;
  };
  for (const Case c : {Case{false, 24}, Case{true, 32}}) {
    SCOPED_TRACE(c.bitCount);
    std::vector<std::uint8_t> bmp;
    BmpBytes(Picture::numbered(3, 2).view(), c.alpha, bmp);
    // The 24-bit rows are 3 × 3 = 9 bytes, padded to 12, so two rows take 24 bytes, the same as 3
    // × 2 × 4 in the 32-bit form.
    ASSERT_EQ(bmp.size(), 78u);  // 54 + 12 x 2 or 54 + 24
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(field32(bmp, 2), 78);
    EXPECT_EQ(field32(bmp, 6), 0);
    // Offset 10 holds the start of the pixel data, 14 the info header size, and 18 and 22 the
    // width and height. A positive height means the rows are stored bottom-up.
    EXPECT_EQ(field32(bmp, 10), 54);
    EXPECT_EQ(field32(bmp, 14), 40);
    EXPECT_EQ(field32(bmp, 18), 3);
    EXPECT_EQ(field32(bmp, 22), 2);
    EXPECT_EQ(field16(bmp, 26), 1);
    EXPECT_EQ(field16(bmp, 28), c.bitCount);
    EXPECT_EQ(field32(bmp, 30), 0);
    // Offset 30 is the compression, 0 for uncompressed, and 34 the pixel data size, 24 in both
    // forms.
    EXPECT_EQ(field32(bmp, 34), 24);
    for (std::size_t at = 38; at < 54; ++at) EXPECT_EQ(bmp[at], 0);
  }
}

TEST(BmpBytes, ThirtyTwoBitFormKeepsThePixelMemory) {
  Picture picture = Picture::numbered(3, 2);
  picture.set(1, 1, {10, 20, 30, 40});
  std::vector<std::uint8_t> bmp;
  BmpBytes(picture.view(), true, bmp);
  ASSERT_EQ(bmp.size(), 78u);
  EXPECT_EQ(std::memcmp(bmp.data() + 54, picture.view().bits, 24), 0);
}

TEST(BmpBytes, TwentyFourBitRowsArePaddedBottomRowFirst) {
  std::vector<std::uint8_t> bmp;
  BmpBytes(Picture::numbered(3, 2).view(), false, bmp);
  const std::vector<std::uint8_t> rows(bmp.begin() + 54, bmp.end());
  // Each pixel is written blue, green, red, with blue holding the column and green the row. Row 1
  // comes first because the positive height stores rows bottom-up, and three zero bytes pad each
  // 9-byte row.
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 0, 2, 1, 0, 0, 0, 0,  // picture row 1
                                             0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace imaging
