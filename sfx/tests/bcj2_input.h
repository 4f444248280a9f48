// The BCJ2 fuzzer's input: four little-endian 32-bit sizes (output, call,
// jump, range coder), then the call, jump and range-coder streams, then the
// main stream. Sizes past the end of the input are cut to what is there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx::test {

struct Bcj2Input {
  uint64_t outSize = 0;
  std::array<std::vector<uint8_t>, 4> streams;  // main, call, jump, range coder
};

Bcj2Input bcj2InputOf(const uint8_t* data, size_t size);
std::vector<uint8_t> bytesOf(const Bcj2Input& input);

}  // namespace sfx::test
