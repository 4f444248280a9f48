// A small LZMA encoder for the tests: it writes exactly the symbols a test
// asks for (literals, matches at any distance, repeats, end markers, resets),
// so streams can be made with the edges a decoder must get right.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sfx::test {

class LzmaWriter {
 public:
  LzmaWriter(unsigned lc, unsigned lp, unsigned pb);

  void literal(uint8_t byte);
  void match(uint32_t distance, unsigned length);  // distance 0 is the byte before
  void repeat(unsigned index, unsigned length);    // rep0-rep3
  void shortRepeat();
  void endMarker();
  // Greedy matches within `window` bytes, literals elsewhere.
  void compress(const std::vector<uint8_t>& data, uint32_t window);

  // Ends the range coder and returns its bytes; the next symbols start a new
  // one (as each LZMA2 chunk does), with the state and dictionary kept.
  std::vector<uint8_t> finish();
  void resetState();
  void resetDictionary();
  void setProperties(unsigned lc, unsigned lp, unsigned pb);
  // lc/lp/pb packed as one byte.
  uint8_t properties() const { return uint8_t((pb_ * 5 + lp_) * 9 + lc_); }
  // What a decoder gives for the symbols since the last dictionary reset.
  const std::vector<uint8_t>& decoded() const { return history_; }

 private:
  using Prob = uint16_t;
  struct LengthModel {
    Prob choice = 1024, choice2 = 1024;
    std::array<std::array<Prob, 8>, 16> low{}, mid{};
    std::array<Prob, 256> high{};
  };

  void bit(Prob& prob, unsigned value);
  void directBits(uint32_t value, unsigned count);
  void tree(Prob* probs, unsigned bits, unsigned value);
  void reverseTree(Prob* probs, unsigned bits, unsigned value);
  void shiftLow();
  void length(LengthModel& model, unsigned length);
  void distance(uint32_t distance, unsigned length);
  void copy(uint32_t distance, unsigned length);
  uint8_t byteAt(uint32_t distance) const;
  unsigned posState() const;

  unsigned lc_, lp_, pb_;
  uint64_t low_ = 0;
  uint32_t range_ = 0xFFFFFFFF;
  uint8_t cache_ = 0;
  uint64_t cacheSize_ = 1;
  std::vector<uint8_t> out_;

  unsigned state_ = 0;
  std::array<uint32_t, 4> reps_{};
  std::vector<uint8_t> history_;
  std::array<Prob, 192> isMatch_{}, isRep0Long_{};
  std::array<Prob, 12> isRep_{}, isRepG0_{}, isRepG1_{}, isRepG2_{};
  std::array<std::array<Prob, 64>, 4> slot_{};
  std::array<Prob, 115> special_{};
  std::array<Prob, 16> align_{};
  LengthModel lengths_, repLengths_;
  std::vector<Prob> literals_;
};

}  // namespace sfx::test
