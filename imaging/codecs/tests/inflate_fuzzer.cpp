// Fuzzes the own inflate, and its count of what a stream inflates to; the first byte
// picks the output size and the count's limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/codecs/inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> output(std::size_t{data[0]} * 64 + 1, 0);
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  imaging::InflateData(output, stream);
  imaging::InflatedSize(stream, output.size() * 1024);
  return 0;
}
