#include "imaging/readers/icon_directory.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"
#include "imaging/readers/declared_size.h"

namespace imaging {

namespace {

void putDword(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool inside(std::int64_t start, std::int64_t size, std::size_t length) {
  return start >= 0 && size >= 0 && start + size <= static_cast<std::int64_t>(length);
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint16_t kIhdrLetters = 0x5244;  // "DR" of IHDR, where a bitmap header keeps its bit count
// A bitmap header larger than its directory entry by more than this, on either axis,
// disagrees with it past any writer's slip.
constexpr std::int64_t kHeaderOverDirectory = 4;

// Whether a bitmap entry's header declares an image the platform's decoders may be
// given: they size the image by the header, whatever the directory says.
bool bitmapHeaderAcceptable(std::span<const std::uint8_t> data, std::size_t at, std::size_t image) {
  if (!inside(static_cast<std::int64_t>(image), 12, data.size())) return true;
  // A core header keeps 16-bit sizes.
  const bool core = Little32(data, image) == 12;
  const std::int64_t width =
      std::llabs(core ? std::int64_t{Little16(data, image + 4)} : static_cast<std::int32_t>(Little32(data, image + 4)));
  const std::int64_t height =
      std::llabs(core ? std::int64_t{Little16(data, image + 6)} : static_cast<std::int32_t>(Little32(data, image + 8)));
  // The header's height counts the colour bits and the mask, twice the image's height.
  const std::int64_t directoryWidth = data[at] == 0 ? 256 : data[at];
  const std::int64_t directoryHeight = data[at + 1] == 0 ? 256 : data[at + 1];
  if (width > kHeaderOverDirectory * directoryWidth || height > 2 * kHeaderOverDirectory * directoryHeight)
    return false;
  return WithinPixelLimit(width, height);
}

// Per entry of the directory, true when it declares too large an image. A PNG is judged
// once however many entries point at it: each judgement inflates it whole.
std::vector<bool> judgeEntries(std::span<const std::uint8_t> data, std::size_t count) {
  std::vector<bool> tooLarge(count, false);
  std::map<std::size_t, bool> pngVerdicts;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * i;
    const std::int64_t offset = Little32(data, at + 12);
    const auto image = static_cast<std::size_t>(offset);
    if (inside(offset, 8, data.size()) &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin() + offset)) {
      const auto [verdict, first] = pngVerdicts.try_emplace(image, false);
      if (first) verdict->second = !PngWithinBounds(data.subspan(image));
      tooLarge[i] = verdict->second;
    } else {
      tooLarge[i] = !bitmapHeaderAcceptable(data, at, image);
    }
  }
  return tooLarge;
}

}  // namespace

std::int64_t IconRowBytes(std::int64_t bits) { return ((bits + 31) & ~std::int64_t{31}) / 8; }

IconReadResult IconDirectory::Read(std::span<const std::uint8_t> data) {
  entries.clear();
  headerSizes.clear();
  headerColours.clear();
  oversized.clear();
  iconHeader = {};
  if (data.size() < 6) return IconReadResult::NotIcon;
  iconHeader = {Little16(data, 0), Little16(data, 2), Little16(data, 4)};
  const std::size_t count = iconHeader.idCount;
  if (count < 1 || iconHeader.idReserved != 0 || iconHeader.idType < 1 || iconHeader.idType > 2)
    return IconReadResult::NotIcon;
  // From here on the data is an icon or cursor file: damage anywhere in its directory
  // makes it corrupt, so that no other decoder, the platform's icon loader among them,
  // follows the directory outside the data.
  if (6 + 16 * count > data.size()) return IconReadResult::Corrupt;

  std::uint64_t total = 6 + 16 * count;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16 * i;
    IconEntry entry;
    entry.bWidth = data[at];
    entry.bHeight = data[at + 1];
    entry.bColorCount = data[at + 2];
    entry.bReserved = data[at + 3];
    entry.wPlanes = Little16(data, at + 4);
    entry.wBitCount = static_cast<std::int16_t>(Little16(data, at + 6));
    entry.dwBytesInRes = Little32(data, at + 8);
    entry.dwImageOffset = Little32(data, at + 12);
    total += entry.dwBytesInRes;
    entries.push_back(entry);
  }
  if (total > data.size()) return IconReadResult::Corrupt;

