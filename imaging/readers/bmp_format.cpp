#include "imaging/readers/bmp_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "imaging/readers/bitmap_header.h"
#include "imaging/readers/byte_fields.h"

namespace imaging {

namespace {

std::uint32_t pixelValue(const std::uint8_t* p, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return value;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kRgbCompression = 0;
constexpr BitmapMasks kStandardMasks{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
// The platform's picture decoders take any header they can read.
constexpr BitmapHeaderRules kFileRules{};

// Bytes the pixels take from bfOffBits on; compressed data is as long as the header says.
// Decoders read no more of the last row than its pixels use, so its padding may be missing.
std::int64_t pixelBytes(const BitmapHeader& h) {
  if (h.compression != kRgbCompression && !h.bitFields()) return h.sizeImage;
  const std::int64_t bits = std::int64_t{h.bitCount} * h.width;
  const std::int64_t row = ((bits + 31) & ~std::int64_t{31}) / 8;
  return row * (std::llabs(h.height) - 1) + (bits + 7) / 8;
}

bool hasAlphaMask(const BitmapHeader& h) {
  return (h.bitCount == 16 || h.bitCount == 32) && h.bitFields() && h.masks.alpha != 0;
}

std::uint8_t component(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t top = mask >> shift;
  const std::uint64_t v = (value & mask) >> shift;
  return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
}

bool isStandard(const BitmapMasks& m) {
  return m.red == kStandardMasks.red && m.green == kStandardMasks.green && m.blue == kStandardMasks.blue &&
         m.alpha == kStandardMasks.alpha;
}

}  // namespace

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> data) {
  BmpLayout layout;
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') return layout;
  layout.isBmp = true;
  layout.route = BmpRoute::Refused;
  if (data.size() < kFileHeader) return layout;
  const std::optional<BitmapHeader> h = ReadBitmapHeader(data.subspan(kFileHeader), kFileRules);
  if (!h) return layout;
  layout.pixelOffset = Little32(data, 10);
  layout.width = static_cast<std::int32_t>(h->width);
  layout.height = static_cast<std::int32_t>(h->height);
  layout.bitCount = static_cast<std::int16_t>(h->bitCount);
  // A decoder trusts the header: data that cannot hold the header's colours or pixels
  // would have it read past the end.
  const auto size = static_cast<std::int64_t>(data.size());
  if (kFileHeader + h->infoBytes > data.size() || std::int64_t{layout.pixelOffset} + pixelBytes(*h) > size)
    return layout;

  layout.route = BmpRoute::Platform;
  if (h->bitCount == 32 && h->compression == kRgbCompression) {
    layout.route = BmpRoute::Direct;
    layout.masks = kStandardMasks;
  } else if (hasAlphaMask(*h)) {
    layout.route = BmpRoute::Direct;
    layout.masks = h->masks;
  }
  return layout;
}

void CopyBmpRows(std::span<const std::uint8_t> data, const BmpLayout& layout, std::uint8_t* pixels) {
  const std::size_t width = static_cast<std::size_t>(layout.width);
  const std::size_t rows = static_cast<std::size_t>(std::llabs(std::int64_t{layout.height}));
  const std::size_t pixelSize = layout.bitCount == 16 ? 2 : 4;
  const std::size_t sourceRow = (width * pixelSize + 3) & ~std::size_t{3};
  const bool standard = pixelSize == 4 && isStandard(layout.masks);
  for (std::size_t r = 0; r < rows; ++r) {
    // Memory row 0 is the bottom row, which a top-down file stores last.
    const std::size_t fileRow = layout.height > 0 ? r : rows - 1 - r;
    const std::uint8_t* source = data.data() + layout.pixelOffset + fileRow * sourceRow;
    std::uint8_t* target = pixels + r * width * 4;
    if (standard) {
      std::memcpy(target, source, width * 4);
      continue;
    }
    for (std::size_t x = 0; x < width; ++x, source += pixelSize, target += 4) {
      const std::uint32_t value = pixelValue(source, pixelSize);
      target[0] = component(value, layout.masks.blue);
      target[1] = component(value, layout.masks.green);
      target[2] = component(value, layout.masks.red);
      target[3] = component(value, layout.masks.alpha);
    }
  }
}

std::int32_t HimetricToPixels(std::int32_t value, std::int32_t pixelsPerInch) {
  const double twipsPerPixel = 1440.0 / pixelsPerInch;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::int32_t>(std::nearbyint(std::int64_t{value} * 1440 / 2540.0 / twipsPerPixel));
}

}  // namespace imaging
