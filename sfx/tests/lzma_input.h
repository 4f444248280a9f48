// One LZMA or LZMA2 stream with how it is read, as a fuzz input, and its
// decoding through our stage or the reference one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sfx/unpack_problem.h"

namespace sfx::test {

struct LzmaInput {
  bool lzma2 = false;
  std::vector<uint8_t> properties;  // 5 bytes for LZMA, 1 for LZMA2
  uint64_t outSize = 0;
  size_t readSize = 4096;  // bytes asked of the stage at a time
  size_t pieceSize = 0;    // input handed over at a time, 0 for all at once
  std::vector<uint8_t> stream;
};

// Layout: lzma2 flag, read size (2 bytes), piece size (2), out size (4),
// properties, stream; numbers little-endian.
std::optional<LzmaInput> lzmaInputOf(const uint8_t* data, size_t size);
std::vector<uint8_t> lzmaInputBytes(const LzmaInput& input);

struct Decoded {
  UnpackStatus created = UnpackStatus::Ok;
  bool complete = false;  // every read succeeded
  std::vector<uint8_t> bytes;
};

Decoded decodeWithOurs(const LzmaInput& input);
// Always with the whole input at once.
Decoded decodeWithReference(LzmaInput input);

}  // namespace sfx::test
