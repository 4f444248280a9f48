// The bytes a caller names by start index and length in a larger array, checked to lie
// inside it; shared by the format readers.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// Empty when the window is not inside `bytes`.
inline std::span<const std::uint8_t> ByteWindow(std::span<const std::uint8_t> bytes, std::int64_t start,
                                                std::int64_t length) {
  if (start < 0 || length < 0 || start > static_cast<std::int64_t>(bytes.size()) ||
      length > static_cast<std::int64_t>(bytes.size()) - start)
    return {};
  return bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

}  // namespace imaging
