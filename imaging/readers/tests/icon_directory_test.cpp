/*
 * Tests the icon directory reader on files the fixtures build from bitmap and PNG entries. Read
 * sorts the bytes into icon, not an icon, or corrupt. After it returns Icon, the other queries
 * take 1-based entry numbers, and FindBestEntry returns 0 when no entry can be chosen. The cases
 * cover size and depth scoring, entries that declare more than a decoder may be given, sizes and
 * depths read from PNG headers, colour-table sizing, the bitmap layout handed on for decoding and
 * when it is refused, the alpha and mask helpers, and the counts of acceptable and too-large
 * entries.
 */
#include <gtest/gtest.h>

#include "imaging/readers/icon_directory.h"
#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::BitmapEntryData;
using test::Bytes;

// `icon` with the image size of entry `index` (0-based) set to `size`.
Bytes withEntrySize(Bytes icon, std::size_t index, std::uint32_t size) {
  // Entries are 16 bytes each after the 6-byte header, and the image size is the little-endian
  // field at byte 8 of the entry. Index 1, for example, writes bytes 30 to 33.
  for (int i = 0; i < 4; ++i) icon[6 + 16 * index + 8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  return icon;
}
using test::IconImage;

// A square 32-bit entry of the given size (0 = 256).
IconImage alphaEntry(int size) {
  // The directory stores 256 as 0 in a byte, so size 0 builds a 256 x 256 image while the entry
  // keeps 0.
  const int side = size == 0 ? 256 : size;
  const Bytes pixels(static_cast<std::size_t>(side) * side * 4, 0x40);
  return {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size), 32,
          BitmapEntryData(side, side, 32, {}, pixels, {}, 32)};
}

// headerBits lets the bitmap header's bit count differ from the directory's; 0 means the same as
// bits.
IconImage indexedEntry(int width, int height, int bits, std::uint16_t headerBits = 0) {
  // The table has 2^bits four-byte entries for depths up to 8 and none above; 4 bits gives 64
  // bytes. Pixels take one byte each at 8 bits or fewer.
  const Bytes table(bits <= 8 ? (std::size_t{4} << bits) : 0, 0x22);
  const Bytes pixels(static_cast<std::size_t>(width) * height * (bits <= 8 ? 1 : bits / 8), 1);
  return {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height), static_cast<std::uint16_t>(bits),
          BitmapEntryData(width, height, bits, table, pixels, {}, headerBits ? headerBits : bits)};
}

IconImage pngEntry(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType) {
  // The directory says 7 x 7 with no bit count, so any other size or depth the reader reports
  // comes from the PNG header.
  return {7, 7, 0, test::PngHead(width, height, depth, colourType)};
}

TEST(IconDirectory, FindBestEntryScoresSizeAndDepth) {
  struct Case {
    const char* name;
    std::vector<int> sizes;
    std::vector<int> bits;
    int wantedSize, wantedBits, expected;
  };
  // Expected values are 1-based entry numbers. A larger entry is preferred when one exists; with
  // none, the nearest smaller entry is taken, as each case's name states. For example, wanting 40
  // from 32 and 48 gives 48, which is entry 2.
  const Case cases[] = {
      {"exact fit", {16, 32, 48}, {32, 32, 32}, 32, 32, 2},
      {"the next larger", {32, 48}, {32, 32}, 40, 32, 2},
      {"none larger: the nearest smaller", {16, 32}, {32, 32}, 40, 32, 2},
      {"equal positive scores: the first", {48, 48}, {32, 32}, 40, 32, 1},
      {"equal in the second pass: the later", {16, 16}, {32, 32}, 40, 32, 2},
      {"depth counts", {32, 32}, {8, 24}, 32, 32, 2},
      {"second pass prefers 32 bits", {16, 16}, {8, 32}, 40, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      // 32-bit entries are square with alpha; the others are indexed bitmaps of the given depth.
      images.push_back(c.bits[i] == 32 ? alphaEntry(c.sizes[i]) : indexedEntry(c.sizes[i], c.sizes[i], c.bits[i]));
    }
    const Bytes file = test::BuildIconFile(1, images);
    IconDirectory directory;
    ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
    EXPECT_EQ(directory.FindBestEntry(c.wantedSize, c.wantedSize, c.wantedBits), c.expected);
  }
}

