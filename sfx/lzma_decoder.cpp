#include "sfx/lzma_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace sfx {
namespace {

constexpr unsigned kStates = 12;
constexpr unsigned kLiteralStates = 7;
constexpr unsigned kPosStatesMax = 16;
constexpr uint32_t kTop = 1u << 24;
constexpr uint32_t kProbabilityBits = 11;
constexpr uint32_t kProbabilityOne = 1u << kProbabilityBits;
constexpr unsigned kMoveBits = 5;
constexpr unsigned kEndSlotIndex = 14;  // slots from here take direct bits
constexpr unsigned kAlignBits = 4;
constexpr uint32_t kEndMarker = 0xFFFFFFFF;
// The probability update towards a 0 bit, as a signed offset (see below).
constexpr int32_t kTowardsZero = 31 - int32_t(kProbabilityOne);
// Where a tree node's children sit in the two loaded together.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr unsigned kFirstChild = kLittleEndian ? 0 : 16;
constexpr unsigned kSecondChild = kLittleEndian ? 16 : 0;

// The length coder: two choice bits, then 8 low or 8 middle lengths for
// each position state, or 256 high ones. Tree indices start at 1.
constexpr unsigned kLenChoice2 = 1;
constexpr unsigned kLenLow = 2;
constexpr unsigned kLenMid = kLenLow + kPosStatesMax * 8;
constexpr unsigned kLenHigh = kLenMid + kPosStatesMax * 8;
constexpr unsigned kLenCoderSize = kLenHigh + 256;

// One block of probabilities; the literal coders come last, as their number
// depends on lc + lp.
constexpr unsigned kIsMatch = 0;
constexpr unsigned kIsRep = kIsMatch + kStates * kPosStatesMax;
constexpr unsigned kIsRepG0 = kIsRep + kStates;
constexpr unsigned kIsRepG1 = kIsRepG0 + kStates;
constexpr unsigned kIsRepG2 = kIsRepG1 + kStates;
constexpr unsigned kIsRep0Long = kIsRepG2 + kStates;
constexpr unsigned kPosSlot = kIsRep0Long + kStates * kPosStatesMax;
constexpr unsigned kSpecialPos = kPosSlot + 4 * 64;
constexpr unsigned kAlign = kSpecialPos + 114;
constexpr unsigned kLenCoder = kAlign + (1u << kAlignBits);
constexpr unsigned kRepLenCoder = kLenCoder + kLenCoderSize;
constexpr unsigned kLiteral = kRepLenCoder + kLenCoderSize;
constexpr unsigned kLiteralCoderSize = 0x300;
// After the last literal coder: where loads ahead of a tree's last bit land.
constexpr unsigned kProbabilitySlack = 0x100;

}  // namespace

enum class LzmaDecoder::Stop { None, EndMarker, Damaged };

bool LzmaDecoder::allocateDictionary(size_t size) {
  // The buffer holds a copy step more than the dictionary, so that the bytes
  // a step ahead of the output are out of every distance's reach; a step of
  // slack after it takes copies (and the end check's symbol) past the limit.
  bufferSize_ = size + kCopyStep;
  dictionary_.reset(new (std::nothrow) uint8_t[bufferSize_ + kCopyStep]);
  dictionarySize_ = size;
  position_ = 0;
  if (!dictionary_) return false;
  std::memset(dictionary_.get() + bufferSize_, 0, kCopyStep);
  pages_.cover(dictionary_.get(), bufferSize_ + kCopyStep);
  return true;
}

bool LzmaDecoder::setProperties(unsigned lc, unsigned lp, unsigned pb) {
  const size_t count = kLiteral + (size_t(kLiteralCoderSize) << (lc + lp)) + kProbabilitySlack;
  if (count != probabilityCount_) {
    probabilities_.reset(new (std::nothrow) uint16_t[count]);
    probabilityCount_ = probabilities_ ? count : 0;
    if (!probabilities_) return false;
  }
  lc_ = lc;
  lp_ = lp;
  pb_ = pb;
  return true;
}

