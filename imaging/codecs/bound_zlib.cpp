// Adapts the image library's zlib binding to the codec's zlib interface.
#include "imaging/codecs/bound_zlib.h"

namespace imaging {

std::optional<std::uint32_t> BoundZlib::crc32(std::span<const std::uint8_t> bytes) {
  // A failed call gives no checksum rather than a zero.
  const ZlibCall call = binding_.crc32(bytes);
  if (call.error) return std::nullopt;
  return call.value;
}

bool BoundZlib::uncompress(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) {
  // Only success is reported; the length the binding writes back is dropped.
  std::size_t length = output.size();
  return binding_.uncompress(output, length, input).succeeded();
}

bool BoundZlib::compress(std::vector<std::uint8_t>& output, std::size_t capacity, std::span<const std::uint8_t> input) {
  // Sized to capacity for the call and trimmed to the compressed length afterwards; after a
  // failure it stays at capacity.
  output.resize(capacity);
  std::size_t length = capacity;
  const ZlibCall call =
      binding_.hasCompress2() ? binding_.compress2(output, length, input, 9) : binding_.compress(output, length, input);
  if (!call.succeeded()) return false;
  output.resize(length);
  return true;
}

}  // namespace imaging
