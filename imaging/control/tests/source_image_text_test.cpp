/*
 * Tests the text helpers behind the source-image page. It checks the label for each icon entry and
 * the parse back to size and depth, and where new entries are inserted in the list. It also checks
 * the format line for each image kind, and the open-file filter, which offers TIFF only with GDI+.
 */
#include "imaging/control/source_image_text.h"

#include <gtest/gtest.h>

namespace imaging {
namespace {

TEST(SourceImageText, IconEntriesNameSizeDepthAndColours) {
  struct Case {
    IconSizeRow row;
    const char* text;
  };
  // Rows are width, height, bit depth and colour count. Sizes are zero-padded to three digits. The
  // 16, 24 and 32-bit rows are named by depth, whatever their colour column; the 1 and 4-bit rows
  // show their colour count.
  const Case cases[] = {
      {{16, 16, 4, 16}, "016x016 {4 bit, 16 colors}"},
      {{48, 48, 32, -1}, "048x048 {32 bit, True Color Alpha}"},
      {{32, 32, 24, static_cast<std::int32_t>(0xFF000000u)}, "032x032 {24 bit, True Color}"},
      {{256, 256, 16, 0xFFFF00}, "256x256 {16 bit, High Color}"},
      {{8, 8, 1, 2}, "008x008 {1 bit, 2 colors}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IconEntryText(c.row), c.text);
    const IconChoice choice = ParseIconEntry(c.text);
    EXPECT_EQ(choice, (IconChoice{c.row[0], c.row[1], c.row[2]})) << c.text;
  }
  // An empty label parses to the default choice.
  EXPECT_EQ(ParseIconEntry(""), IconChoice{});
}

TEST(SourceImageText, EntriesGoInAscendingKeyOrderEqualKeysInTableOrder) {
  std::vector<std::int32_t> keys;
  std::vector<int> order;
  // The two 16 x 16 rows have equal keys. The insert index falls after existing equal keys, so row
  // 1 stays ahead of row 3, giving 1, 3, 2, 0.
  const IconSizeRow rows[] = {{48, 48, 32, -1}, {16, 16, 4, 16}, {32, 32, 8, 256}, {16, 16, 4, 16}};
  for (int i = 0; i < 4; ++i) {
    const std::int32_t key = IconEntryKey(rows[i]);
    const std::size_t at = IconEntryInsertIndex(keys, key);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));
}

TEST(SourceImageText, FormatLines) {
  EXPECT_EQ(SourceInfoLine(256, 128, ikPng, true), "256 x 128 - PNG file");
  EXPECT_EQ(SourceInfoLine(10, 5, ikBitmap, false), "10 x 5 - Bitmap or JPG file");
  EXPECT_EQ(SourceInfoLine(1, 1, ikGif, true), "1 x 1 - Transparent GIF");
  EXPECT_EQ(SourceInfoLine(1, 1, ikGif, false), "1 x 1 - GIF file");
  EXPECT_EQ(SourceInfoLine(1, 1, ikEnhMetafile, false), "1 x 1 - Windows Meta File");
  EXPECT_EQ(SourceInfoLine(1, 1, ikPremultipliedBitmap, true), "1 x 1 - Alpha Bitmap");
  // An icon kind has no text after the dash.
  EXPECT_EQ(SourceInfoLine(1, 1, ikIcon, true), "1 x 1 - ");
}

TEST(SourceImageText, TiffIsOfferedOnlyWithGdiPlus) {
  using namespace std::string_literals;
  // The filter is a list of null-separated strings ending in a double null. The s-suffixed
  // literals keep those embedded nulls in the comparisons.
  const std::string without = ImageOpenFilter(false);
  EXPECT_EQ(without.find("tiff"), std::string::npos);
  EXPECT_EQ(without.find("Tiff"), std::string::npos);
  EXPECT_EQ(without.substr(0, without.find("\0Bitmaps"s)),
            "Image Files\0*gif;*.bmp;*.jpg;*.jpeg;*.ico;*.cur;*.wmf;*.emf;*.png"s);
  EXPECT_EQ(without.substr(without.size() - 15), "All Files\0*.*\0\0"s);

  const std::string with = ImageOpenFilter(true);
  EXPECT_NE(with.find("*.png;*.tiff\0Bitmaps"s), std::string::npos);
  EXPECT_NE(with.find("\0PNGs\0*.png\0Tiff\0*.tiff\0All Files\0"s), std::string::npos);
}

}  // namespace
}  // namespace imaging
