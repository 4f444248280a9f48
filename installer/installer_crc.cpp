/*
 * Gates a CRC-32 register behind a selection flag. With CRC-32 selected, adds, calculations and
 * Value pass through to the register. Otherwise they give no value, though Clear, Algorithm and
 * CalculateFile still act on the register.
 */
#include "installer/installer_crc.h"

namespace installer {

std::optional<std::int32_t> clsCRC::AddBytes(std::span<const std::uint8_t> bytes) {
  if (!crc32Selected_) return std::nullopt;
  return crc32_.AddBytes(bytes);
}

std::optional<std::int32_t> clsCRC::AddString(const std::string& text) {
  return AddBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void clsCRC::Algorithm(std::int32_t choice) {
  crc32Selected_ = choice != 0;
  Clear();
}

// For example, Algorithm(5) followed by Algorithm() gives -1, since any nonzero choice selects
// CRC-32.
std::int32_t clsCRC::Algorithm() const { return crc32Selected_ ? -1 : 0; }

// Clearing first makes the result cover only these bytes, whereas AddBytes continues from the
// running value.
std::optional<std::int32_t> clsCRC::CalculateBytes(std::span<const std::uint8_t> bytes) {
  Clear();
  return AddBytes(bytes);
}

std::optional<std::int32_t> clsCRC::CalculateString(const std::string& text) {
  Clear();
  return AddString(text);
}

// The file is read even when CRC-32 is not selected, so error can still be set while the result is
// empty.
std::optional<std::int32_t> clsCRC::CalculateFile(const core::Path& path, std::error_code& error) {
  const std::optional<std::int32_t> value = crc32_.CalculateFile(path, error);
  if (crc32Selected_) return value;
  // A file with bytes clears the register before its bytes would be added.
  if (value) Clear();
  return std::nullopt;
}

std::optional<std::int32_t> clsCRC::Value() const {
  if (!crc32Selected_) return std::nullopt;
  return crc32_.Value();
}

void clsCRC::Value(std::int32_t value) {
  if (crc32Selected_) crc32_.Value(value);
}

void clsCRC::Clear() { crc32_.Clear(); }

}  // namespace installer