// Entries that declare more than any decoder may be given are never picked, even where
// they would fit best; the other entries are picked among themselves.
TEST(IconDirectory, EntriesTooLargeAreNeverPicked) {
  IconImage wideHeader = alphaEntry(32);
  wideHeader.data[4] = 0xC0;  // biWidth 67,000,000 (0x03FE56C0) over the directory's 32
  wideHeader.data[5] = 0x56;
  wideHeader.data[6] = 0xFE;
  wideHeader.data[7] = 0x03;
  // 25200 x 33300 is 839,160,000 pixels, which the cases expect never to be picked.
  const IconImage hugePng = pngEntry(25200, 33300, 8, 6);
  struct Case {
    const char* name;
    std::vector<IconImage> images;
    int wantedSize, expected;
  };
  // An expected 0 means nothing was chosen. A too-large entry loses even when it fits exactly, and
  // an acceptable entry is taken in its place.
  const Case cases[] = {
      {"exact fit too large: the other", {indexedEntry(16, 16, 8), wideHeader}, 32, 1},
      {"too large first", {wideHeader, alphaEntry(48)}, 32, 2},
      {"second pass passes it over", {hugePng, indexedEntry(4, 4, 1)}, 32, 2},
      {"all too large", {hugePng, wideHeader}, 32, 0},
      {"the only entry too large", {wideHeader}, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = test::BuildIconFile(1, c.images);
    IconDirectory directory;
    ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
    EXPECT_EQ(directory.FindBestEntry(c.wantedSize, c.wantedSize, 32), c.expected);
    test::WriteSeed("icon", std::string(c.name) + ".ico", file);
  }
}

TEST(IconDirectory, WhatIsTakenAsAnIconFile) {
  const Bytes good = test::BuildIconFile(1, {indexedEntry(2, 2, 4)});
  Bytes reserved = good;
  // Byte 0 is reserved, bytes 2 and 3 hold the type (1 for icon and 2 for cursor in these cases),
  // and bytes 4 and 5 hold the entry count.
  reserved[0] = 1;
  Bytes badType = good;
  badType[2] = 3;
  Bytes none = good;
  none[4] = 0;
  Bytes manyEntries = good;
  // Nine entries need a directory of 6 + 9 * 16 = 150 bytes.
  manyEntries[4] = 9;
  Bytes cut = good;
  // Dropping one byte leaves the last entry's declared image size past the end of the data.
  cut.pop_back();
  IconImage outside = indexedEntry(2, 2, 4);
  // Moving the offset 1000 bytes on puts this image past the end of the file.
  outside.offsetShift = 1000;
  const Bytes good2 = test::BuildIconFile(1, {indexedEntry(2, 2, 4), indexedEntry(2, 2, 4)});
  IconImage noBits = indexedEntry(2, 2, 4);
  // Both the directory's bit count and the header's are zero, so this entry has no depth from
  // either.
  noBits.directoryBitCount = 0;
  noBits.data[14] = 0;  // the header's biBitCount

  struct Case {
    const char* name;
    Bytes file;
    IconReadResult expected;
  };
  const Case cases[] = {
      {"icon", good, IconReadResult::Icon},
      {"cursor", test::BuildIconFile(2, {indexedEntry(2, 2, 4)}), IconReadResult::Icon},
      {"fewer than 6 bytes", Bytes{0, 0, 1, 0, 1}, IconReadResult::NotIcon},
      {"reserved not 0", reserved, IconReadResult::NotIcon},
      {"type 3", badType, IconReadResult::NotIcon},
      {"no entries", none, IconReadResult::NotIcon},
      // Once header says icon, damage anywhere in the directory makes it corrupt.
      {"directory beyond the data", manyEntries, IconReadResult::Corrupt},
      {"image sizes beyond the data", cut, IconReadResult::Corrupt},
      {"entry outside the data", test::BuildIconFile(1, {outside}), IconReadResult::Corrupt},
      {"a good entry, then one outside", test::BuildIconFile(1, {indexedEntry(2, 2, 4), outside}),
       IconReadResult::Corrupt},
      {"one outside, then a good entry", test::BuildIconFile(1, {outside, indexedEntry(2, 2, 4)}),
       IconReadResult::Corrupt},
      {"a good entry, then one of 2^32 - 1 bytes", withEntrySize(good2, 1, 0xFFFFFFFF), IconReadResult::Corrupt},
      {"one outside, then one without a bit count", test::BuildIconFile(1, {outside, noBits}), IconReadResult::Corrupt},
      // An entry of no bytes holds no image of its own.
      {"an entry of no bytes", withEntrySize(good, 0, 0), IconReadResult::Corrupt},
      {"a good entry, then one of no bytes", withEntrySize(good2, 1, 0), IconReadResult::Corrupt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconDirectory directory;
    EXPECT_EQ(directory.Read(c.file), c.expected);
    test::WriteSeed("icon", std::string(c.name) + ".ico", c.file);
  }
}

TEST(IconDirectory, AnEntryWithoutBitCountIsRescuedOnlyByALaterGoodPngEntry) {
  IconImage noBits = indexedEntry(2, 2, 4);
  noBits.directoryBitCount = 0;
  noBits.data[14] = 0;  // the header's biBitCount
  IconDirectory directory;
  // A lone bitmap entry with no bit count makes the file not an icon, rather than corrupt. A good
  // PNG after it makes the file an icon, but the same PNG before it does not.
  EXPECT_EQ(directory.Read(test::BuildIconFile(1, {noBits})), IconReadResult::NotIcon);
  EXPECT_EQ(directory.Read(test::BuildIconFile(1, {noBits, pngEntry(16, 16, 8, 6)})), IconReadResult::Icon);
  EXPECT_EQ(directory.Read(test::BuildIconFile(1, {pngEntry(16, 16, 8, 6), noBits})), IconReadResult::NotIcon);

  // A header without a bit count takes the directory's.
  IconImage headerOnly = indexedEntry(2, 2, 4);
  headerOnly.data[14] = 0;
  const Bytes file = test::BuildIconFile(1, {headerOnly});
  ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
  // The layout's header is a copy, with the missing bit count filled in from the directory's 4.
  const auto layout = directory.BitmapLayout(1, file);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->info[14], 4);
  EXPECT_EQ(file[6 + 16 + 14], 0) << "the caller's bytes stay as they were";
}

TEST(IconDirectory, PngEntriesTakeSizeAndDepthFromTheirHeader) {
  struct Case {
    std::uint32_t width, height;
    std::uint8_t depth, colourType;
    int expectedWidth, expectedHeight, expectedBits;
  };
  // Depths come from the PNG header: 8-bit colour type 6 gives 32, 8-bit type 2 gives 24, 16-bit
  // type 0 gives 32, and 4-bit type 3 gives 4. With width 300, the directory's 7 is reported
  // instead.
  const Case cases[] = {
      {48, 24, 8, 6, 48, 24, 32}, {256, 256, 8, 2, 256, 256, 24}, {16, 16, 16, 0, 16, 16, 32},
      {16, 16, 4, 3, 16, 16, 4},  {300, 16, 8, 6, 7, 16, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " type " << int(c.colourType));
    IconDirectory directory;
    ASSERT_EQ(directory.Read(test::BuildIconFile(1, {pngEntry(c.width, c.height, c.depth, c.colourType)})),
              IconReadResult::Icon);
    EXPECT_TRUE(directory.IsIconPNG(1));
    EXPECT_EQ(directory.Width(1), c.expectedWidth);
    EXPECT_EQ(directory.Height(1), c.expectedHeight);
    EXPECT_EQ(directory.bitDepth(1), c.expectedBits);
  }
}

TEST(IconDirectory, BitmapEntrySizesAndLayout) {
  const Bytes file = test::BuildIconFile(1, {alphaEntry(0), indexedEntry(16, 32, 4)});
  IconDirectory directory;
  ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
  EXPECT_EQ(directory.Width(1), 256);
  EXPECT_EQ(directory.Height(1), 256);
  EXPECT_EQ(directory.ColorCount(1), 0);
  // The mask is the tail of the 256 x 256 entry, whose data starts at 6 + 32 after the two-entry
  // directory. Each 1-bit row of 256 pixels is 32 bytes, and there are 256 rows.
  EXPECT_EQ(directory.MaskByteOffset(1), static_cast<std::int64_t>(6 + 32 + alphaEntry(0).data.size() - 256 * 32));
  EXPECT_EQ(directory.Width(2), 16);
  EXPECT_EQ(directory.Height(2), 32);
  EXPECT_EQ(directory.ColorCount(2), 16);

  const auto layout = directory.BitmapLayout(2, file);
  ASSERT_TRUE(layout);
  // The 40-byte header is followed by sixteen 4-byte table entries.
  EXPECT_EQ(layout->info.size(), 40u + 16 * 4);
  EXPECT_EQ(layout->info[8], 32) << "one image high, not colour and mask";
  EXPECT_EQ(layout->info[32], 16) << "colours used";
  EXPECT_EQ(layout->colorBits, directory.ColorByteOffset(2));
  // The mask is the last 4 * 32 bytes of the file: 16 one-bit pixels round up to a 4-byte row, and
  // there are 32 rows.
  EXPECT_EQ(layout->mask, file.size() - 4 * 32);
}

TEST(IconDirectory, ShortColourTablesAreSizedByTheHeaderCount) {
  struct Case {
    int bits;
    std::size_t colours;
    std::size_t expected;
  };
  // A count of 0 or of at least 2^bits means the whole table.
  for (const Case& c : {Case{1, 1, 1}, Case{4, 3, 3}, Case{8, 5, 5}, Case{4, 16, 16}, Case{8, 256, 256}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.colours << " colours");
    const Bytes table(4 * c.colours, 0x22);
    const IconImage entry{4, 4, static_cast<std::uint16_t>(c.bits),
                          BitmapEntryData(4, 4, c.bits, table, Bytes(16, 0), {}, static_cast<std::uint16_t>(c.bits))};
    const Bytes file = test::BuildIconFile(1, {entry});
    IconDirectory directory;
    ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
    EXPECT_EQ(directory.ColorTableEntries(1), static_cast<std::int64_t>(c.expected));
    // The colour bits follow the 6-byte header, one 16-byte entry, the 40-byte info header and the
    // table. For 4 bits with 3 colours that is 6 + 16 + 40 + 12 = 74.
    EXPECT_EQ(directory.ColorByteOffset(1), static_cast<std::int64_t>(6 + 16 + 40 + 4 * c.expected));
    EXPECT_EQ(directory.ColorCount(1), static_cast<std::int32_t>(c.expected));
    const auto layout = directory.BitmapLayout(1, file);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->info.size(), 40 + 4 * c.expected);
    // Bytes 32 and 33 of the header are the colours-used field, which gives the count the table
    // was sized by.
    EXPECT_EQ(layout->info[32] | (layout->info[33] << 8), static_cast<int>(c.expected)) << "colours used";
  }
}

