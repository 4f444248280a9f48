/*
 * Decodes the x86 BCJ filter in place. Each E8 or E9 whose last offset byte is 00 or FF has its
 * stored absolute target turned back into an offset relative to the instruction's end, position +
 * pos + 5. state carries the mask of recent opcodes across calls. The return value counts the
 * bytes finished, which excludes at most the last four, since a candidate there could reach past
 * the buffer.
 */
#include "sfx/bcj_x86.h"

namespace sfx {
namespace {

// Which of the last three bytes were E8/E9 decides whether a candidate is
// taken; these tables are the filter's definition of that rule.
constexpr bool kMaskAllowed[8] = {true, true, true, false, true, false, false, false};
constexpr uint32_t kMaskToBit[8] = {0, 1, 2, 2, 3, 3, 3, 3};

bool isSignByte(uint8_t b) { return b == 0 || b == 0xFF; }

}  // namespace

size_t bcjX86Decode(uint8_t* data, size_t size, uint32_t position, uint32_t& state) {
  // Under five bytes nothing is decoded and state is left unchanged.
  if (size < 5) return 0;
  const uint32_t ip = position + 5;
  uint32_t mask = state & 7;
  size_t pos = 0;
  size_t prevPos = size_t(0) - 1;
  const size_t limit = size - 4;
  for (;;) {
    while (pos < limit && (data[pos] & 0xFE) != 0xE8) ++pos;
    if (pos >= limit) break;
    uint8_t* p = data + pos;
    const size_t gap = pos - prevPos;
    if (gap > 3) {
      mask = 0;
    } else {
      mask = (mask << (gap - 1)) & 7;
      if (mask != 0 && (!kMaskAllowed[mask] || isSignByte(p[4 - kMaskToBit[mask]]))) {
        prevPos = pos;
        mask = ((mask << 1) & 7) | 1;
        ++pos;
        continue;
      }
    }
    prevPos = pos;
    if (!isSignByte(p[4])) {
      mask = ((mask << 1) & 7) | 1;
      ++pos;
      continue;
    }
    uint32_t src = uint32_t(p[1]) | uint32_t(p[2]) << 8 | uint32_t(p[3]) << 16 | uint32_t(p[4]) << 24;
    uint32_t dest;
    for (;;) {
      // For example, src 0x1000 at position 0 and pos 10 gives ip 5 and dest 0x1000 - 15 = 0xFF1.
      dest = src - (ip + uint32_t(pos));
      if (mask == 0) break;
      const uint32_t shift = kMaskToBit[mask] * 8;
      if (!isSignByte(uint8_t(dest >> (24 - shift)))) break;
      src = dest ^ ((1u << (32 - shift)) - 1);
    }
    // Bit 24 of dest is stretched into a top byte of 00 or FF.
    p[4] = uint8_t(~(((dest >> 24) & 1) - 1));
    p[3] = uint8_t(dest >> 16);
    p[2] = uint8_t(dest >> 8);
    p[1] = uint8_t(dest);
    pos += 5;
  }
  const size_t gap = pos - prevPos;
  // The mask is aged by the distance from the last opcode to where the scan stopped, so the next
  // call continues the rule.
  state = gap > 3 ? 0 : (mask << (gap - 1)) & 7;
  return pos;
}

}  // namespace sfx
