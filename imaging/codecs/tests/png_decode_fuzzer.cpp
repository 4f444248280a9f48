// Fuzzes the own PNG decode path: the chunk walk without zlib and the own inflate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/codecs/png_decoder.h"

namespace {

// Keeps images small so the fuzzer explores formats rather than allocations.
class SmallImage : public imaging::PngImageSink {
 public:
  std::uint8_t* InitializeDIB(std::int32_t width, std::int32_t height) override {
    if (std::int64_t{width} * height > (1 << 20)) return nullptr;
    bits_.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return bits_.data();
  }
  void DestroyDIB() override { bits_.clear(); }

 private:
  std::vector<std::uint8_t> bits_;
};

// Inputs declaring a large image are skipped before decoding: the decoded-data
// buffer is sized from the header before the image is made.
bool declaresLargeImage(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 12 <= size; ++i) {
    if (data[i] != 'I' || data[i + 1] != 'H' || data[i + 2] != 'D' || data[i + 3] != 'R') continue;
    const auto field = [&](std::size_t at) {
      return (std::uint32_t{data[at]} << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    };
    if (std::uint64_t{field(i + 4)} * field(i + 8) > (1u << 20)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (declaresLargeImage(data, size)) return 0;
  SmallImage image;
  (void)imaging::DecodePngImage(std::span<const std::uint8_t>(data, size), nullptr,
                                image);  // faults are what it looks for
  return 0;
}
