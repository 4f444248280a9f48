/*
 * Checks ColorCountOfDepth for each depth. Depths 1, 2, 4 and 8 give 2 to that power, and every
 * other depth maps to a fixed value from the table.
 */
#include <gtest/gtest.h>

#include "imaging/image/icon_sizes.h"

namespace imaging {
namespace {

TEST(IconSizes, ColourCountOfEachDepth) {
  struct Case {
    std::int32_t depth, count;
  };
  const Case cases[] = {{1, 2},        {2, 4},          {4, 16},  {8, 256},     {16, 16776960},
                        {0, 16776960}, {24, -16777216}, {32, -1}, {3, 16776960}};
  for (const Case& c : cases) EXPECT_EQ(ColorCountOfDepth(c.depth), c.count) << c.depth;
}

}  // namespace
}  // namespace imaging
