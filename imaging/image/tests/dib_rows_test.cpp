/*
 * Checks DIB row sizes and little-endian 32-bit reads at unaligned offsets.
 */
#include <gtest/gtest.h>

#include "imaging/image/dib_rows.h"

namespace imaging {
namespace {

TEST(DibRows, RowsRoundUpToWholeWords) {
  struct Case {
    std::uint8_t bitCount;
    std::int32_t width;
    std::int32_t expected;
  };
  // Rows round up to a multiple of four bytes: 24 bits × 5 = 15 bytes becomes 16, and 1 bit × 33
  // needs 5 bytes, which becomes 8.
  const Case cases[] = {{24, 5, 16}, {1, 33, 8}, {32, 7, 28}, {24, 3, 12}, {8, 0, 0}, {4, 1, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(AlignedRowBytes(c.bitCount, c.width), c.expected) << int(c.bitCount) << " x " << c.width;
  }
}

TEST(DibRows, ReadLongAtReadsLittleEndianFromAnyOffset) {
  const std::uint8_t bytes[] = {0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadLongAt(bytes + 1), 0x12345678);
  // The top byte 0xFF sets the sign bit, so the value comes back negative.
  EXPECT_EQ(ReadLongAt(bytes + 4), static_cast<std::int32_t>(0xFFFFFF12u));
}

}  // namespace
}  // namespace imaging
