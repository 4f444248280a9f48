#include "imaging/readers/record_bitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"

namespace imaging {

namespace {

constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint64_t kBitFieldMasks = 12;

struct Header {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t sizeImage = 0;
  std::uint32_t coloursUsed = 0;
};

bool knownHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 || size == 124;
}

// JPEG and PNG bits have no size of their own a player could be held to, and no screen
// draws them; bit counts and compressions pair as the formats define them.
bool compressionFits(std::uint32_t compression, std::uint32_t bitCount) {
  switch (compression) {
    case kRgb:
      return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    case kRle8:
      return bitCount == 8;
    case kRle4:
      return bitCount == 4;
    case kBitFields:
      return bitCount == 16 || bitCount == 32;
    default:
      return false;
  }
}

std::optional<Header> readHeader(std::span<const std::uint8_t> info) {
  if (info.size() < 4) return std::nullopt;
  Header header;
  header.size = Little32(info, 0);
  if (!knownHeaderSize(header.size) || header.size > info.size()) return std::nullopt;
  std::uint32_t planes = 0;
  if (header.size == kCoreHeader) {
    header.width = Little16(info, 4);
    header.height = Little16(info, 6);
    planes = Little16(info, 8);
    header.bitCount = Little16(info, 10);
  } else {
    header.width = static_cast<std::int32_t>(Little32(info, 4));
    header.height = static_cast<std::int32_t>(Little32(info, 8));
    planes = Little16(info, 12);
    header.bitCount = Little16(info, 14);
    header.compression = Little32(info, 16);
    header.sizeImage = Little32(info, 20);
    header.coloursUsed = Little32(info, 32);
  }
  const bool compressed = header.compression == kRle8 || header.compression == kRle4;
  // Compressed rows run bottom-up only.
  if (planes != 1 || !compressionFits(header.compression, header.bitCount) || header.width <= 0 || header.height == 0 ||
      (compressed && (header.height < 0 || header.sizeImage == 0)) ||
      !WithinPixelLimit(header.width, std::llabs(header.height)))
    return std::nullopt;
  return header;
}

// Header, bit-field masks after a plain info header, and the colour table: a table of
// the depth's full size unless the header names fewer colours, and of the colours it
// names at more than 8 bits.
std::uint64_t infoBytes(const Header& header, ColourUsage usage) {
  std::uint64_t colours = header.coloursUsed;
  if (header.bitCount <= 8) {
    const std::uint64_t full = std::uint64_t{1} << header.bitCount;
    if (colours == 0 || colours > full) colours = full;
  }
  const std::uint64_t entry = usage == ColourUsage::PaletteIndices ? 2 : header.size == kCoreHeader ? 3 : 4;
  const std::uint64_t masks = header.size == kInfoHeader && header.compression == kBitFields ? kBitFieldMasks : 0;
  return header.size + masks + colours * entry;
}

std::uint64_t bitsNeeded(const Header& header, std::uint64_t lines) {
  if (header.compression == kRle8 || header.compression == kRle4) return header.sizeImage;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
  return rowBytes * std::min<std::uint64_t>(lines, static_cast<std::uint64_t>(std::llabs(header.height)));
}

}  // namespace

bool RecordBitmapSound(std::span<const std::uint8_t> info, std::uint64_t bitsBytes, ColourUsage usage,
                       std::uint64_t lines) {
  const std::optional<Header> header = readHeader(info);
  return header && infoBytes(*header, usage) <= info.size() && bitsNeeded(*header, lines) <= bitsBytes;
}

bool PackedBitmapSound(std::span<const std::uint8_t> dib, ColourUsage usage, std::uint64_t lines) {
  const std::optional<Header> header = readHeader(dib);
  if (!header) return false;
  const std::uint64_t info = infoBytes(*header, usage);
  return info <= dib.size() && bitsNeeded(*header, lines) <= dib.size() - info;
}

}  // namespace imaging