void LzmaDecoder::restart(bool resetDictionary, bool resetState) {
  needRangeCoder_ = true;
  pendingMatch_ = 0;
  finished_ = false;
  if (resetDictionary) processed_ = 0;
  if (resetDictionary || resetState) needStateReset_ = true;
}

void LzmaDecoder::resetState() {
  std::fill_n(probabilities_.get(), probabilityCount_, uint16_t(kProbabilityOne / 2));
  reps_[0] = reps_[1] = reps_[2] = reps_[3] = 1;
  state_ = 0;
  needStateReset_ = false;
}

void LzmaDecoder::appendStored(const uint8_t* data, size_t size) {
  pages_.claim(position_ + size);
  std::memcpy(dictionary_.get() + position_, data, size);
  position_ += size;
  processed_ += size;
}

void LzmaDecoder::copyPendingMatch(size_t limit) {
  const size_t count = std::min<size_t>(pendingMatch_, limit - position_);
  uint8_t* const dic = dictionary_.get();
  size_t from = position_ >= reps_[0] ? position_ - reps_[0] : position_ - reps_[0] + bufferSize_;
  for (size_t i = 0; i < count; ++i) {
    dic[position_++] = dic[from];
    if (++from == bufferSize_) from = 0;
  }
  processed_ += count;
  pendingMatch_ -= unsigned(count);
}

// Narrows the range for a bit whose 0 has `bound` of it, and picks the
// probability of the next bit, `child0` after a 0; gives all ones for a 0
// and zero for a 1. Conditional moves keep the dependency chains short where
// the compiler would not choose them itself.
[[gnu::always_inline]] inline uint32_t splitRange(uint32_t& range, uint32_t& code, uint32_t bound, uint32_t child0,
                                                  uint32_t child1, uint32_t& next) {
#if defined(__x86_64__) && defined(__GNUC__)
  uint32_t newRange = range - bound;
  uint32_t newCode = code - bound;
  uint32_t zero;
  next = child1;
  asm("cmpl %[bound], %[code]\n\t"
      "cmovbl %[bound], %[newRange]\n\t"
      "cmovbl %[code], %[newCode]\n\t"
      "cmovbl %[child0], %[next]\n\t"
      "sbbl %[zero], %[zero]"
      : [newRange] "+&r"(newRange), [newCode] "+&r"(newCode), [next] "+&r"(next), [zero] "=&r"(zero)
      : [bound] "r"(bound), [code] "r"(code), [child0] "r"(child0)
      : "cc");
  range = newRange;
  code = newCode;
  return zero;
#else
  const uint32_t zero = 0u - uint32_t(code < bound);
  range = bound + (~zero & (range - bound - bound));
  code -= bound & ~zero;
  next = child1 ^ ((child1 ^ child0) & zero);
  return zero;
#endif
}

// The range coder's steps, kept as macros so that range, code and the input
// pointer stay in registers through the whole loop.
#define LZMA_NORMALIZE          \
  if (range < kTop) {           \
    range <<= 8;                \
    code = (code << 8) | *in++; \
  }
#define LZMA_BIT(p, onZero, onOne)                                                       \
  {                                                                                      \
    uint16_t* const bitProb = (p);                                                       \
    const uint32_t probability = *bitProb;                                               \
    const uint32_t bound = (range >> kProbabilityBits) * probability;                    \
    if (code < bound) {                                                                  \
      range = bound;                                                                     \
      *bitProb = uint16_t(probability + ((kProbabilityOne - probability) >> kMoveBits)); \
      onZero;                                                                            \
    } else {                                                                             \
      range -= bound;                                                                    \
      code -= bound;                                                                     \
      *bitProb = uint16_t(probability - (probability >> kMoveBits));                     \
      onOne;                                                                             \
    }                                                                                    \
    LZMA_NORMALIZE                                                                       \
  }
