// The 7z method IDs the module decodes, each as one number: up to four ID
// bytes with the length above them; longer IDs match none of these.
// Constant tables of such numbers need no code to build, which keeps the
// module small.
#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

constexpr uint64_t method(uint32_t bytes, unsigned length) { return uint64_t(length) << 32 | bytes; }

inline uint64_t methodOf(const std::vector<uint8_t>& id) {
  if (id.size() > 4) return ~uint64_t(0);
  uint32_t bytes = 0;
  for (uint8_t b : id) bytes = bytes << 8 | b;
  return method(bytes, unsigned(id.size()));
}

constexpr uint64_t kCopy = method(0x00, 1);
constexpr uint64_t kLzma = method(0x030101, 3);
constexpr uint64_t kLzma2 = method(0x21, 1);
constexpr uint64_t kBcjX86 = method(0x03030103, 4);
constexpr uint64_t kBcj2 = method(0x0303011B, 4);

}  // namespace sfx
