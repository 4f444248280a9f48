// clsCRC: CRC-32 (zip/PNG) or CRC-16/XMODEM over bytes, texts and files, in one call or piecewise.
// Values are signed 32-bit: CRC-32 keeps all 32 bits (0xCBF43926 reads -873187034), CRC-16 is 0..65535.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "core/services/path.h"

namespace core {

class clsCRC {
 public:
  // Starts as a CRC-32 calculator with cleared registers.
  clsCRC() = default;

  std::int32_t AddBytes(std::span<const std::uint8_t> bytes);
  // Texts are already in the ANSI code page; their bytes are added as they are.
  std::int32_t AddString(const std::string& text);

  // 0 selects CRC-16, any other value CRC-32; either way both registers are cleared.
  void Algorithm(std::int32_t choice);
  // -1 for CRC-32, 0 for CRC-16.
  std::int32_t Algorithm() const;

  std::int32_t CalculateBytes(std::span<const std::uint8_t> bytes);
  std::int32_t CalculateString(const std::string& text);
  // CRC of the file's bytes, read in blocks. An empty file gives no value and leaves the
  // registers alone; a file that cannot be opened or read gives no value and sets error.
  std::optional<std::int32_t> CalculateFile(const Path& path, std::error_code& error);

  std::int32_t Value() const;
  // Stores the number into the selected register as it is (no final complement).
  void Value(std::int32_t value);

  void Clear();

 private:
  bool crc32Selected_ = true;
  std::uint32_t crc16Register_ = 0;
  std::uint32_t crc32Register_ = 0xFFFFFFFFu;
};

}  // namespace core
