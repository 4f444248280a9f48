/*
 * Encodes LZMA symbols with a range coder. Each symbol method codes its choice bits under the
 * current `state_` and `posState()`, then its payload through `tree`, `reverseTree` or
 * `directBits`; these narrow `range_` and raise `low_`, and `shiftLow` moves settled bytes into
 * `out_`. The symbol methods also advance `state_`, `reps_` and `history_`, so later symbols are
 * coded in the same context a decoder builds. `compress` chooses the symbols itself, and `finish`
 * flushes the coder while keeping the models and history.
 */
#include "sfx/tests/lzma_writer.h"

#include <algorithm>
#include <unordered_map>

namespace sfx::test {
namespace {

// Lengths are coded as length minus 2, and the largest codable value is 16 + 255 = 271, which
// gives 273.
constexpr unsigned kMinMatch = 2;
constexpr unsigned kMaxMatch = 273;

}  // namespace

LzmaWriter::LzmaWriter(unsigned lc, unsigned lp, unsigned pb) : lc_(lc), lp_(lp), pb_(pb) { resetState(); }

void LzmaWriter::setProperties(unsigned lc, unsigned lp, unsigned pb) {
  lc_ = lc;
  lp_ = lp;
  pb_ = pb;
  resetState();
}

void LzmaWriter::resetState() {
  // Probabilities are 11-bit (out of 2048), so 1024 gives both bit values even odds.
  auto half = [](auto& probs) { std::fill(std::begin(probs), std::end(probs), Prob(1024)); };
  half(isMatch_);
  half(isRep0Long_);
  half(isRep_);
  half(isRepG0_);
  half(isRepG1_);
  half(isRepG2_);
  for (auto& probs : slot_) half(probs);
  half(special_);
  half(align_);
  for (LengthModel* model : {&lengths_, &repLengths_}) {
    *model = LengthModel{};
    for (auto& probs : model->low) half(probs);
    for (auto& probs : model->mid) half(probs);
    half(model->high);
  }
  // Each literal context has 0x300 probabilities, and there are 2^(lc+lp) contexts; with lc=3 and
  // lp=0 that is 8 × 768 = 6144.
  literals_.assign(size_t(0x300) << (lc_ + lp_), Prob(1024));
  reps_ = {0, 0, 0, 0};
  state_ = 0;
}

void LzmaWriter::resetDictionary() {
  history_.clear();
  resetState();
}

void LzmaWriter::shiftLow() {
  // A byte is held in `cache_`, with a run of 0xFF bytes counted in `cacheSize_`, until it is
  // known whether a carry out of bit 32 reaches them. On a carry the held byte gains 1 and each
  // 0xFF wraps to 0.
  if (uint32_t(low_) < 0xFF000000u || (low_ >> 32) != 0) {
    const uint8_t carry = uint8_t(low_ >> 32);
    uint8_t temp = cache_;
    do {
      out_.push_back(uint8_t(temp + carry));
      temp = 0xFF;
    } while (--cacheSize_ != 0);
    cache_ = uint8_t(low_ >> 24);
  }
  ++cacheSize_;
  low_ = (low_ & 0x00FFFFFF) << 8;
}

void LzmaWriter::bit(Prob& prob, unsigned value) {
  // The range is split in proportion to `prob`/2048, and a 0 takes the lower part. After a 0, 1024
  // moves to 1024 + 32 = 1056.
  const uint32_t bound = (range_ >> 11) * prob;
  if (value == 0) {
    range_ = bound;
    prob = Prob(prob + ((2048 - prob) >> 5));
  } else {
    low_ += bound;
    range_ -= bound;
    prob = Prob(prob - (prob >> 5));
  }
  // Keeps `range_` at 2^24 or more so the next `bound` keeps its precision.
  while (range_ < (1u << 24)) {
    range_ <<= 8;
    shiftLow();
  }
}

// Codes bits at a fixed even chance, most significant bit first, by halving the range.
void LzmaWriter::directBits(uint32_t value, unsigned count) {
  while (count-- > 0) {
    range_ >>= 1;
    if ((value >> count) & 1) low_ += range_;
    while (range_ < (1u << 24)) {
      range_ <<= 8;
      shiftLow();
    }
  }
}

// Node indexes start at 1 and double per bit, so a 3-bit tree uses `probs[1..7]`.
void LzmaWriter::tree(Prob* probs, unsigned bits, unsigned value) {
  unsigned index = 1;
  while (bits-- > 0) {
    const unsigned b = (value >> bits) & 1;
    bit(probs[index], b);
    index = index * 2 + b;
  }
}

// Same as `tree`, but codes the value from its lowest bit up.
void LzmaWriter::reverseTree(Prob* probs, unsigned bits, unsigned value) {
  unsigned index = 1;
  for (unsigned i = 0; i < bits; ++i) {
    const unsigned b = (value >> i) & 1;
    bit(probs[index], b);
    index = index * 2 + b;
  }
}

std::vector<uint8_t> LzmaWriter::finish() {
  // Five shifts flush the held byte and the four bytes of `low_`.
  for (int i = 0; i < 5; ++i) shiftLow();
  std::vector<uint8_t> bytes = std::move(out_);
  out_.clear();
  low_ = 0;
  range_ = 0xFFFFFFFF;
  cache_ = 0;
  cacheSize_ = 1;
  return bytes;
}

// With pb=2, after 5 bytes the position state is 1.
unsigned LzmaWriter::posState() const { return unsigned(history_.size()) & ((1u << pb_) - 1); }

uint8_t LzmaWriter::byteAt(uint32_t distance) const {
  // Positions before the start of the history read as 0.
  return distance < history_.size() ? history_[history_.size() - 1 - distance] : 0;
}

void LzmaWriter::literal(uint8_t byte) {
  bit(isMatch_[state_ * 16 + posState()], 0);
  const unsigned previous = history_.empty() ? 0 : history_.back();
  const unsigned position = unsigned(history_.size()) & ((1u << lp_) - 1);
  // With lc=3, a previous byte 0xA5 gives context 5 (0xA5 >> 5).
  Prob* probs = literals_.data() + 0x300 * ((position << lc_) + (previous >> (8 - lc_)));
  unsigned symbol = 1;
  if (state_ < 7) {
    tree(probs, 8, byte);
  } else {
    // Matched literal: the byte at rep0 steers the model until the first
    // bit where the two differ.
    unsigned matchByte = byteAt(reps_[0]);
    unsigned offset = 0x100;
    for (int i = 7; i >= 0; --i) {
      const unsigned b = (byte >> i) & 1;
      matchByte <<= 1;
      const unsigned matchBit = matchByte & offset;
      bit(probs[offset + matchBit + symbol], b);
      symbol = symbol * 2 + b;
      // `offset` falls to 0 at the first mismatch, so the remaining bits use the plain tree.
      offset &= b ? matchBit : ~matchBit;
    }
  }
  // States 0-3 become 0, states 4-9 drop by 3, and states 10-11 drop by 6.
  state_ = state_ < 4 ? 0 : state_ < 10 ? state_ - 3 : state_ - 6;
  history_.push_back(byte);
}

void LzmaWriter::length(LengthModel& model, unsigned length) {
  const unsigned value = length - kMinMatch;
  // Length 20 gives value 18, which is coded in the high tree as 2.
  if (value < 8) {
    bit(model.choice, 0);
    tree(model.low[posState()].data(), 3, value);
  } else if (value < 16) {
    bit(model.choice, 1);
    bit(model.choice2, 0);
    tree(model.mid[posState()].data(), 3, value - 8);
  } else {
    bit(model.choice, 1);
    bit(model.choice2, 1);
    tree(model.high.data(), 8, value - 16);
  }
}

void LzmaWriter::distance(uint32_t distance, unsigned length) {
  unsigned slot = distance;
  if (distance >= 4) {
    unsigned top = 31;
    while (!(distance >> top)) --top;
    // For distance 100 (0b1100100), top is 6 and the next bit is 1, so the slot is 13: 5 extra
    // bits on base 96, with rest 4 coded through `special_` from offset 82.
    slot = 2 * top + ((distance >> (top - 1)) & 1);
  }
  // Length 2, 3 and 4 each get their own slot model, and longer lengths share the fourth.
  tree(slot_[std::min(length - kMinMatch, 3u)].data(), 6, slot);
  if (slot < 4) return;
  const unsigned bits = (slot >> 1) - 1;
  const uint32_t base = (2u | (slot & 1)) << bits;
  const uint32_t rest = distance - base;
  if (slot < 14) {
    reverseTree(special_.data() + base - slot - 1, bits, rest);
  } else {
    directBits(rest >> 4, bits - 4);
    reverseTree(align_.data(), 4, rest & 15);
  }
}

void LzmaWriter::copy(uint32_t distance, unsigned length) {
  for (unsigned i = 0; i < length; ++i) history_.push_back(byteAt(distance));
}

void LzmaWriter::match(uint32_t distanceValue, unsigned lengthValue) {
  bit(isMatch_[state_ * 16 + posState()], 1);
  bit(isRep_[state_], 0);
  length(lengths_, lengthValue);
  distance(distanceValue, lengthValue);
  reps_ = {distanceValue, reps_[0], reps_[1], reps_[2]};
  state_ = state_ < 7 ? 7 : 10;
  copy(distanceValue, lengthValue);
}

void LzmaWriter::endMarker() {
  bit(isMatch_[state_ * 16 + posState()], 1);
  bit(isRep_[state_], 0);
  length(lengths_, kMinMatch);
  // The all-ones distance is LZMA's end mark. `state_`, `reps_` and `history_` are left unchanged.
  distance(0xFFFFFFFF, kMinMatch);
}

void LzmaWriter::shortRepeat() {
  bit(isMatch_[state_ * 16 + posState()], 1);
  bit(isRep_[state_], 1);
  bit(isRepG0_[state_], 0);
  bit(isRep0Long_[state_ * 16 + posState()], 0);
  state_ = state_ < 7 ? 9 : 11;
  copy(reps_[0], 1);
}

void LzmaWriter::repeat(unsigned index, unsigned lengthValue) {
  bit(isMatch_[state_ * 16 + posState()], 1);
  bit(isRep_[state_], 1);
  if (index == 0) {
    bit(isRepG0_[state_], 0);
    bit(isRep0Long_[state_ * 16 + posState()], 1);
  } else {
    bit(isRepG0_[state_], 1);
    bit(isRepG1_[state_], index == 1 ? 0 : 1);
    if (index > 1) bit(isRepG2_[state_], index == 2 ? 0 : 1);
    const uint32_t distance = reps_[index];
    // For index 2, {a,b,c,d} becomes {c,a,b,d}.
    std::copy_backward(reps_.begin(), reps_.begin() + index, reps_.begin() + index + 1);
    reps_[0] = distance;
  }
  length(repLengths_, lengthValue);
  state_ = state_ < 7 ? 8 : 11;
  copy(reps_[0], lengthValue);
}

void LzmaWriter::compress(const std::vector<uint8_t>& data, uint32_t window) {
  // Matches may reach back into the data written before this call.
  std::vector<uint8_t> all = history_;
  all.insert(all.end(), data.begin(), data.end());
  auto key = [&](size_t at) { return uint32_t(all[at]) | uint32_t(all[at + 1]) << 8 | uint32_t(all[at + 2]) << 16; };
  std::unordered_map<uint32_t, size_t> latest;
  // Indexes the existing history so matches can start in it.
  for (size_t i = 0; i + 3 <= history_.size(); ++i) latest[key(i)] = i;
  size_t at = history_.size();
  while (at < all.size()) {
    unsigned best = 0;
    uint32_t bestDistance = 0;
    if (at + 3 <= all.size()) {
      const auto found = latest.find(key(at));
      // Distance 0 is the byte just before `at`, so `at - from - 1` must stay under `window`.
      if (found != latest.end() && at - found->second - 1 < window) {
        const size_t from = found->second;
        while (best < kMaxMatch && at + best < all.size() && all[from + best] == all[at + best]) ++best;
        bestDistance = uint32_t(at - from - 1);
      }
    }
    // A match at rep0's distance is coded as a repeat, which is cheaper.
    if (best >= 3 && bestDistance == reps_[0]) {
      repeat(0, best);
    } else if (best >= 3) {
      match(bestDistance, best);
    } else {
      literal(all[at]);
      best = 1;
    }
    // Every covered position is indexed, so later matches find the latest occurrence.
    for (size_t i = at; i < at + best; ++i)
      if (i + 3 <= all.size()) latest[key(i)] = i;
    at += best;
  }
}

}  // namespace sfx::test