// Tree bits (literals, lengths, distances) are the least predictable: they
// are decoded without a branch, and both children's probabilities are loaded
// before the bit is known, so the next bit does not wait on memory. The
// loads may reach past a tree, into the slack after the last one.
#define LZMA_BRANCHLESS_BIT(bitProb, current, child0, child1, zero)                                                   \
  const uint32_t probability = current;                                                                               \
  const uint32_t zero = splitRange(range, code, (range >> kProbabilityBits) * probability, child0, child1, current);  \
  /* Both updates in one: towards 0 the step is -((p - 2017) >> 5), rounded down. */                                  \
  *(bitProb) = uint16_t(probability - uint32_t(int32_t(probability + (zero & uint32_t(kTowardsZero))) >> kMoveBits)); \
  LZMA_NORMALIZE
// The two children of a tree node lie side by side: one load for both.
#define LZMA_TREE_STEP(probs, symbol, current)                                           \
  {                                                                                      \
    uint32_t children;                                                                   \
    std::memcpy(&children, (probs) + (symbol)*2, sizeof children);                       \
    LZMA_BRANCHLESS_BIT((probs) + (symbol), current, (children >> kFirstChild) & 0xFFFF, \
                        (children >> kSecondChild) & 0xFFFF, zero)                       \
    symbol = symbol * 2 + 1 + zero;                                                      \
  }

