// Deflate decoder with canonical Huffman tables looked up in one step; every
// length, distance and count taken from the stream is checked before use.
#include "inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace imaging {
namespace {

constexpr int kMaxCodeBits = 16;
constexpr int kLiteralCount = 288;
constexpr int kDistanceCount = 32;
constexpr int kCodeLengthCount = 19;
constexpr int kEndOfBlock = 256;
// The longest match plus the word a fast copy may write past it.
constexpr std::size_t kFastRoom = 258 + 8;
// The farthest a match reaches back, with the two distance codes beyond RFC 1951.
constexpr std::size_t kWindow = 65536;
// Counting slides the output through a buffer of a few windows.
constexpr std::size_t kCountingBuffer = 4 * kWindow;

constexpr std::array<std::uint8_t, kCodeLengthCount> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Codes 30 and 31 are not in RFC 1951; they are decoded with 14 extra bits so a
// stream from an encoder with a larger window still reads back.
constexpr std::array<std::uint32_t, kDistanceCount> kDistanceBase = {
    1,   2,   3,   4,   5,    7,    9,    13,   17,   25,   33,   49,    65,    97,    129,   193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, kDistanceCount> kDistanceExtra = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

// A two-level lookup: the root is indexed by the next `rootBits` bits of the
// stream (first bit lowest); a code longer than that leads from its root
// entry to a sub-table indexed by the bits after the root's.
struct HuffmanEntry {
  std::uint16_t value = 0;   // the symbol, or a link's sub-table offset
  std::uint8_t length = 0;   // the whole code's length; 0: no code here
  std::uint8_t subBits = 0;  // non-zero: a link to a sub-table of 2^subBits entries
};

struct HuffmanTable {
  std::vector<HuffmanEntry> entries;
  int rootBits = 0;
  int longest = 0;
};

constexpr int kRootBits = 10;

unsigned reverseBits(unsigned value, int n) {
  unsigned result = 0;
  for (int i = 0; i < n; ++i) {
    result = (result << 1) | (value & 1);
    value >>= 1;
  }
  return result;
}

// Incomplete code sets are refused, except a single one-bit code, which zlib's
// encoder never writes but other encoders do for a block with one distance.
bool buildHuffmanTable(std::span<const std::uint8_t> lengths, bool allowSingleCode, HuffmanTable& table) {
  std::array<int, kMaxCodeBits + 1> count{};
  for (std::uint8_t length : lengths) {
    if (length > kMaxCodeBits) return false;
    ++count[length];
  }
  int longest = 0;
  for (int length = 1; length <= kMaxCodeBits; ++length) {
    if (count[length] != 0) longest = length;
  }
  if (longest == 0) return false;
  int left = 1;
  for (int length = 1; length <= longest; ++length) {
    left = 2 * left - count[length];
    if (left < 0) return false;
  }
  if (left > 0 && !(allowSingleCode && longest == 1 && count[1] == 1)) return false;

  std::array<unsigned, kMaxCodeBits + 2> nextCode{};
  unsigned code = 0;
  count[0] = 0;
  for (int length = 1; length <= longest; ++length) {
    code = (code + count[length - 1]) << 1;
    nextCode[length] = code;
  }
  const int rootBits = longest < kRootBits ? longest : kRootBits;
  const std::size_t rootSize = std::size_t{1} << rootBits;
  const unsigned rootMask = static_cast<unsigned>(rootSize - 1);

  // Each root slot of long codes gets a sub-table wide enough for its longest code.
  std::vector<unsigned> reversed(lengths.size());
  std::vector<std::uint8_t> widest(rootSize, 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    reversed[s] = reverseBits(nextCode[length]++, length);
    if (length > rootBits) {
      std::uint8_t& wide = widest[reversed[s] & rootMask];
      if (length - rootBits > wide) wide = static_cast<std::uint8_t>(length - rootBits);
    }
  }
  table.entries.assign(rootSize, {});
  for (std::size_t slot = 0; slot < rootSize; ++slot) {
    if (widest[slot] == 0) continue;
    HuffmanEntry& link = table.entries[slot];
    link.value = static_cast<std::uint16_t>(table.entries.size());
    link.subBits = widest[slot];
    table.entries.resize(table.entries.size() + (std::size_t{1} << widest[slot]));
  }
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    const HuffmanEntry entry{static_cast<std::uint16_t>(s), static_cast<std::uint8_t>(length), 0};
    if (length <= rootBits) {
      for (std::size_t i = reversed[s]; i < rootSize; i += std::size_t{1} << length) table.entries[i] = entry;
      continue;
    }
    const HuffmanEntry link = table.entries[reversed[s] & rootMask];
    const std::size_t size = std::size_t{1} << link.subBits;
    for (std::size_t i = reversed[s] >> rootBits; i < size; i += std::size_t{1} << (length - rootBits)) {
      table.entries[link.value + i] = entry;
    }
  }
  table.rootBits = rootBits;
  table.longest = longest;
  return true;
}

class Inflater {
 public:
  Inflater(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) : out_(output), in_(input) {}
  // Slides the output through `buffer` (larger than a window and a match) until more
  // than `limit` bytes are produced, keeping only the last window.
  Inflater(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> input, std::uint64_t limit)
      : out_(buffer), in_(input), sliding_(true), limit_(limit) {}

