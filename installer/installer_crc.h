// The installer's own build of clsCRC: CRC-32 only. With Algorithm 0 it has no
// table, so every add, calculation and Value gives no value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "core/services/crc.h"
#include "core/services/path.h"

namespace installer {

class clsCRC {
 public:
  std::optional<std::int32_t> AddBytes(std::span<const std::uint8_t> bytes);
  std::optional<std::int32_t> AddString(const std::string& text);

  // 0 selects the missing CRC-16, any other value CRC-32; the register is cleared.
  void Algorithm(std::int32_t choice);
  // -1 for CRC-32, 0 otherwise.
  std::int32_t Algorithm() const;

  std::optional<std::int32_t> CalculateBytes(std::span<const std::uint8_t> bytes);
  std::optional<std::int32_t> CalculateString(const std::string& text);
  // No value for an empty file; a file that cannot be read gives no value and sets error.
  std::optional<std::int32_t> CalculateFile(const core::Path& path, std::error_code& error);

  std::optional<std::int32_t> Value() const;
  // Stored into the CRC-32 register as it is; ignored without CRC-32.
  void Value(std::int32_t value);

  // Resets the CRC-32 register, whatever is selected.
  void Clear();

 private:
  bool crc32Selected_ = true;
  core::clsCRC crc32_;  // always CRC-32
};

}  // namespace installer