  bool valid = true;
  bool corrupt = false;
  headerSizes.assign(count, 0);
  headerColours.assign(count, 0);
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(count); ++i) {
    IconEntry& entry = entries[static_cast<std::size_t>(i - 1)];
    entry.wPlanes = 1;
    const std::int64_t offset = entry.dwImageOffset;
    // An entry of no bytes holds no image: whatever its offset points at belongs to another.
    if (entry.dwBytesInRes == 0 || !inside(offset, entry.dwBytesInRes, data.size()) ||
        !inside(offset, 16, data.size())) {
      corrupt = true;
      entry.wBitCount = 0;
      continue;
    }
    headerSizes[static_cast<std::size_t>(i - 1)] = static_cast<std::int32_t>(Little32(data, offset));
    if (inside(offset, 36, data.size())) headerColours[static_cast<std::size_t>(i - 1)] = Little32(data, offset + 32);
    const std::uint16_t value = Little16(data, static_cast<std::size_t>(offset) + 14);
    if (value == 0) {
      // A header without a bit count takes the directory's; none at all makes the
      // file unreadable unless a later PNG entry is good.
      if (entry.wBitCount == 0) valid = false;
    } else if (value == kIhdrLetters) {
      valid = CheckPngEntry(i, data);
    } else {
      entry.wBitCount = static_cast<std::int16_t>(value);
    }
  }
  if (corrupt) return IconReadResult::Corrupt;
  oversized = judgeEntries(data, count);
  return valid ? IconReadResult::Icon : IconReadResult::NotIcon;
}

bool IconDirectory::CheckPngEntry(std::int32_t i, std::span<const std::uint8_t> data) {
  IconEntry& entry = entries[static_cast<std::size_t>(i - 1)];
  entry.wPlanes = 255;
  const std::size_t offset = entry.dwImageOffset;
  if (!inside(offset, 26, data.size())) {
    entry.wBitCount = 0;
    return false;
  }
  if (!std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin() + offset) ||
      Big32(data, offset + 12) != 0x49484452)
    return false;

  auto size = [&](std::uint32_t value, std::uint8_t& field) {
    if (value == 256)
      field = 0;
    else if (value >= 1 && value <= 255)
      field = static_cast<std::uint8_t>(value);
    else
      entry.wBitCount = 0;
  };
  size(Big32(data, offset + 16), entry.bWidth);
  size(Big32(data, offset + 20), entry.bHeight);
  if (entry.wBitCount == 0) {
    const std::uint8_t depth = data[offset + 24];
    const std::uint8_t colourType = data[offset + 25];
    if (depth == 16)
      entry.wBitCount = 32;
    else if (depth != 0 && (colourType == 4 || colourType == 6))
      entry.wBitCount = 32;
    else if (depth != 0 && colourType == 2)
      entry.wBitCount = 24;
    else
      entry.wBitCount = depth;
  }
  return entry.wBitCount > 0;
}

void IconDirectory::SetSingleEntry(std::uint16_t idType, std::int16_t bitCount) {
  iconHeader = {0, idType, 1};
  entries.assign(1, IconEntry{});
  entries[0].wBitCount = bitCount;
  headerSizes.assign(1, 0);
  headerColours.assign(1, 0);
  oversized.assign(1, false);
}

std::int32_t IconDirectory::Height(std::int32_t i) const {
  const std::int32_t value = Entry(i).bHeight;
  return value == 0 ? 256 : value;
}

std::int32_t IconDirectory::Width(std::int32_t i) const {
  const std::int32_t value = Entry(i).bWidth;
  return value == 0 ? 256 : value;
}

