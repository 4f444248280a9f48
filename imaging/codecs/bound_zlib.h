// The codec's zlib calls made through the run-time bound zlib of the image
// library; a call that cannot reach zlib counts as a failed call.
#pragma once

#include "imaging/codecs/png_zlib.h"
#include "imaging/platform/zlib_access.h"

namespace imaging {

class BoundZlib : public PngZlib {
 public:
  explicit BoundZlib(const zlibBinding& binding) : binding_(binding) {}
  std::optional<std::uint32_t> crc32(std::span<const std::uint8_t> bytes) override;
  bool uncompress(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) override;
  // compress2 at level 9 where the library exports it, else compress.
  bool compress(std::vector<std::uint8_t>& output, std::size_t capacity, std::span<const std::uint8_t> input) override;

 private:
  const zlibBinding& binding_;
};

}  // namespace imaging
