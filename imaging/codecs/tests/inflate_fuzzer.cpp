// Fuzzes the own inflate; the first byte picks the output size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/codecs/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> output(std::size_t{data[0]} * 64 + 1, 0);
  imaging::InflateData(output, std::span<const std::uint8_t>(data + 1, size - 1));
  return 0;
}
