#include "imaging/readers/metafile_bounds.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"

namespace imaging {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEnhancedHeader = 1;
constexpr std::uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kPlaceableHeader = 16;              // through the units per inch
constexpr std::size_t kEnhancedFrame = 44;                // through the signature
constexpr std::int64_t kHimetricPerInch = 2540;

// value x numerator / denominator, in pixels, held below anything that could overflow
// the limit's arithmetic.
std::int64_t scaled(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0) return 0;
  const double result = static_cast<double>(value) * static_cast<double>(numerator) / static_cast<double>(denominator);
  return static_cast<std::int64_t>(std::min(result, 1e15));
}

std::int64_t signed16(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::int16_t>(Little16(data, at));
}

std::int64_t signed32(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::int32_t>(Little32(data, at));
}

// Drawn at its frame's size, in hundredths of a millimetre, at the screen's resolution:
// the bounds count the pixels of the device it was recorded against, which may have
// many times the screen's.
bool enhancedWithinLimit(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch) {
  const std::int64_t frameWidth = std::llabs(signed32(data, 32) - signed32(data, 24));
  const std::int64_t frameHeight = std::llabs(signed32(data, 36) - signed32(data, 28));
  return WithinPixelLimit(scaled(frameWidth, pixelsPerInch, kHimetricPerInch),
                          scaled(frameHeight, pixelsPerInch, kHimetricPerInch));
}

}  // namespace

std::optional<PictureSize> PlaceablePictureSize(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch) {
  if (data.size() < kPlaceableHeader || Little32(data, 0) != kPlaceableKey) return std::nullopt;
  const std::int64_t width = std::llabs(signed16(data, 10) - signed16(data, 6));
  const std::int64_t height = std::llabs(signed16(data, 12) - signed16(data, 8));
  const std::int64_t perInch = Little16(data, 14);
  return PictureSize{scaled(width, pixelsPerInch, perInch), scaled(height, pixelsPerInch, perInch)};
}

// With GDI+ and without, the picture is drawn at its box's size in inches.
bool MetafileWithinPixelLimit(std::span<const std::uint8_t> data, std::int32_t pixelsPerInch) {
  if (const std::optional<PictureSize> placeable = PlaceablePictureSize(data, pixelsPerInch))
    return WithinPixelLimit(placeable->width, placeable->height);
  if (data.size() >= kEnhancedFrame && Little32(data, 0) == kEnhancedHeader && Little32(data, 40) == kEnhancedSignature)
    return enhancedWithinLimit(data, pixelsPerInch);
  return true;
}

}  // namespace imaging
