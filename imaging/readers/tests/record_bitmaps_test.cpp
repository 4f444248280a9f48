/*
 * Tests RecordBitmapSound and PackedBitmapSound against a table of hand-built bitmap headers, each
 * at its limit, one past it, or absurd. The builders info and coreInfo write little-endian header
 * bytes followed by a zero-filled colour table. Each case gives a header, a count of bit bytes,
 * the expected verdict, and optionally a colour usage and a line count. Every case is judged with
 * the header and bit count apart and, when the bits are small enough, again with header, table and
 * zeroed bits packed into one buffer, which must give the same verdict.
 */
#include "imaging/readers/record_bitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/readers/tests/reader_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

// Writes the low byte first, so 40 becomes 28 00 00 00.
void put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The defaults describe a sound 40-byte header for an uncompressed 3 x 2 image at 24 bits; cases
// name only the fields they change, in declaration order as designated initializers require.
struct Info {
  std::uint32_t size = 40;
  std::int32_t width = 3;
  std::int32_t height = 2;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::uint32_t colours = 0;
  std::size_t tableBytes = 0;
};

// The header as given, padded to its size, and a colour table of `tableBytes`.
Bytes info(const Info& i) {
  Bytes out;
  put32(out, i.size);
  put32(out, static_cast<std::uint32_t>(i.width));
  put32(out, static_cast<std::uint32_t>(i.height));
  // Planes fill the low half and the bit count the high half, so the defaults write 01 00 18 00.
  put32(out, i.planes | std::uint32_t{i.bitCount} << 16);
  put32(out, i.compression);
  put32(out, i.sizeImage);
  // Two words are always left zero.
  put32(out, 0);
  put32(out, 0);
  put32(out, i.colours);
  // Nine words make 36 bytes; a size of 40 pads 4 zero bytes and 41 pads 5, then the table
  // follows, while a size under 36 would keep all 36.
  out.resize(std::max<std::size_t>(i.size, out.size()) + i.tableBytes, 0);
  return out;
}

// A core header: 16-bit sizes, and a table of 3-byte entries.
Bytes coreInfo(std::uint16_t width, std::uint16_t height, std::uint16_t bitCount, std::size_t tableBytes) {
  Bytes out;
  put32(out, 12);
  // The core header packs 16-bit width and height into one word, as it does planes and bit count
  // next.
  put32(out, width | std::uint32_t{height} << 16);
  put32(out, 1 | std::uint32_t{bitCount} << 16);
  // A 12-byte header then the table: coreInfo(3, 2, 1, 6) gives 18 bytes, two 3-byte entries for 1
  // bit per pixel.
  out.resize(12 + tableBytes, 0);
  return out;
}

