// The own inflate against zlib, on zlib's output and on hand-made blocks.
#include <gtest/gtest.h>

#include <numeric>

#include "imaging/codecs/inflate.h"
#include "imaging/codecs/tests/codec_fixtures.h"

namespace imaging {
namespace {

using test::Bytes;
using test::DeflateBits;

// Text-like data with long and short repeats, plus a noisy tail, so zlib uses
// stored, fixed and dynamic blocks across the levels.
Bytes sampleData(std::size_t size) {
  Bytes data(size);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245 + 12345;
    const std::uint8_t noise = static_cast<std::uint8_t>(state >> 16);
    data[i] = i < size / 2 ? static_cast<std::uint8_t>("the quick brown fox "[i % 20] ^ (noise & 1)) : noise;
  }
  return data;
}

Bytes inflated(const Bytes& stream, std::size_t size, bool& ok) {
  Bytes out(size, 0);
  ok = InflateData(out, stream);
  return out;
}

TEST(Inflate, EqualsZlibAtEveryLevel) {
  const Bytes data = sampleData(200000);
  for (int level = 0; level <= 9; ++level) {
    const Bytes stream = test::zlibCompress(data, level);
    bool ok = false;
    EXPECT_EQ(inflated(stream, data.size(), ok), data) << "level " << level;
    EXPECT_TRUE(ok) << "level " << level;
    test::writeSeed("inflate", "level" + std::to_string(level),
                    Bytes(stream.begin(), stream.begin() + std::min<std::size_t>(stream.size(), 4096)));
  }
}

// Counting slides the output through a buffer of a few windows: every level, also
// stored blocks longer than the room left, counts what zlib made; a limit stops it one
// byte past; a cut stream counts what it held.
TEST(Inflate, CountsWhatAStreamInflatesTo) {
  const Bytes data = sampleData(3000000);
  for (int level : {0, 1, 6, 9}) {
    SCOPED_TRACE(level);
    const Bytes stream = test::zlibCompress(data, level);
    EXPECT_EQ(InflatedSize(stream, UINT64_MAX - 1), data.size());
    EXPECT_EQ(InflatedSize(stream, data.size()), data.size());
    EXPECT_EQ(InflatedSize(stream, data.size() - 1), data.size());
    EXPECT_EQ(InflatedSize(stream, 1000), 1001u);
    const Bytes cut(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    const std::uint64_t counted = InflatedSize(cut, UINT64_MAX - 1);
    EXPECT_GT(counted, 0u);
    EXPECT_LT(counted, data.size());
  }
}

// One final stored block.
Bytes storedBlock(const Bytes& data, unsigned nlen) {
  DeflateBits bits;
  bits.put(1, 1);
  bits.put(0, 2);
  bits.alignToByte();
  bits.put(static_cast<unsigned>(data.size()), 16);
  bits.put(nlen, 16);
  for (std::uint8_t c : data) bits.put(c, 8);
  return bits.zlibStream();
}

TEST(Inflate, StoredBlocks) {
  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  bool ok = false;
  EXPECT_EQ(inflated(storedBlock(hello, 5 ^ 0xFFFF), 5, ok), hello);
  EXPECT_TRUE(ok);
  inflated(storedBlock(hello, 5), 5, ok);
  EXPECT_FALSE(ok) << "LEN does not match NLEN";
  EXPECT_EQ(inflated(storedBlock(hello, 5 ^ 0xFFFF), 4, ok), (Bytes{'h', 'e', 'l', 'l'}));
  EXPECT_TRUE(ok) << "a block larger than the output fills it";
  Bytes cut = storedBlock(hello, 5 ^ 0xFFFF);
  cut.pop_back();
  inflated(cut, 5, ok);
  EXPECT_FALSE(ok) << "block runs past the input";
}

// Fixed codes: literals 0-143 are 8 bits from 0x30, 256-279 are 7 bits from 0.
void putFixedLiteral(DeflateBits& bits, unsigned literal) { bits.putCode(0x30 + literal, 8); }

TEST(Inflate, FixedBlockBackReferences) {
  struct Case {
    const char* name;
    unsigned distance;
    std::size_t outputSize;
    bool ok;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      // "ab" then length 4 at distance 2 repeats the overlap: "ababab".
      {"overlapping copy", 2, 6, true, {'a', 'b', 'a', 'b', 'a', 'b'}},
      // A copy that runs past the output fills it to the end and succeeds.
      {"copy past the end", 2, 5, true, {'a', 'b', 'a', 'b', 'a'}},
      // A stream that ends before the output is full leaves zeros behind.
      {"output longer than stream", 2, 8, true, {'a', 'b', 'a', 'b', 'a', 'b', 0, 0}},
      {"distance before the start", 3, 6, false, {'a', 'b', 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    DeflateBits bits;
    bits.put(1, 1);
    bits.put(1, 2);
    putFixedLiteral(bits, 'a');
    putFixedLiteral(bits, 'b');
    bits.putCode(258 - 256, 7);       // length 4
    bits.putCode(c.distance - 1, 5);  // distances 1 to 4 have no extra bits
    bits.putCode(0, 7);               // end of block
    bool ok = !c.ok;
    EXPECT_EQ(inflated(bits.zlibStream(), c.outputSize, ok), c.expected) << c.name;
    EXPECT_EQ(ok, c.ok) << c.name;
  }
}

// A dynamic block whose literal code holds 'x' (1 bit), the end of block and
// length symbol 257 (2 bits each), with the given distance code lengths.
Bytes dynamicBlock(const std::vector<std::uint8_t>& distanceLengths, bool useDistance) {
  DeflateBits bits;
  bits.put(1, 1);
  bits.put(2, 2);
  const unsigned hlit = 258;  // symbols 0..257
  bits.put(hlit - 257, 5);
  bits.put(static_cast<unsigned>(distanceLengths.size()) - 1, 5);
  bits.put(19 - 4, 4);
  // Code-length code: lengths 0, 1, 2 and 18 used, each 2 bits long.
  const std::uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (std::uint8_t symbol : order) bits.put(symbol == 0 || symbol == 1 || symbol == 2 || symbol == 18 ? 2 : 0, 3);
  // Canonical 2-bit codes in symbol order: 0 -> 00, 1 -> 01, 2 -> 10, 18 -> 11.
  auto length = [&bits](unsigned value) { bits.putCode(value == 18 ? 3 : value, 2); };
  auto zeros = [&](unsigned count) {
    bits.putCode(3, 2);
    bits.put(count - 11, 7);
  };
  zeros(120);  // 0..119
  length(1);   // 'x' = 120
  zeros(135);  // 121..255
  length(2);   // 256
  length(2);   // 257 (length 3)
  for (std::uint8_t d : distanceLengths) length(d);
  // Literal codes: 120 -> 0, 256 -> 10, 257 -> 11.
  bits.putCode(0, 1);
  if (useDistance) {
    bits.putCode(3, 2);  // length 3
    bits.putCode(0, 1);  // distance code 0: distance 1
  }
  bits.putCode(2, 2);
  return bits.zlibStream();
}

TEST(Inflate, DynamicBlocks) {
  bool ok = false;
  EXPECT_EQ(inflated(dynamicBlock({1, 1}, true), 4, ok), (Bytes{'x', 'x', 'x', 'x'}));
  EXPECT_TRUE(ok);
  // One distance code of one bit is an incomplete set that zlib accepts.
  ok = false;
  EXPECT_EQ(inflated(dynamicBlock({1}, true), 4, ok), (Bytes{'x', 'x', 'x', 'x'}));
  EXPECT_TRUE(ok);
  // Other incomplete sets are refused.
  ok = true;
  inflated(dynamicBlock({1, 2}, true), 4, ok);
  EXPECT_FALSE(ok);
  // Over-subscribed.
  ok = true;
  inflated(dynamicBlock({1, 1, 1}, false), 4, ok);
  EXPECT_FALSE(ok);
}

TEST(Inflate, IgnoresHeaderAndAdler) {
  const Bytes data = sampleData(1000);
  Bytes stream = test::zlibCompress(data, 6);
  stream[0] = 0xFF;
  stream[1] = 0xFF;
  stream.back() ^= 0x5A;
  bool ok = false;
  EXPECT_EQ(inflated(stream, data.size(), ok), data);
  EXPECT_TRUE(ok);
}

TEST(Inflate, TruncatedAndCorruptStreamsFailCleanly) {
  const Bytes data = sampleData(5000);
  for (int level : {0, 1, 9}) {
    const Bytes stream = test::zlibCompress(data, level);
    // Cut away at least four bytes of deflate data (missing bits read as zeros,
    // so a cut through the final end-of-block code alone may still succeed).
    for (std::size_t cut = 0; cut + 8 <= stream.size(); cut += 1 + cut / 16) {
      const Bytes truncated(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
      bool ok = true;
      const Bytes out = inflated(truncated, data.size(), ok);
      EXPECT_TRUE(!ok || out != data) << "level " << level << " cut " << cut;
    }
    // Flipped bits anywhere: any result, but within bounds (the sanitizers watch).
    for (std::size_t at = 2; at < stream.size(); at += 7) {
      Bytes corrupt = stream;
      corrupt[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
      bool ok = false;
      inflated(corrupt, data.size(), ok);
    }
  }
  bool ok = true;
  inflated({}, 10, ok);
  EXPECT_FALSE(ok);
  inflated({0x78, 0x9C, 0xFF}, 10, ok);  // block type 3
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace imaging
