/*
 * Tests one bitmap header reader under three rule sets: plain file rules, record rules, and record
 * rules with palette indices. Each case names the info bytes the reader should count under file
 * rules and under record rules, or nothing when it refuses. Later checks cover 2-byte palette
 * entries and where bit-field masks are read from.
 */
#include "imaging/readers/bitmap_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

// One reader of a bitmap header for BMP files and metafile records: what the two kinds
// of decoder take differs only by the rules each is read under.
namespace imaging {
namespace {

using test::Bytes;

// Overwrites four bytes already present in little-endian order, so the buffer's size never
// changes.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// An info header of `size` bytes (40 unless told) of 2 x 2 pixels, padded with room for
// masks and a full colour table.
Bytes header(std::uint16_t bitCount, std::uint32_t compression = 0, std::uint32_t named = 0, std::uint32_t size = 40) {
  // Room for the header, four 4-byte masks and 256 colour quads, all zero, so any mask or table
  // the reader looks for lies inside the data.
  Bytes bytes(size + 16 + 256 * 4, 0);
  put32(bytes, 0, size);
  put32(bytes, 4, 2);
  put32(bytes, 8, 2);
  bytes[12] = 1;
  bytes[14] = static_cast<std::uint8_t>(bitCount);
  // A field is written only when the declared size reaches it, so a 16-byte header keeps its
  // compression and colour count at zero. Offset 20 gets a sizeImage of 4.
  if (size >= 20) put32(bytes, 16, compression);
  if (size >= 24) put32(bytes, 20, 4);
  if (size >= 36) put32(bytes, 32, named);
  return bytes;
}

TEST(BitmapHeader, FilesAndRecordsDifferOnlyByTheirRules) {
  const BitmapHeaderRules file{};
  // Going by the cases, record rules count colours named within what the depth allows and file
  // rules do not. A 1-bit header naming 200 colours counts 200 entries in a file but 2 in a
  // record, while 24 bits naming 300 counts 256 in a file and 300 in a record.
  const BitmapHeaderRules record{.definedFormsOnly = true, .colourTable = ColourTableSize::NamedWithinDepth};
  const BitmapHeaderRules indices{
      .definedFormsOnly = true, .colourTable = ColourTableSize::NamedWithinDepth, .paletteIndices = true};
  Bytes twoPlanes = header(8);
  twoPlanes[12] = 2;
  // A 12-byte core header with 16-bit width and height of 2, 1 plane and 4 bits, followed by 16
  // table entries of 3 bytes each.
  Bytes core(12 + 3 * 16, 0);
  put32(core, 0, 12);
  core[4] = 2;
  core[6] = 2;
  core[8] = 1;
  core[10] = 4;
  Bytes shortHeader = header(8);
  shortHeader.resize(39);
  // A height of -2 stores run-length rows top-down, which both rule sets refuse.
  Bytes topDownRle = header(8, 1);
  put32(topDownRle, 8, 0xFFFFFFFE);
  // A sizeImage of 0 on 4-bit run lengths is refused under both rule sets.
  Bytes unsizedRle = header(4, 2);
  put32(unsizedRle, 20, 0);
  struct Case {
    std::string name;
    Bytes info;
    std::optional<std::uint64_t> fileInfo, recordInfo;  // none: refused
  };
  const std::vector<Case> cases = {
      {"8 bits, full table", header(8), 40 + 256 * 4, 40 + 256 * 4},
      {"1 bit naming 200 colours", header(1, 0, 200), 40 + 200 * 4, 40 + 2 * 4},
      {"24 bits naming 300 colours", header(24, 0, 300), 40 + 256 * 4, 40 + 300 * 4},
      {"bit fields after a plain header", header(32, 3), 40 + 12, 40 + 12},
      {"alpha bit fields after a plain header", header(16, 6), 40 + 16, std::nullopt},
      {"bit fields inside a V5 header", header(32, 3, 0, 124), 124, 124},
      {"core header, 4 bits", core, 12 + 16 * 3, 12 + 16 * 3},
      {"a 16-byte header", header(24, 0, 0, 16), 16, std::nullopt},
      {"two planes", twoPlanes, 40 + 256 * 4, std::nullopt},
      {"run lengths of 24 bits", header(24, 1), 40, std::nullopt},
      {"run lengths stored top-down", topDownRle, std::nullopt, std::nullopt},
      {"run lengths of no size", unsizedRle, std::nullopt, std::nullopt},
      {"header larger than the data", shortHeader, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fromFile = ReadBitmapHeader(c.info, file);
    const auto fromRecord = ReadBitmapHeader(c.info, record);
    EXPECT_EQ(fromFile ? std::optional(fromFile->infoBytes) : std::nullopt, c.fileInfo);
    EXPECT_EQ(fromRecord ? std::optional(fromRecord->infoBytes) : std::nullopt, c.recordInfo);
  }
  // With palette indices, the 256 entries of an 8-bit table take 2 bytes each: 40 + 512 = 552.
  const auto palette = ReadBitmapHeader(header(8), indices);
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->infoBytes, 40u + 256 * 2) << "a palette index takes 2 bytes";
  // Masks stand at the same place inside a later header as after a plain one.
  for (std::uint32_t size : {40u, 124u}) {
    // Masks sit at offset 40 both after a 40-byte header with compression 6 and inside a 124-byte
    // header, so one write serves both. 0x1000 shifted by 0 to 3 gives red 0x1000 and alpha
    // 0x8000.
    Bytes fields = header(16, 6, 0, size);
    for (std::uint32_t i = 0; i < 4; ++i) put32(fields, 40 + 4 * i, 0x1000u << i);
    const auto read = ReadBitmapHeader(fields, file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->masks.red, 0x1000u);
    EXPECT_EQ(read->masks.alpha, 0x8000u);
  }
}

}  // namespace
}  // namespace imaging