  std::uint64_t produced() const { return slid_ + outPos_; }

  bool run() {
    inPos_ = in_.size() < 2 ? in_.size() : 2;  // the zlib header is not looked at
    for (;;) {
      unsigned final = 0;
      unsigned type = 0;
      if (!getBits(1, final) || !getBits(2, type)) return false;
      bool filled = false;
      switch (type) {
        case 0:
          if (!copyStored(filled)) return false;
          break;
        case 1:
          if (!loadFixedCodes() || !decodeBlock(filled)) return false;
          break;
        case 2:
          if (!loadDynamicCodes() || !decodeBlock(filled)) return false;
          break;
        default:
          return false;
      }
      if (filled || final != 0) return true;
    }
  }

 private:
  void needBits(int n) {
    while (bitCount_ < n && inPos_ < in_.size()) {
      bitBuffer_ |= std::uint64_t{in_[inPos_++]} << bitCount_;
      bitCount_ += 8;
    }
  }

  // At least 56 bits in the buffer, in one load; only while 8 input bytes remain.
  void refillFast() {
    std::uint64_t word;
    std::memcpy(&word, in_.data() + inPos_, sizeof word);
    bitBuffer_ |= word << bitCount_;
    inPos_ += static_cast<std::size_t>((63 - bitCount_) >> 3);
    bitCount_ |= 56;
  }

  bool getBits(int n, unsigned& value) {
    needBits(n);
    if (bitCount_ < n) return false;
    value = static_cast<unsigned>(bitBuffer_ & ((1u << n) - 1));
    bitBuffer_ >>= n;
    bitCount_ -= n;
    return true;
  }

  unsigned takeBits(int n) {
    const unsigned value = static_cast<unsigned>(bitBuffer_ & ((1u << n) - 1));
    bitBuffer_ >>= n;
    bitCount_ -= n;
    return value;
  }

  static HuffmanEntry lookup(const HuffmanTable& table, std::uint64_t bits) {
    const HuffmanEntry root = table.entries[bits & ((1u << table.rootBits) - 1)];
    if (root.subBits == 0) return root;
    return table.entries[root.value + ((bits >> table.rootBits) & ((1u << root.subBits) - 1))];
  }

  // Bits missing at the end of the input read as zeros; the stream then has
  // nothing left, so any later fixed-width read fails.
  bool decodeSymbol(const HuffmanTable& table, unsigned& symbol) {
    needBits(table.longest);
    const HuffmanEntry entry = lookup(table, bitBuffer_);
    const int length = entry.length;
    if (length == 0) return false;
    symbol = entry.value;
    bitBuffer_ >>= length;
    bitCount_ = bitCount_ > length ? bitCount_ - length : 0;
    return true;
  }

  // When counting, moves the last window to the front of a nearly full output, until
  // the limit is passed; false when nothing moved.
  bool slide() {
    if (!sliding_ || out_.size() - outPos_ >= kFastRoom || produced() > limit_) return false;
    std::memmove(out_.data(), out_.data() + outPos_ - kWindow, kWindow);
    slid_ += outPos_ - kWindow;
    outPos_ = kWindow;
    return true;
  }