bool IconDirectory::IsIconPNG(std::int32_t i) const { return Entry(i).wPlanes == 255; }

std::int32_t IconDirectory::bitDepth(std::int32_t i) const { return Entry(i).wBitCount; }

std::int64_t IconDirectory::XorBitsSize(std::int32_t i) const {
  return IconRowBytes(std::int64_t{Width(i)} * Entry(i).wBitCount) * Height(i);
}

std::int64_t IconDirectory::AndMaskSize(std::int32_t i) const { return IconRowBytes(Width(i)) * Height(i); }

std::int32_t IconDirectory::ColorCount(std::int32_t i) const {
  if (Entry(i).wBitCount >= 9) return 0;
  const std::int64_t h = headerSizes[static_cast<std::size_t>(i - 1)] & 0xFF;
  const std::int64_t rest = std::int64_t{Entry(i).dwBytesInRes} - (XorBitsSize(i) + AndMaskSize(i) + h);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(rest / 4, INT32_MIN, INT32_MAX));
}

std::int64_t IconDirectory::ColorTableEntries(std::int32_t i) const {
  const std::int32_t bits = Entry(i).wBitCount;
  if (bits < 0 || bits >= 16) return 0;
  // A table shorter than the depth allows says so in its header's colour count.
  const std::int64_t full = std::int64_t{1} << bits;
  const std::uint32_t used = headerColours[static_cast<std::size_t>(i - 1)];
  return used > 0 && used < full ? used : full;
}

std::int64_t IconDirectory::ColorByteOffset(std::int32_t i) const {
  return std::int64_t{Entry(i).dwImageOffset} + headerSizes[static_cast<std::size_t>(i - 1)] + 4 * ColorTableEntries(i);
}

std::int64_t IconDirectory::MaskByteOffset(std::int32_t i) const {
  return std::int64_t{Entry(i).dwImageOffset} + Entry(i).dwBytesInRes - AndMaskSize(i);
}

std::int32_t IconDirectory::FindBestEntry(std::int32_t wantedWidth, std::int32_t wantedHeight,
                                          std::int32_t wantedBitDepth) const {
  const std::int32_t count = IconCount();
  // Entries that declare too large an image are skipped, whatever their score.
  auto usable = [&](std::int32_t i) { return !oversized[static_cast<std::size_t>(i - 1)]; };
  if (count <= 1) return count == 1 && Entry(1).wBitCount != 0 && usable(1) ? 1 : 0;

  std::vector<std::int64_t> score(static_cast<std::size_t>(count) + 1, 0);
  std::int64_t bestScore = 10000;
  std::int32_t best = 0;
  // Entries smaller than wanted count double and negative, so the first pass never takes them.
  for (std::int32_t i = 1; i <= count; ++i) {
    const std::int32_t bits = Entry(i).wBitCount;
    if (bits == 0 || !usable(i)) continue;
    std::int64_t dw = Width(i) - wantedWidth;
    if (dw < 0) dw *= 2;
    std::int64_t dh = Height(i) - wantedHeight;
    if (dh < 0) dh *= 2;
    std::int64_t& s = score[static_cast<std::size_t>(i)];
    s = dw + dh + std::llabs(std::int64_t{wantedBitDepth} - bits);
    if (bits > 32) s = -10000;
    if (s == 0) {
      best = i;
      break;
    }
    if (s > 0 && s < bestScore) {
      bestScore = s;
      best = i;
    }
  }
  if (best != 0) return best;

  // Nothing fits or is larger: the nearest, preferring 32 bits, the later entry on a
  // tie; the first usable entry when none scores below the start.
  for (std::int32_t i = count; i >= 1; --i) {
    if (!usable(i)) continue;
    std::int64_t& s = score[static_cast<std::size_t>(i)];
    s = std::llabs(s) + std::llabs(32 - std::int64_t{Entry(i).wBitCount});
    if (s < bestScore) {
      bestScore = s;
      best = i;
    }
  }
  if (best != 0) return best;
  for (std::int32_t i = 1; i <= count; ++i)
    if (usable(i)) return i;
  return 0;
}

