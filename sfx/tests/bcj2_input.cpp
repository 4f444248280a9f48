/*
 * bcj2InputOf splits fuzzer bytes into the four BCJ2 streams, and bytesOf writes the streams back
 * in the same order. So streams taken from a real archive become a seed that reads back unchanged,
 * as long as each size fits in 32 bits.
 */
#include "sfx/tests/bcj2_input.h"

#include <algorithm>

namespace sfx::test {
namespace {

constexpr size_t kHeaderSize = 16;

uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void put32(std::vector<uint8_t>& out, uint64_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

Bcj2Input bcj2InputOf(const uint8_t* data, size_t size) {
  Bcj2Input input;
  // Inputs shorter than the header give outSize 0 and four empty streams.
  if (size < kHeaderSize) return input;
  input.outSize = get32(data);
  const uint8_t* at = data + kHeaderSize;
  const uint8_t* end = data + size;
  for (size_t stream : {1, 2, 3}) {
    // Each size is clamped to what remains: a declared call size of 1000 with 10 bytes left takes
    // those 10 and leaves the later streams empty.
    const size_t n = std::min<size_t>(get32(data + 4 * stream), size_t(end - at));
    input.streams[stream].assign(at, at + n);
    at += n;
  }
  input.streams[0].assign(at, end);
  return input;
}

std::vector<uint8_t> bytesOf(const Bcj2Input& input) {
  std::vector<uint8_t> out;
  put32(out, input.outSize);
  for (size_t stream : {1, 2, 3}) put32(out, input.streams[stream].size());
  for (size_t stream : {1, 2, 3, 0}) out.insert(out.end(), input.streams[stream].begin(), input.streams[stream].end());
  return out;
}

}  // namespace sfx::test
