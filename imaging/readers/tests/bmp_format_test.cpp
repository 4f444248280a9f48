#include <gtest/gtest.h>

#include "imaging/readers/bmp_format.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

TEST(BmpFormat, RouteByHeader) {
  const Bytes rows32(2 * 2 * 4, 0x55);
  const Bytes good = test::BuildBmp(2, 2, 32, rows32);
  Bytes cut = good;
  cut.resize(cut.size() - 1);
  Bytes farPixels = good;
  farPixels[13] = 0x7F;  // bfOffBits far past the end

  struct Case {
    const char* name;
    Bytes file;
    BmpRoute route;
    bool isBmp;
  };
  const Case cases[] = {
      {"32-bit bottom-up", good, BmpRoute::Direct, true},
      {"32-bit top-down", test::BuildBmp(2, -2, 32, rows32), BmpRoute::Direct, true},
      {"24-bit", test::BuildBmp(2, 2, 24, Bytes(12, 1)), BmpRoute::Platform, true},
      {"bit fields", test::BuildBmp(2, 2, 32, rows32, 3), BmpRoute::Platform, true},
      {"cut before the last row ends", cut, BmpRoute::Platform, true},
      {"pixel offset beyond the data", farPixels, BmpRoute::Platform, true},
      {"width 0", test::BuildBmp(0, 2, 32, {}), BmpRoute::Refused, true},
      {"height 0", test::BuildBmp(2, 0, 32, {}), BmpRoute::Refused, true},
      {"not BM", Bytes{'J', 'F', 0, 0}, BmpRoute::Platform, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BmpLayout layout = ReadBmpLayout(c.file);
    EXPECT_EQ(layout.route, c.route);
    EXPECT_EQ(layout.isBmp, c.isBmp);
    test::WriteSeed("bmp", std::string(c.name) + ".bmp", c.file);
  }
}

TEST(BmpFormat, TopDownAndBottomUpGiveTheSamePixels) {
  Bytes rows;
  for (int i = 0; i < 3 * 2 * 4; ++i) rows.push_back(static_cast<std::uint8_t>(i * 9));
  const Bytes up = test::BuildBmp(3, 2, 32, rows);
  const Bytes down = test::BuildBmp(3, -2, 32, rows);
  Bytes fromUp(rows.size()), fromDown(rows.size());
  CopyBmpRows(up, ReadBmpLayout(up), fromUp.data());
  CopyBmpRows(down, ReadBmpLayout(down), fromDown.data());
  EXPECT_EQ(fromUp, fromDown);
  EXPECT_EQ(Bytes(fromUp.begin(), fromUp.begin() + 12), Bytes(rows.begin() + 12, rows.end()))
      << "the first row in memory is the bottom one";
}

TEST(BmpFormat, HimetricToPixelsRoundsHalvesToEven) {
  struct Case {
    std::int32_t value, perInch, expected;
  };
  const Case cases[] = {
      {2540, 96, 96}, {2540, 120, 120}, {1270, 1, 0}, {3810, 1, 2}, {6350, 1, 2}, {8890, 1, 4}, {0, 96, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HimetricToPixels(c.value, c.perInch), c.expected) << c.value << " at " << c.perInch;
}

}  // namespace
}  // namespace imaging