TEST(IconDirectory, BitmapLayoutRefusesPartsOutsideTheData) {
  auto withHeader = [](std::size_t at, std::uint32_t value) {
    IconImage entry = indexedEntry(4, 4, 4);
    for (int i = 0; i < 4; ++i) entry.data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return test::BuildIconFile(1, {entry});
  };
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"header size pushing the bits out", withHeader(0, 0x7FFFFF00)},
      {"compressed bits", withHeader(16, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconDirectory directory;
    ASSERT_EQ(directory.Read(c.file), IconReadResult::Icon);
    EXPECT_FALSE(directory.BitmapLayout(1, c.file));
  }

  // A directory size larger than the stored bits puts the mask before the file's start.
  IconImage small = indexedEntry(4, 4, 4);
  // The directory claims 200 x 200 for a stored 4 x 4 bitmap with 2000 bytes appended. Read still
  // takes the file, but the layout is refused.
  small.width = small.height = 200;
  small.data.resize(small.data.size() + 2000);
  const Bytes file = test::BuildIconFile(1, {small});
  IconDirectory directory;
  ASSERT_EQ(directory.Read(file), IconReadResult::Icon);
  EXPECT_FALSE(directory.BitmapLayout(1, file));
}

TEST(IconDirectory, TransparencyFromAlphaOrMask) {
  Bytes pixels = {10, 20, 30, 99, 10, 20, 30, 99, 10, 20, 30, 99};
  const Bytes file = {1, 1, 1, 0, 200, 200, 200, 255, 100, 200, 50, 128};
  ApplyIconAlpha(pixels.data(), 3, file.data());
  // Only the alpha byte of the file's pixels is taken, and the buffer's colours are scaled by it.
  // Alpha 0 clears the pixel, 255 keeps it, and 128 turns 10, 20, 30 into 5, 10, 15.
  EXPECT_EQ(pixels, (Bytes{0, 0, 0, 0, 10, 20, 30, 255, 5, 10, 15, 128}));

  // 9 pixels wide: the mask row is 4 bytes and the ninth bit lies in the second byte.
  Bytes image(9 * 2 * 4, 7);
  const Bytes mask = {0x80, 0x80, 0, 0, 0, 0, 0, 0};
  // Each set mask bit makes its pixel all zero, and the other pixels get alpha 255. The call
  // returns true here, where bits are set.
  EXPECT_TRUE(ApplyIconMask(image.data(), 9, 2, mask.data()));
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), Bytes(4, 0));
  EXPECT_EQ(Bytes(image.begin() + 32, image.begin() + 36), Bytes(4, 0));
  EXPECT_EQ(Bytes(image.begin() + 4, image.begin() + 8), (Bytes{7, 7, 7, 255}));
  // It returns false for a row whose mask bytes are all zero.
  EXPECT_FALSE(ApplyIconMask(image.data() + 36, 9, 1, mask.data() + 4));
}