  // `filled` as in decodeBlock.
  bool copyStored(bool& filled) {
    inPos_ -= static_cast<std::size_t>(bitCount_ / 8);
    bitBuffer_ = 0;
    bitCount_ = 0;
    if (in_.size() - inPos_ < 4) return false;
    const unsigned len = in_[inPos_] | (in_[inPos_ + 1] << 8);
    const unsigned nlen = in_[inPos_ + 2] | (in_[inPos_ + 3] << 8);
    inPos_ += 4;
    if (len != (nlen ^ 0xFFFFu)) return false;
    std::size_t left = len;
    for (;;) {
      const std::size_t copy = std::min<std::size_t>(left, out_.size() - outPos_);
      if (copy > in_.size() - inPos_) return false;
      if (copy != 0) std::memcpy(out_.data() + outPos_, in_.data() + inPos_, copy);
      inPos_ += copy;
      outPos_ += copy;
      left -= copy;
      filled = left != 0;
      if (!filled || !slide()) return true;
    }
  }

  bool loadFixedCodes() {
    if (!fixedLiterals_) {
      std::array<std::uint8_t, kLiteralCount> literal{};
      for (int s = 0; s < kLiteralCount; ++s) {
        literal[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      }
      std::array<std::uint8_t, kDistanceCount> distance{};
      distance.fill(5);
      fixedLiterals_.emplace();
      fixedDistances_.emplace();
      buildHuffmanTable(literal, false, *fixedLiterals_);
      buildHuffmanTable(distance, false, *fixedDistances_);
    }
    literals_ = &*fixedLiterals_;
    distances_ = &*fixedDistances_;
    return true;
  }

  bool loadDynamicCodes() {
    unsigned hlit = 0, hdist = 0, hclen = 0;
    if (!getBits(5, hlit) || !getBits(5, hdist) || !getBits(4, hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;

    std::array<std::uint8_t, kCodeLengthCount> codeLengthLengths{};
    for (unsigned i = 0; i < hclen; ++i) {
      unsigned length = 0;
      if (!getBits(3, length)) return false;
      codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(length);
    }
    HuffmanTable codeLengths;
    if (!buildHuffmanTable(codeLengthLengths, false, codeLengths)) return false;

    std::array<std::uint8_t, kLiteralCount + kDistanceCount> lengths{};
    const unsigned total = hlit + hdist;
    unsigned n = 0;
    while (n < total) {
      unsigned symbol = 0;
      if (!decodeSymbol(codeLengths, symbol)) return false;
      if (symbol < 16) {
        lengths[n++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      unsigned repeat = 0;
      std::uint8_t value = 0;
      if (symbol == 16) {
        if (n == 0 || !getBits(2, repeat)) return false;
        repeat += 3;
        value = lengths[n - 1];
      } else if (symbol == 17) {
        if (!getBits(3, repeat)) return false;
        repeat += 3;
      } else {
        if (!getBits(7, repeat)) return false;
        repeat += 11;
      }
      if (repeat > total - n) return false;
      for (unsigned i = 0; i < repeat; ++i) lengths[n++] = value;
    }
    const std::span<const std::uint8_t> all(lengths.data(), total);
    if (!buildHuffmanTable(all.first(hlit), true, dynamicLiterals_)) return false;
    if (!buildHuffmanTable(all.subspan(hlit), true, dynamicDistances_)) return false;
    literals_ = &dynamicLiterals_;
    distances_ = &dynamicDistances_;
    return true;
  }

  // `filled` reports data that reaches past the end of the output: the image
  // is complete, and what a longer stream holds beyond it is not needed, so
  // inflating stops there with success.
  bool decodeBlock(bool& filled) {
    for (;;) {
      if (in_.size() - inPos_ >= 8 && out_.size() - outPos_ >= kFastRoom) {
        const int ended = decodeFast();
        if (ended < 0) return false;
        if (ended > 0) return true;
        continue;
      }
      if (slide()) continue;
      unsigned symbol = 0;
      if (!decodeSymbol(*literals_, symbol)) return false;
      if (symbol < kEndOfBlock) {
        if (outPos_ >= out_.size()) {
          filled = true;
          return true;
        }
        out_[outPos_++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      if (symbol == kEndOfBlock) return true;
      const unsigned lengthCode = symbol - 257;
      if (lengthCode >= kLengthBase.size()) return false;
      unsigned extra = 0;
      if (!getBits(kLengthExtra[lengthCode], extra)) return false;
      const std::size_t length = kLengthBase[lengthCode] + extra;

      unsigned distanceCode = 0;
      if (!decodeSymbol(*distances_, distanceCode)) return false;
      if (!getBits(kDistanceExtra[distanceCode], extra)) return false;
      const std::size_t distance = kDistanceBase[distanceCode] + extra;
      if (distance > outPos_) return false;

      const std::size_t room = out_.size() - outPos_;
      const std::size_t copy = length < room ? length : room;
      for (std::size_t i = 0; i < copy; ++i, ++outPos_) {
        out_[outPos_] = out_[outPos_ - distance];
      }
      if (copy < length) {
        filled = true;
        return true;
      }
    }
  }

  // One symbol (with its back-reference) while the input holds 8 more bytes
  // and the output room for the longest match and a word of overrun: one
  // refill covers the longest symbol, length, distance and their extra bits
  // (15 + 5 + 15 + 13 = 48 bits). -1: bad data, 1: end of block, 0: go on.
  int decodeFast() {
    refillFast();
    HuffmanEntry entry = lookup(*literals_, bitBuffer_);
    if (entry.length == 0) return -1;
    bitBuffer_ >>= entry.length;
    bitCount_ -= entry.length;
    const unsigned symbol = entry.value;
    if (symbol < kEndOfBlock) {
      out_[outPos_++] = static_cast<std::uint8_t>(symbol);
      return 0;
    }
    if (symbol == kEndOfBlock) return 1;
    const unsigned lengthCode = symbol - 257;
    if (lengthCode >= kLengthBase.size()) return -1;
    const std::size_t length = kLengthBase[lengthCode] + takeBits(kLengthExtra[lengthCode]);
    entry = lookup(*distances_, bitBuffer_);
    if (entry.length == 0) return -1;
    bitBuffer_ >>= entry.length;
    bitCount_ -= entry.length;
    const unsigned distanceCode = entry.value;
    const std::size_t distance = kDistanceBase[distanceCode] + takeBits(kDistanceExtra[distanceCode]);
    if (distance > outPos_) return -1;
    std::uint8_t* to = out_.data() + outPos_;
    const std::uint8_t* from = to - distance;
    if (distance >= 8) {
      // Words may run past the match's end (the room allows it); each word
      // reads only bytes already written, since the distance is at least 8.
      for (std::size_t done = 0; done < length; done += 8) std::memcpy(to + done, from + done, 8);
    } else if (distance == 1) {
      std::memset(to, *from, length);
    } else {
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    outPos_ += length;
    return 0;
  }

  std::span<std::uint8_t> out_;
  std::span<const std::uint8_t> in_;
  std::size_t inPos_ = 0;
  std::size_t outPos_ = 0;
  std::uint64_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::optional<HuffmanTable> fixedLiterals_;
  std::optional<HuffmanTable> fixedDistances_;
  HuffmanTable dynamicLiterals_;
  HuffmanTable dynamicDistances_;
  const HuffmanTable* literals_ = nullptr;
  const HuffmanTable* distances_ = nullptr;
  bool sliding_ = false;
  std::uint64_t limit_ = 0;
  std::uint64_t slid_ = 0;
};

}  // namespace

bool InflateData(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) {
  return Inflater(output, input).run();
}

std::uint64_t InflatedSize(std::span<const std::uint8_t> input, std::uint64_t limit) {
  std::vector<std::uint8_t> buffer(kCountingBuffer);
  Inflater inflater(buffer, input, limit);
  inflater.run();
  return std::min(inflater.produced(), limit + 1);
}

}  // namespace imaging
