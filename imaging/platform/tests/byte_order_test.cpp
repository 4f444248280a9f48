/*
 * Checks the swap on a plain value, on one with the sign bit set, and on a lone low byte.
 */
#include <gtest/gtest.h>

#include "imaging/platform/byte_order.h"

namespace imaging {
namespace {

TEST(ByteOrder, SwapReversesTheFourBytes) {
  EXPECT_EQ(SwapByteOrder(0x0D0A1A0A), 0x0A1A0A0D);
  EXPECT_EQ(SwapByteOrder(static_cast<std::int32_t>(0x80000001u)), 0x01000080);
  EXPECT_EQ(SwapByteOrder(0x000000FF), static_cast<std::int32_t>(0xFF000000u));
}

}  // namespace
}  // namespace imaging