LzmaDecoder::Stop LzmaDecoder::decodeSymbols(size_t limit, const uint8_t*& input, const uint8_t* inFastEnd) {
  uint16_t* const probs = probabilities_.get();
  uint8_t* const dic = dictionary_.get();
  const size_t dicSize = dictionarySize_;
  const size_t bufferSize = bufferSize_;
  const unsigned lc = lc_;
  const unsigned lpMask = (1u << lp_) - 1;
  const unsigned pbMask = (1u << pb_) - 1;
  const uint8_t* in = input;
  uint32_t range = range_;
  uint32_t code = code_;
  unsigned state = state_;
  uint32_t rep0 = reps_[0], rep1 = reps_[1], rep2 = reps_[2], rep3 = reps_[3];
  size_t pos = position_;
  // Positions for the position bits and the distance check count from the
  // last dictionary reset, not from the buffer's start.
  const uint64_t processedBase = processed_ - pos;
  unsigned previous = processed_ == 0 ? 0 : dic[(pos == 0 ? bufferSize : pos) - 1];
  unsigned len = 0;
  Stop stop = Stop::None;

  do {
    const unsigned posState = unsigned(pos + processedBase) & pbMask;
    uint16_t* prob = probs + kIsMatch + state * kPosStatesMax + posState;
    const uint32_t probability = *prob;
    const uint32_t bound = (range >> kProbabilityBits) * probability;
    if (code < bound) {
      range = bound;
      *prob = uint16_t(probability + ((kProbabilityOne - probability) >> kMoveBits));
      LZMA_NORMALIZE
      uint16_t* const literal =
          probs + kLiteral +
          kLiteralCoderSize * (((unsigned(pos + processedBase) & lpMask) << lc) + (previous >> (8 - lc)));
      unsigned symbol = 1;
      if (state < kLiteralStates) {
        state = state < 4 ? 0 : state - 3;
        uint32_t current = literal[1];
        do {
          LZMA_TREE_STEP(literal, symbol, current)
        } while (symbol < 0x100);
      } else {
        state = state < 10 ? state - 3 : state - 6;
        unsigned matchByte = unsigned(dic[pos >= rep0 ? pos - rep0 : pos - rep0 + bufferSize]) << 1;
        // Until the first bit that differs from the match byte, that byte's
        // bits choose the probabilities: `matching` is all ones until then.
        // The next ones for either value of this bit are loaded now. Unrolled,
        // the match byte's shifts and masks become constants.
        unsigned matching = ~0u;
        unsigned index = 0x100 + (matchByte & 0x100) + symbol;
        uint32_t current = literal[index];
#pragma GCC unroll 8
        for (int bit = 0; bit < 8; ++bit) {
          const unsigned ones = 0u - ((matchByte >> 8) & 1);  // the match byte's bit, all ones for a 1
          matchByte <<= 1;
          const unsigned next = 0x100 + (matchByte & 0x100);
          const unsigned index0 = symbol * 2 + (matching & ~ones & next);
          const unsigned index1 = symbol * 2 + 1 + (matching & ones & next);
          LZMA_BRANCHLESS_BIT(literal + index, current, literal[index0], literal[index1], zero)
          symbol = symbol * 2 + 1 + zero;
          index = index1 ^ ((index1 ^ index0) & zero);
          matching &= zero ^ ones;
        }
      }
      previous = uint8_t(symbol);
      dic[pos++] = uint8_t(symbol);
      continue;
    }
    range -= bound;
    code -= bound;
    *prob = uint16_t(probability - (probability >> kMoveBits));
    LZMA_NORMALIZE

    uint16_t* lenCoder;
    bool isRep = false;
    LZMA_BIT(probs + kIsRep + state, , isRep = true)
    if (!isRep) {
      lenCoder = probs + kLenCoder;
    } else {
      if (pos + processedBase == 0) {
        stop = Stop::Damaged;
        break;
      }
      bool far = false;
      LZMA_BIT(probs + kIsRepG0 + state, , far = true)
      if (!far) {
        bool longRep = false;
        LZMA_BIT(probs + kIsRep0Long + state * kPosStatesMax + posState, , longRep = true)
        if (!longRep) {
          state = state < kLiteralStates ? 9 : 11;
          previous = dic[pos >= rep0 ? pos - rep0 : pos - rep0 + bufferSize];
          dic[pos++] = uint8_t(previous);
          continue;
        }
      } else {
        uint32_t distance;
        bool beyond1 = false;
        LZMA_BIT(probs + kIsRepG1 + state, , beyond1 = true)
        if (!beyond1) {
          distance = rep1;
        } else {
          bool beyond2 = false;
          LZMA_BIT(probs + kIsRepG2 + state, , beyond2 = true)
          if (!beyond2) {
            distance = rep2;
          } else {
            distance = rep3;
            rep3 = rep2;
          }
          rep2 = rep1;
        }
        rep1 = rep0;
        rep0 = distance;
      }
      state = state < kLiteralStates ? 8 : 11;
      lenCoder = probs + kRepLenCoder;
    }

    // Lengths 0-7, 8-15 or 16-271 (plus the minimum of 2): three bits from
    // the low or middle tree, five more for a high one.
    {
      uint16_t* lenProbs = lenCoder + kLenLow + posState * 8;
      len = 0;
      bool notLow = false;
      bool high = false;
      LZMA_BIT(lenCoder, , notLow = true)
      if (notLow) {
        LZMA_BIT(lenCoder + kLenChoice2, , high = true)
        lenProbs = high ? lenCoder + kLenHigh : lenCoder + kLenMid + posState * 8;
        len = 8;
      }
      unsigned symbol = 1;
      uint32_t current = lenProbs[1];
      LZMA_TREE_STEP(lenProbs, symbol, current)
      LZMA_TREE_STEP(lenProbs, symbol, current)
      LZMA_TREE_STEP(lenProbs, symbol, current)
      if (high) {
        do {
          LZMA_TREE_STEP(lenProbs, symbol, current)
        } while (symbol < 0x100);
        len = 16 - 0x100 + 8;
      }
      len += symbol - 8;
    }

    if (!isRep) {
      // A new distance: a 6-bit slot, then bits from a tree or direct bits
      // with 4 aligned ones.
      uint16_t* const slotProbs = probs + kPosSlot + (len < 4 ? len : 3) * 64;
      unsigned slot = 1;
      uint32_t current = slotProbs[1];
      do {
        LZMA_TREE_STEP(slotProbs, slot, current)
      } while (slot < 64);
      slot -= 64;
      uint32_t distance = slot;
      if (slot >= 4) {
        unsigned directBits = (slot >> 1) - 1;
        distance = 2 | (slot & 1);
        uint16_t* reverseProbs;
        if (slot < kEndSlotIndex) {
          distance <<= directBits;
          reverseProbs = probs + kSpecialPos + distance - slot - 1;
        } else {
          directBits -= kAlignBits;
          do {
            range >>= 1;
            code -= range;
            const uint32_t t = 0 - (code >> 31);
            code += range & t;
            distance = (distance << 1) + (t + 1);
            LZMA_NORMALIZE
          } while (--directBits != 0);
          distance <<= kAlignBits;
          reverseProbs = probs + kAlign;
          directBits = kAlignBits;
        }
        unsigned i = 1;
        uint32_t mask = 1;
        uint32_t current = reverseProbs[1];
        do {
          LZMA_TREE_STEP(reverseProbs, i, current)
          distance |= (i & 1) ? mask : 0;
          mask += mask;
        } while (--directBits != 0);
        if (distance == kEndMarker) {
          len = 0;
          stop = Stop::EndMarker;
          break;
        }
      }
      if (distance >= dicSize || distance >= pos + processedBase) {
        stop = Stop::Damaged;
        break;
      }
      // Set only now: an end marker leaves the state as it was.
      state = state < kLiteralStates ? 7 : 10;
      rep3 = rep2;
      rep2 = rep1;
      rep1 = rep0;
      rep0 = distance + 1;
    }

    // Only the end check starts a match at the limit.
    if (pos == limit) {
      stop = Stop::Damaged;
      break;
    }
    len += 2;
    const size_t room = limit - pos;
    const unsigned count = len < room ? len : unsigned(room);
    len -= count;
    size_t from = pos >= rep0 ? pos - rep0 : pos - rep0 + bufferSize;
    uint8_t* out = dic + pos;
    const uint8_t* const outEnd = out + count;
    pos += count;
    if (from + count > bufferSize) {
      do {
        *out++ = dic[from];
        if (++from == bufferSize) from = 0;
      } while (out != outEnd);
    } else if (rep0 >= kCopyStep) {
      // Whole steps, also past the match's end: no distance reaches the
      // bytes ahead of the output, and they are written again before it
      // gets there. A source ahead of the output (wrapped) is at least a
      // step ahead too.
      const uint8_t* source = dic + from;
      do {
        uint8_t step[kCopyStep];
        std::memcpy(step, source, kCopyStep);
        std::memcpy(out, step, kCopyStep);
        out += kCopyStep;
        source += kCopyStep;
      } while (out < outEnd);
    } else if (rep0 == 1) {
      std::memset(out, dic[from], count);
    } else {
      const uint8_t* source = dic + from;
      do {
        *out++ = *source++;
      } while (out != outEnd);
    }
    previous = dic[pos - 1];
  } while (pos < limit && in < inFastEnd);

  input = in;
  range_ = range;
  code_ = code;
  state_ = state;
  reps_[0] = rep0;
  reps_[1] = rep1;
  reps_[2] = rep2;
  reps_[3] = rep3;
  processed_ += pos - position_;
  position_ = pos;
  pendingMatch_ = len;
  return stop;
}