// Every entry is judged by what its image declares, each PNG once however many entries
// point at it; a damaged directory is not judged at all.
TEST(IconDirectory, EntrySizesCountEachEntry) {
  IconImage wideHeader = alphaEntry(32);
  wideHeader.data[7] = 0x03;  // biWidth past the directory's 32
  const Bytes mixed = test::BuildIconFile(1, {indexedEntry(4, 4, 8), wideHeader, pngEntry(16, 16, 8, 6)});
  // 4,000 entries of a byte each, all pointing at one PNG, which is followed by enough
  // bytes for the entries' sizes to add up.
  constexpr std::size_t kShared = 4000;
  Bytes png = pngEntry(16, 16, 8, 6).data;
  png.resize(png.size() + kShared, 0xFF);
  // The header is reserved 0, type 1, and the entry count 4000 as a little-endian 16-bit value.
  Bytes shared = {0, 0, 1, 0, static_cast<std::uint8_t>(kShared), static_cast<std::uint8_t>(kShared >> 8)};
  for (std::size_t i = 0; i < kShared; ++i) {
    // Every entry's offset is the end of the 4000-entry directory, where the one PNG sits.
    const std::uint32_t offset = 6 + 16 * kShared;
    // Each entry claims 16 x 16, one plane, 32 bits and an image size of one byte.
    shared.insert(shared.end(), {16, 16, 0, 0, 1, 0, 32, 0, 1, 0, 0, 0});
    for (int b = 0; b < 4; ++b) shared.push_back(static_cast<std::uint8_t>(offset >> (8 * b)));
  }
  shared.insert(shared.end(), png.begin(), png.end());
  struct Case {
    const char* name;
    Bytes file;
    std::size_t acceptable, tooLarge;
  };
  // A file that is not an icon leaves both counts at zero, and so does a directory that Read finds
  // damaged.
  const Case cases[] = {
      {"a bitmap, a header too wide and a PNG", mixed, 2, 1},
      {"4000 entries sharing one PNG", shared, kShared, 0},
      {"an entry of no bytes", withEntrySize(mixed, 2, 0), 0, 0},
      {"not an icon", Bytes(64, 0xFF), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconDirectory directory;
    (void)directory.Read(c.file);  // only the entry sizes it found are checked here
    EXPECT_EQ(directory.EntrySizes().acceptable, c.acceptable);
    EXPECT_EQ(directory.EntrySizes().tooLarge, c.tooLarge);
    test::WriteSeed("icon", std::string(c.name) + ".ico", c.file);
  }
}

}  // namespace
}  // namespace imaging
