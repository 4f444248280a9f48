#include "imaging/readers/bitmap_header.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"

namespace imaging {

namespace {

constexpr std::uint32_t kCoreHeader = 12;  // 16-bit sizes, 3-byte colours, no compression
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

bool definedSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 || size == 124;
}

// JPEG and PNG bits have no size of their own a player could be held to, and no screen
// draws them; bit counts and compressions pair as the formats define them.
bool definedPair(std::uint32_t compression, std::uint32_t bitCount) {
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

std::uint64_t colourCount(const BitmapHeader& header, std::uint32_t named, ColourTableSize rule) {
  const bool indexed = header.bitCount <= 8;
  const std::uint64_t full = indexed ? std::uint64_t{1} << header.bitCount : 0;
  if (rule == ColourTableSize::NamedUpTo256) {
    if (named) return std::min<std::uint32_t>(named, 256);
    return header.bitCount >= 1 && indexed ? full : 0;
  }
  return indexed && (named == 0 || named > full) ? full : named;
}

// Masks follow a plain info header; later versions carry them inside. The bytes they
// add after the header; none when they do not lie inside `info`.
std::optional<std::uint64_t> readMasks(std::span<const std::uint8_t> info, BitmapHeader& header) {
  if (!header.bitFields()) return 0;
  const bool inside = header.size >= kInfoHeader + 12;
  const std::size_t at = inside ? kInfoHeader : header.size;
  const bool withAlpha = inside ? header.size >= kInfoHeader + 16 : header.compression == kAlphaBitFields;
  const std::size_t maskBytes = withAlpha ? 16 : 12;
  if (at + maskBytes > info.size()) return std::nullopt;
  header.masks = {Little32(info, at), Little32(info, at + 4), Little32(info, at + 8),
                  withAlpha ? Little32(info, at + 12) : 0};
  return inside ? 0 : maskBytes;
}

}  // namespace

bool BitmapHeader::runLengths() const { return compression == kRle8 || compression == kRle4; }

bool BitmapHeader::bitFields() const { return compression == kBitFields || compression == kAlphaBitFields; }

std::optional<BitmapHeader> ReadBitmapHeader(std::span<const std::uint8_t> info, const BitmapHeaderRules& rules) {
  if (info.size() < 4) return std::nullopt;
  BitmapHeader header;
  header.size = Little32(info, 0);
  const bool sizeAllowed =
      rules.definedFormsOnly ? definedSize(header.size) : header.size == kCoreHeader || header.size >= 16;
  if (!sizeAllowed || header.size > info.size()) return std::nullopt;
  // Fields a shorter header does not have read as 0.
  std::uint32_t planes = 0;
  std::uint32_t named = 0;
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
    if (header.size >= 20) header.compression = Little32(info, 16);
    if (header.size >= 24) header.sizeImage = Little32(info, 20);
    if (header.size >= 36) named = Little32(info, 32);
  }
  if (rules.definedFormsOnly && (planes != 1 || !definedPair(header.compression, header.bitCount))) return std::nullopt;
  // The formats define compressed rows bottom-up only and with the size of their data.
  if (header.width < 1 || header.height == 0 || (header.runLengths() && (header.height < 0 || header.sizeImage == 0)) ||
      !WithinPixelLimit(header.width, std::llabs(header.height)))
    return std::nullopt;
  const std::optional<std::uint64_t> masks = readMasks(info, header);
  if (!masks) return std::nullopt;
  const std::uint64_t entry = rules.paletteIndices ? 2 : header.size == kCoreHeader ? 3 : 4;
  header.infoBytes = header.size + *masks + colourCount(header, named, rules.colourTable) * entry;
  return header;
}

}  // namespace imaging