#undef LZMA_TREE_STEP
#undef LZMA_BRANCHLESS_BIT
#undef LZMA_BIT
#undef LZMA_NORMALIZE

LzmaDecoder::Result LzmaDecoder::decode(size_t limit, const uint8_t* in, size_t inSize, bool inputEnds,
                                        bool endsAtLimit, size_t& consumed) {
  consumed = 0;
  if (finished_) return Result::Finished;
  // Copy steps run up to a step past the limit.
  pages_.claim(limit + kCopyStep);
  copyPendingMatch(limit);
  const uint8_t* const start = in;
  const uint8_t* const end = in + inSize;
  if (needRangeCoder_) {
    if (inSize < 5) return inputEnds ? Result::Damaged : Result::NeedsInput;
    if (in[0] != 0) return Result::Damaged;
    code_ = uint32_t(in[1]) << 24 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 8 | in[4];
    range_ = 0xFFFFFFFF;
    needRangeCoder_ = false;
    in += 5;
    consumed = 5;
  }
  if (needStateReset_) resetState();
  for (;;) {
    if (position_ >= limit) {
      // At the limit a clean range coder ends the data; where the data must
      // end there, an end marker may follow instead.
      if ((pendingMatch_ == 0 && code_ == 0) || !endsAtLimit) return Result::Ok;
      if (pendingMatch_ != 0) return Result::Damaged;
      return decodeEnd(in, size_t(end - in), inputEnds, consumed);
    }
    const size_t left = size_t(end - in);
    Stop stop;
    if (left >= kInputMargin) {
      stop = decodeSymbols(limit, in, end - kInputMargin);
    } else if (!inputEnds) {
      return Result::NeedsInput;
    } else {
      // The tail is decoded a symbol at a time from a padded copy; a symbol
      // that reads past the real input is damage.
      uint8_t padded[kInputMargin] = {};
      if (left != 0) std::memcpy(padded, in, left);
      const uint8_t* next = padded;
      stop = decodeSymbols(limit, next, padded);
      if (size_t(next - padded) > left) stop = Stop::Damaged;
      in += next - padded;
    }
    consumed = size_t(in - start);
    if (stop == Stop::EndMarker) {
      finished_ = true;
      return code_ == 0 ? Result::Finished : Result::Damaged;
    }
    if (stop == Stop::Damaged) return Result::Damaged;
  }
}

