#include "imaging/readers/bmp_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace imaging {

namespace {

std::uint32_t dword(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
         (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

constexpr std::size_t kHeaderEnd = 34;  // through biCompression

}  // namespace

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> data) {
  BmpLayout layout;
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') return layout;
  layout.isBmp = true;
  if (data.size() < kHeaderEnd) return layout;
  layout.pixelOffset = dword(data, 10);
  layout.width = static_cast<std::int32_t>(dword(data, 18));
  layout.height = static_cast<std::int32_t>(dword(data, 22));
  layout.bitCount = static_cast<std::int16_t>(data[28] | (data[29] << 8));
  if (layout.width < 1 || layout.height == 0) {
    layout.route = BmpRoute::Refused;
    return layout;
  }
  // Sizes that overflow 32 bits or need more bytes than there are go to the platform.
  const std::int64_t rows = std::llabs(std::int64_t{layout.height});
  if (layout.bitCount < 0 || layout.bitCount > 255 || rows > INT32_MAX) return layout;
  const std::int64_t rowBytes = ((std::int64_t{layout.bitCount} * layout.width + 31) & ~std::int64_t{31}) / 8;
  if (rowBytes > INT32_MAX / rows) return layout;
  const std::int64_t needed = std::int64_t{layout.pixelOffset} + rowBytes * rows;
  if (needed > static_cast<std::int64_t>(data.size())) return layout;
  if (layout.bitCount == 32 && dword(data, 30) == 0) layout.route = BmpRoute::Direct;
  return layout;
}

void CopyBmpRows(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint8_t* pixels) {
  const std::size_t row = static_cast<std::size_t>(layout.width) * 4;
  const std::size_t rows = static_cast<std::size_t>(std::llabs(std::int64_t{layout.height}));
  const std::uint8_t* source = data.data() + layout.pixelOffset;
  if (layout.height > 0) {
    std::memcpy(pixels, source, row * rows);
    return;
  }
  for (std::size_t r = 0; r < rows; ++r) std::memcpy(pixels + r * row, source + (rows - 1 - r) * row, row);
}

std::int32_t HimetricToPixels(std::int32_t value, std::int32_t pixelsPerInch) {
  const double twipsPerPixel = 1440.0 / pixelsPerInch;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::int32_t>(std::nearbyint(std::int64_t{value} * 1440 / 2540.0 / twipsPerPixel));
}

}  // namespace imaging