std::optional<IconBitmapLayout> IconDirectory::BitmapLayout(std::int32_t i, std::span<const std::uint8_t> data) const {
  const IconEntry& entry = Entry(i);
  const std::int32_t bits = entry.wBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  const std::int64_t offset = entry.dwImageOffset;
  const std::int64_t headerSize = headerSizes[static_cast<std::size_t>(i - 1)];
  if (!inside(offset, 40, data.size()) || headerSize < 0) return std::nullopt;
  // Compressed bits have no size the platform could be held to.
  if (Little32(data, static_cast<std::size_t>(offset) + 16) != 0) return std::nullopt;

  IconBitmapLayout layout;
  layout.width = Width(i);
  layout.height = Height(i);
  layout.bitCount = bits;
  const std::int64_t colorBits = ColorByteOffset(i);
  if (!inside(colorBits, XorBitsSize(i), data.size())) return std::nullopt;
  layout.colorBits = static_cast<std::size_t>(colorBits);
  if (bits != 32) {
    const std::int64_t mask = MaskByteOffset(i);
    if (!inside(mask, AndMaskSize(i), data.size())) return std::nullopt;
    layout.mask = static_cast<std::size_t>(mask);
  }

  const auto tableEntries = static_cast<std::size_t>(ColorTableEntries(i));
  const std::size_t table = static_cast<std::size_t>(offset + headerSize);
  layout.info.assign(data.begin() + offset, data.begin() + offset + 40);
  layout.info.insert(layout.info.end(), data.begin() + table, data.begin() + table + 4 * tableEntries);
  // One image of the directory's size: the header's own height counts colour and mask.
  putDword(layout.info, 0, 40);
  putDword(layout.info, 4, static_cast<std::uint32_t>(layout.width));
  putDword(layout.info, 8, static_cast<std::uint32_t>(layout.height));
  layout.info[14] = static_cast<std::uint8_t>(bits);
  layout.info[15] = 0;
  putDword(layout.info, 20, 0);
  putDword(layout.info, 24, 0);
  putDword(layout.info, 28, 0);
  putDword(layout.info, 32, static_cast<std::uint32_t>(tableEntries));
  return layout;
}

IconEntrySizes IconDirectory::EntrySizes() const {
  IconEntrySizes sizes;
  for (const bool tooLarge : oversized) ++(tooLarge ? sizes.tooLarge : sizes.acceptable);
  return sizes;
}

void ApplyIconAlpha(std::uint8_t* pixels, std::size_t count, const std::uint8_t* fileBits) {
  for (std::size_t k = 0; k < count; ++k) {
    std::uint8_t* p = pixels + 4 * k;
    const unsigned alpha = fileBits[4 * k + 3];
    if (alpha == 0) {
      p[0] = p[1] = p[2] = p[3] = 0;
    } else {
      if (alpha != 255)
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * alpha / 255);
      p[3] = static_cast<std::uint8_t>(alpha);
    }
  }
}

bool ApplyIconMask(std::uint8_t* pixels, std::int32_t width, std::int32_t height, const std::uint8_t* mask) {
  const std::size_t row = static_cast<std::size_t>(IconRowBytes(width));
  bool transparent = false;
  for (std::int32_t r = 0; r < height; ++r) {
    const std::uint8_t* bits = mask + static_cast<std::size_t>(r) * row;
    std::uint8_t* p = pixels + static_cast<std::size_t>(r) * width * 4;
    for (std::int32_t x = 0; x < width; ++x, p += 4) {
      if (bits[x >> 3] & (0x80 >> (x & 7))) {
        p[0] = p[1] = p[2] = p[3] = 0;
        transparent = true;
      } else {
        p[3] = 255;
      }
    }
  }
  return transparent;
}

}  // namespace imaging
