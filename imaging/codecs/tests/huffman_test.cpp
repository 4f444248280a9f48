// Huffman packing: form choice, round trips, and rejection of broken streams.
#include <gtest/gtest.h>

#include "imaging/codecs/huffman.h"
#include "imaging/codecs/tests/codec_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;

// Expected values of the stream's second byte, which marks the coded or stored form.
constexpr std::uint8_t kCoded = 0x33;
constexpr std::uint8_t kStored = 0x30;

// EXPECT rather than ASSERT, so a failed encode still returns the output for the caller's own
// checks.
Bytes encoded(const Bytes& block) {
  Bytes out;
  EXPECT_TRUE(cHuffman().EncodeData(block, out));
  return out;
}

// 300 bytes: each tenth is i % 7 (0, 3, 6, 2, ...) and the other 270 are 'e', giving eight
// distinct values with one far more common.
Bytes skewedBlock() {
  Bytes block;
  for (int i = 0; i < 300; ++i) block.push_back(i % 10 == 0 ? static_cast<std::uint8_t>(i % 7) : 'e');
  return block;
}

TEST(Huffman, ChoosesTheForm) {
  struct Case {
    const char* name;
    Bytes block;
    std::uint8_t form;
  };
  Bytes everyValue;
  // Each of the 256 byte values appears exactly twice.
  for (int i = 0; i < 512; ++i) everyValue.push_back(static_cast<std::uint8_t>(i));
  const std::vector<Case> cases = {
      {"one value repeated", Bytes(1000, 42), kStored},
      {"empty", {}, kStored},
      // Two bytes of different value need two one-bit codes: one data byte, coded,
      // even though header and table make the stream longer than the block.
      {"short but codable", {1, 2}, kCoded},
      {"every value equally often", everyValue, kCoded},
      {"skewed", skewedBlock(), kCoded},
  };
  for (const Case& c : cases) {
    const Bytes stream = encoded(c.block);
    ASSERT_GE(stream.size(), 8u) << c.name;
    EXPECT_EQ(stream[1], c.form) << c.name;
    // Starting the output at {9} shows that decoding replaces it rather than appending.
    Bytes back = {9};
    ASSERT_TRUE(cHuffman().DecodeData(stream, 0, back)) << c.name;
    EXPECT_EQ(back, c.block) << c.name;
    test::writeSeed("huffman", c.name, stream);
  }
}

TEST(Huffman, EveryValueGetsEightBits) {
  Bytes block;
  for (int i = 0; i < 512; ++i) block.push_back(static_cast<std::uint8_t>(i));
  const Bytes stream = encoded(block);
  ASSERT_EQ(stream.size(), 14u + 512 + 256 + 512);
  // Bytes 12-13 hold the value count, and the table from byte 14 pairs each value with its code
  // length, here 8 for all 256.
  EXPECT_EQ(stream[12] | (stream[13] << 8), 256);
  for (int v = 0; v < 256; ++v) {
    EXPECT_EQ(stream[14 + 2 * v], v);
    EXPECT_EQ(stream[15 + 2 * v], 8);
  }
  // Bytes 8-11 hold the whole stream's length, little-endian.
  const std::uint32_t length = stream[8] | (stream[9] << 8) | (stream[10] << 16) | (stream[11] << 24);
  EXPECT_EQ(length, stream.size());
}

TEST(Huffman, ImageRoundTrip) {
  const Bytes pixels = {1, 2, 3, 255, 1, 2, 3, 255, 9, 9, 9, 128, 1, 2, 3, 255, 0, 0, 0, 0, 1, 2, 3, 255};
  for (std::int32_t width : {3, 6}) {
    Bytes stream;
    // Widths 3 and 6 over the same six pixels give heights 2 and 1.
    ASSERT_TRUE(cHuffman().EncodeData(HuffmanImage{pixels.data(), width, 6 / width}, stream));
    // Three filler bytes in front make the decode at offset 3 exercise the start argument.
    const Bytes padded = [&] {
      Bytes p = {7, 7, 7};
      p.insert(p.end(), stream.begin(), stream.end());
      return p;
    }();
    Bytes back;
    HuffmanImageSize size;
    ASSERT_TRUE(cHuffman().DecodeData(padded, 3, back, &size)) << width;
    EXPECT_EQ(size.width, width);
    EXPECT_EQ(size.height, 6 / width);
    EXPECT_EQ(back, pixels);
    // Read as a byte block the image fields are in the way.
    EXPECT_FALSE(cHuffman().DecodeData(padded, 3, back));
  }
  Bytes stored;
  const Bytes flat(16, 5);
  // A 2 by 2 image of one repeated byte value takes the stored form, which still decodes with its
  // size.
  cHuffman().EncodeData(HuffmanImage{flat.data(), 2, 2}, stored);
  EXPECT_EQ(stored[1], kStored);
  Bytes back;
  HuffmanImageSize size;
  ASSERT_TRUE(cHuffman().DecodeData(stored, 0, back, &size));
  EXPECT_EQ(back, flat);
}

TEST(Huffman, RejectsBrokenStreams) {
  const Bytes good = encoded(skewedBlock());
  // Each case alters one byte of a valid coded stream: bytes 1-3 magic, 4-7 count (0x80 in byte 7
  // sets its sign bit), 8-11 length, 12-13 value count, table from 14.
  auto changed = [&good](std::size_t at, std::uint8_t value) {
    Bytes s = good;
    s[at] = value;
    return s;
  };
  // The low length byte is rewritten for the shorter size, so the cut is found in the data rather
  // than by the length check.
  Bytes cutShort(good.begin(), good.end() - 3);
  cutShort[8] = static_cast<std::uint8_t>(cutShort.size());
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"fourth magic byte", changed(3, 0x49)},
      {"second magic byte", changed(1, 0x31)},
      {"too short", Bytes(good.begin(), good.begin() + 7)},
      {"length past the end", changed(8, static_cast<std::uint8_t>(good.size() + 1))},
      {"no values", changed(12, 0)},
      {"too many values", changed(13, 1)},
      {"count beyond the data", changed(5, 0x10)},
      {"negative count", changed(7, 0x80)},
      {"data cut short", cutShort},
      {"code length 0", changed(15, 0)},
      {"stored block shorter than its count", Bytes{0x0D, 0x30, 0x45, 0x48, 5, 0, 0, 0, 1, 2}},
  };
  for (const auto& [name, stream] : cases) {
    // A failing decode must leave the output as {9}.
    Bytes out = {9};
    EXPECT_FALSE(cHuffman().DecodeData(stream, 0, out)) << name;
    EXPECT_EQ(out, Bytes{9}) << name;
  }
  Bytes out;
  // A start offset past the end is refused.
  EXPECT_FALSE(cHuffman().DecodeData(good, good.size() + 1, out));
}

TEST(Huffman, RejectsMissingBranch) {
  // Values 'a' (code 0) and 'b' (code 10): the branch 11 leads nowhere.
  Bytes stream = {0x0D, 0x33, 0x45, 0x48, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 'a', 1, 'b', 2, 0b010, 0b11};
  // The length field is set to the stream's 20 bytes; only the last data byte differs between the
  // failing and the passing decode.
  stream[8] = static_cast<std::uint8_t>(stream.size());
  Bytes out;
  EXPECT_FALSE(cHuffman().DecodeData(stream, 0, out));
  stream.back() = 0b010;  // "0" then "10": a, b
  ASSERT_TRUE(cHuffman().DecodeData(stream, 0, out));
  EXPECT_EQ(out, (Bytes{'a', 'b'}));
}

}  // namespace
}  // namespace imaging
