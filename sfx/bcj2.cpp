/*
 * Undoes the BCJ2 filter. read() copies main-stream bytes until a byte, together with the one
 * before it, forms a jump candidate. convert() then decodes one range-coded bit with a probability
 * picked by the opcode and its preceding byte. If the bit is set, four big-endian bytes from the
 * call or jump stream become a little-endian relative offset, queued ahead of further main bytes.
 * Each Input buffers its stage and refills on demand. The range coder is primed with five bytes on
 * the first read, and output stops at outSize.
 */
#include "sfx/bcj2.h"

#include <algorithm>
#include <cstring>

namespace sfx {
namespace {

constexpr size_t kMainBufferSize = 1 << 16;
constexpr size_t kSideBufferSize = 1 << 12;
constexpr uint32_t kTopValue = 1u << 24;
constexpr int kProbabilityBits = 11;
constexpr int kMoveBits = 5;
constexpr uint16_t kProbabilityHalf = 1 << (kProbabilityBits - 1);

// A candidate: CALL or JMP with a 32-bit offset, or a conditional near jump.
bool isJump(uint8_t before, uint8_t b) { return (b & 0xFE) == 0xE8 || (before == 0x0F && (b & 0xF0) == 0x80); }

}  // namespace

bool Bcj2Stage::Input::fill() {
  if (pos < len) return true;
  pos = len = 0;
  // Fails when the stage fails or returns no bytes.
  return stage->read(buffer.data(), buffer.size(), len) && len > 0;
}

bool Bcj2Stage::Input::byte(uint8_t& b) {
  if (!fill()) return false;
  b = buffer[pos++];
  return true;
}

Bcj2Stage::Bcj2Stage(std::array<std::unique_ptr<Stage>, 4> inputs, uint64_t outSize) : outSize_(outSize) {
  for (size_t i = 0; i < inputs_.size(); ++i) {
    inputs_[i].stage = std::move(inputs[i]);
    inputs_[i].buffer.resize(i == 0 ? kMainBufferSize : kSideBufferSize);
  }
  std::fill(std::begin(probabilities_), std::end(probabilities_), kProbabilityHalf);
}

bool Bcj2Stage::decodeBit(uint16_t& probability, bool& bit) {
  // Shifts in one range byte whenever the range drops below 2^24. With probability 1024 and a full
  // range, the bound is 0x1FFFFF * 1024 = 0x7FFFFC00. A 0 bit then raises the probability by (2048
  // - 1024) >> 5 = 32, to 1056.
  if (range_ < kTopValue) {
    uint8_t b = 0;
    if (!inputs_[3].byte(b)) return false;
    range_ <<= 8;
    code_ = code_ << 8 | b;
  }
  const uint32_t bound = (range_ >> kProbabilityBits) * probability;
  bit = code_ >= bound;
  if (!bit) {
    range_ = bound;
    probability = uint16_t(probability + (((1 << kProbabilityBits) - probability) >> kMoveBits));
  } else {
    range_ -= bound;
    code_ -= bound;
    probability = uint16_t(probability - (probability >> kMoveBits));
  }
  return true;
}

// Called after `opcode` has been written: decides whether its target was
// moved out and, if so, queues the relative target as the next four bytes.
bool Bcj2Stage::convert(uint8_t opcode, uint8_t before) {
  prev_ = opcode;
  // The encoder never moves a target the stream has no room for.
  if (produced_ == outSize_) return true;
  // E8 is keyed by its preceding byte (0 to 255), E9 uses 256, and the 0F 8x jumps use 257.
  uint16_t& probability = probabilities_[opcode == 0xE8 ? before : opcode == 0xE9 ? 256 : 257];
  bool moved = false;
  if (!decodeBit(probability, moved)) return false;
  if (!moved) return true;
  // There is no room left for a four-byte target.
  if (outSize_ - produced_ < 4) return false;
  Input& side = inputs_[opcode == 0xE8 ? 1 : 2];
  uint32_t absolute = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t b = 0;
    if (!side.byte(b)) return false;
    absolute = absolute << 8 | b;
  }
  // The offset is measured from the end of the four target bytes. For example, absolute 0x1000 at
  // produced_ 0x100 gives 0xEFC, written FC 0E 00 00.
  const uint32_t relative = absolute - uint32_t(produced_ + 4);
  for (int i = 0; i < 4; ++i) target_[i] = uint8_t(relative >> (8 * i));
  targetLeft_ = 4;
  // The next candidate check must see the last target byte as the byte before it.
  prev_ = target_[3];
  return true;
}

bool Bcj2Stage::read(uint8_t* out, size_t want, size_t& got) {
  got = 0;
  if (!started_) {
    for (int i = 0; i < 5; ++i) {
      uint8_t b = 0;
      if (!inputs_[3].byte(b)) return false;
      code_ = code_ << 8 | b;
    }
    started_ = true;
  }
  Input& main = inputs_[0];
  while (got < want && produced_ < outSize_) {
    if (targetLeft_ > 0) {
      out[got++] = target_[4 - targetLeft_--];
      ++produced_;
      continue;
    }
    if (!main.fill()) return false;
    // The chunk is bounded by the buffered main bytes, the caller's room and the output still
    // owed.
    const size_t n = size_t(std::min<uint64_t>({main.len - main.pos, want - got, outSize_ - produced_}));
    const uint8_t* in = main.buffer.data() + main.pos;
    uint8_t before = prev_;
    size_t i = 0;
    bool candidate = false;
    while (i < n) {
      const uint8_t b = in[i++];
      if (isJump(before, b)) {
        candidate = true;
        break;
      }
      before = b;
    }
    std::memcpy(out + got, in, i);
    got += i;
    main.pos += i;
    produced_ += i;
    if (!candidate) {
      prev_ = before;
      continue;
    }
    // in[i - 1] is the opcode just copied, and before is the byte preceding it.
    if (!convert(in[i - 1], before)) return false;
  }
  return true;
}

}  // namespace sfx