// Header sanity, the table the header asks for, and bits of at least every row (or the
// lines given, or the compressed size): each at its limit, one over and absurd.
TEST(RecordBitmaps, HeadersTablesAndBitsAreHeldToWhatTheyDeclare) {
  struct Case {
    std::string name;
    Bytes info;
    std::uint64_t bits;
    bool sound;
    ColourUsage usage = ColourUsage::Rgb;
    // The default sets no line limit; the last case shows a count above the height is judged like
    // the whole height.
    std::uint64_t lines = UINT64_MAX;
  };
  // A row is 3 pixels x 3 bytes = 9, padded to 12; two rows need 24.
  const Bytes fine = info({});  // 3 x 2 x 24: rows of 12 bytes
  const std::vector<Case> cases = {
      {"24-bit 3 x 2 of 24 bytes", fine, 24, true},
      {"a byte short", fine, 23, false},
      {"no bits", fine, 0, false},
      {"top-down", info({.height = -2}), 24, true},
      {"top-down a byte short", info({.height = -2}), 23, false},
      {"header of 41 bytes", info({.size = 41}), 24, false},
      {"header larger than its bytes", Bytes(fine.begin(), fine.end() - 1), 24, false},
      {"V5 header", info({.size = 124}), 24, true},
      {"core header with its 2-entry table", coreInfo(3, 2, 1, 6), 8, true},
      {"core header a table entry short", coreInfo(3, 2, 1, 5), 8, false},
      {"two planes", info({.planes = 2}), 24, false},
      {"7 bits per pixel", info({.bitCount = 7}), 24, false},
      {"no width", info({.width = 0}), 24, false},
      {"negative width", info({.width = -3}), 24, false},
      {"no height", info({.height = 0}), 24, false},
      {"8191 x 8192 at 1 bit", info({.width = 8191, .height = 8192, .bitCount = 1, .tableBytes = 8}), 1024 * 8192,
       true},
      {"8192 x 8192 at 1 bit", info({.width = 8192, .height = 8192, .bitCount = 1, .tableBytes = 8}), 1024 * 8192,
       false},
      {"2^31 - 1 x 2^31 - 1", info({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF}), UINT64_MAX, false},
      {"8-bit with its full table", info({.bitCount = 8, .tableBytes = 1024}), 8, true},
      {"8-bit a table entry short", info({.bitCount = 8, .tableBytes = 1020}), 8, false},
      {"8-bit naming 2 colours", info({.bitCount = 8, .colours = 2, .tableBytes = 8}), 8, true},
      {"8-bit naming 2^32 - 1 colours", info({.bitCount = 8, .colours = 0xFFFFFFFF, .tableBytes = 1024}), 8, true},
      {"8-bit of palette indices", info({.bitCount = 8, .tableBytes = 512}), 8, true, ColourUsage::PaletteIndices},
      {"24-bit naming 2^32 - 1 colours", info({.colours = 0xFFFFFFFF}), 24, false},
      {"bit fields with their masks", info({.bitCount = 32, .compression = 3, .tableBytes = 12}), 24, true},
      {"bit fields without", info({.bitCount = 32, .compression = 3}), 24, false},
      {"bit fields of 24 bits", info({.compression = 3, .tableBytes = 12}), 24, false},
      {"RLE8 of 10 bytes in 10", info({.bitCount = 8, .compression = 1, .sizeImage = 10, .tableBytes = 1024}), 10,
       true},
      {"RLE8 of 10 bytes in 9", info({.bitCount = 8, .compression = 1, .sizeImage = 10, .tableBytes = 1024}), 9, false},
      {"RLE8 of no size", info({.bitCount = 8, .compression = 1, .tableBytes = 1024}), 10, false},
      {"RLE8 top-down", info({.height = -2, .bitCount = 8, .compression = 1, .sizeImage = 10, .tableBytes = 1024}), 10,
       false},
      {"RLE4 of 4 bits", info({.bitCount = 4, .compression = 2, .sizeImage = 4, .tableBytes = 64}), 4, true},
      {"RLE4 of 8 bits", info({.bitCount = 8, .compression = 2, .sizeImage = 4, .tableBytes = 1024}), 4, false},
      {"JPEG bits", info({.bitCount = 0, .compression = 4, .sizeImage = 4}), 4, false},
      {"PNG bits", info({.bitCount = 0, .compression = 5, .sizeImage = 4}), 4, false},
      {"one line of two given", fine, 12, true, ColourUsage::Rgb, 1},
      {"one line a byte short", fine, 11, false, ColourUsage::Rgb, 1},
      {"more lines given than the height", fine, 24, true, ColourUsage::Rgb, 5},
  };
  for (const Case& c : cases) {
    // Names the failing case in any expectation message.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RecordBitmapSound(c.info, c.bits, c.usage, c.lines), c.sound);
    // Header, table and bits one after the other, as Windows metafiles hold them.
    if (c.bits <= 1 << 24) {
      // Only cases of at most 2^24 bit bytes reach here, so the UINT64_MAX case never allocates.
      Bytes packed = c.info;
      packed.resize(packed.size() + c.bits, 0);
      // The packed buffer carries no separate bit count, so the verdict must follow from the
      // header and the buffer's length alone.
      EXPECT_EQ(PackedBitmapSound(packed, c.usage, c.lines), c.sound);
    }
  }
}

}  // namespace
}  // namespace imaging
