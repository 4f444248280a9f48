// The PNG signature and the chunk types that the checks in front of the decoders read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace imaging::png {

inline constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
inline constexpr std::uint32_t kHeader = 0x49484452;     // IHDR
inline constexpr std::uint32_t kImageData = 0x49444154;  // IDAT
inline constexpr std::uint32_t kImageEnd = 0x49454E44;   // IEND
inline constexpr std::uint32_t kFrameData = 0x66644154;  // fdAT, an animation frame's pixel data
inline constexpr std::uint64_t kChunkFrame = 12;         // length, type and CRC

inline bool HasSignature(std::span<const std::uint8_t> data) {
  return data.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), data.begin());
}

}  // namespace imaging::png