LzmaDecoder::Result LzmaDecoder::decodeEnd(const uint8_t* in, size_t left, bool inputEnds, size_t& consumed) {
  if (left < kInputMargin && !inputEnds) return Result::NeedsInput;
  // Input too short for any symbol is taken as the data's tail and leaves
  // everything as it was, so all that one symbol changes is saved first.
  std::unique_ptr<uint16_t[]> savedProbabilities(new (std::nothrow) uint16_t[probabilityCount_]);
  if (!savedProbabilities) return Result::Damaged;
  std::copy_n(probabilities_.get(), probabilityCount_, savedProbabilities.get());
  const uint32_t range = range_, code = code_;
  const unsigned state = state_;
  uint32_t reps[4];
  std::copy_n(reps_, 4, reps);
  const uint64_t processed = processed_;
  uint8_t padded[kInputMargin] = {};
  if (left != 0) std::memcpy(padded, in, std::min(left, kInputMargin));
  const uint8_t* next = padded;
  const size_t at = position_;
  // A symbol here writes at most one byte, at the limit itself.
  const uint8_t overwritten = dictionary_[at];
  const Stop stop = decodeSymbols(at, next, padded);
  if (size_t(next - padded) > left) {
    range_ = range;
    code_ = code;
    state_ = state;
    std::copy_n(reps, 4, reps_);
    processed_ = processed;
    position_ = at;
    pendingMatch_ = 0;
    std::copy_n(savedProbabilities.get(), probabilityCount_, probabilities_.get());
    dictionary_[at] = overwritten;
    consumed += left;
    return Result::Ok;
  }
  consumed += size_t(next - padded);
  if (stop == Stop::EndMarker && code_ == 0) {
    finished_ = true;
    return Result::Finished;
  }
  position_ = at;
  return Result::Damaged;
}

}  // namespace sfx
