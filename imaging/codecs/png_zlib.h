// The zlib calls the PNG reader and writer make, behind one interface so the
// codec runs on Windows' run-time bound zlib and, in tests, on a linked one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace imaging {

class PngZlib {
 public:
  virtual ~PngZlib() = default;
  // CRC-32 started from 0; nothing when the call could not be made.
  virtual std::optional<std::uint32_t> crc32(std::span<const std::uint8_t> bytes) = 0;
  // Inflates into `output`; true only on zlib's success code.
  virtual bool uncompress(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) = 0;
  // Deflates at the best level the library offers into a buffer of `capacity`
  // bytes; `output` is resized to the bytes produced. True on success.
  virtual bool compress(std::vector<std::uint8_t>& output, std::size_t capacity,
                        std::span<const std::uint8_t> input) = 0;
};

}  // namespace imaging
