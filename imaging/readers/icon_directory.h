// The directory of an ICO or CUR file: its entries checked against the data, the choice
// of the entry that best fits a wanted size, and the transparency of a bitmap entry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace imaging {

struct IconHeader {
  std::uint16_t idReserved = 0;
  std::uint16_t idType = 0;  // 1 icon, 2 cursor
  std::uint16_t idCount = 0;
};

// Directory fields as read, with wPlanes (1 bitmap, 255 PNG) and wBitCount set on reading.
struct IconEntry {
  std::uint8_t bWidth = 0;
  std::uint8_t bHeight = 0;
  std::uint8_t bColorCount = 0;
  std::uint8_t bReserved = 0;
  std::uint16_t wPlanes = 0;
  std::int16_t wBitCount = 0;
  std::uint32_t dwBytesInRes = 0;
  std::uint32_t dwImageOffset = 0;
};

enum class [[nodiscard]] IconReadResult{
    NotIcon,  // another reader may try
    Icon,
    Corrupt,  // an icon file whose directory or entries reach outside the data: taken, but no image
};

// Where a bitmap entry's parts lie in the data, all checked to be inside it.
struct IconBitmapLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bitCount = 0;
  // A BITMAPINFO for one image: the entry's 40-byte header, adjusted, and its colour table.
  std::vector<std::uint8_t> info;
  std::size_t colorBits = 0;  // the colour (XOR) bits
  std::size_t mask = 0;       // the AND mask; meaningful below 32 bits per pixel
};

struct IconEntrySizes {
  std::size_t acceptable = 0;
  std::size_t tooLarge = 0;
};

// Entry numbers are 1-based.
class IconDirectory {
 public:
  // Reads header and entries from the file in `data`; nothing of `data` is kept or changed.
  IconReadResult Read(std::span<const std::uint8_t> data);
  // One zeroed entry of the given bit count, for converting an icon handle.
  void SetSingleEntry(std::uint16_t idType, std::int16_t bitCount);

  std::int32_t Height(std::int32_t i) const;
  std::int32_t Width(std::int32_t i) const;
  bool IsIconPNG(std::int32_t i) const;
  std::int32_t bitDepth(std::int32_t i) const;
  // The entries read: a corrupt directory may have fewer than its header counts.
  std::int32_t IconCount() const { return static_cast<std::int32_t>(entries.size()); }
  std::int32_t ColorCount(std::int32_t i) const;
  // Entries of the colour table in front of the colour bits.
  std::int64_t ColorTableEntries(std::int32_t i) const;
  std::int64_t ColorByteOffset(std::int32_t i) const;
  const IconHeader& Header() const { return iconHeader; }
  const IconEntry& Entry(std::int32_t i) const { return entries[static_cast<std::size_t>(i - 1)]; }

  // The entries of a directory read whole, judged by what their images declare: a
  // header (bitmap or PNG) of more pixels than the library decodes, a PNG of more than
  // the PNG check allows, or a bitmap header far larger than the directory's size is too
  // large. Both counts are 0 when the data is not an icon or cursor file, or damaged.
  IconEntrySizes EntrySizes() const;

  // 0 when no entry can be used; entries that declare too large an image are never taken.
  std::int32_t FindBestEntry(std::int32_t wantedWidth, std::int32_t wantedHeight, std::int32_t wantedBitDepth) const;
  // The layout of bitmap entry i in `data`; none when any part lies outside it or the
  // entry is not an uncompressed bitmap the platform can read.
  std::optional<IconBitmapLayout> BitmapLayout(std::int32_t i, std::span<const std::uint8_t> data) const;

  std::int64_t MaskByteOffset(std::int32_t i) const;
  std::int64_t XorBitsSize(std::int32_t i) const;
  std::int64_t AndMaskSize(std::int32_t i) const;

 private:
  bool CheckPngEntry(std::int32_t i, std::span<const std::uint8_t> data);

  IconHeader iconHeader;
  std::vector<IconEntry> entries;
  // Per entry: the 32-bit header size at its image data (0 when unreadable) and the
  // header's colour count (0 when unreadable or not given).
  std::vector<std::int32_t> headerSizes;
  std::vector<std::uint32_t> headerColours;
  // Per entry: it declares too large an image, so no pick takes it.
  std::vector<bool> oversized;
};

// Bytes of a DIB row of `bits` bits, padded to whole 32-bit words.
std::int64_t IconRowBytes(std::int64_t bits);

// A 32-bit entry: each pixel takes the alpha of the file's pixel (premultiplied; 0 clears it).
void ApplyIconAlpha(std::uint8_t* pixels, std::size_t count, const std::uint8_t* fileBits);

// Mask bit 1 clears the pixel, 0 makes it opaque; rows in memory order, most significant
// bit first. True when some bit was 1.
bool ApplyIconMask(std::uint8_t* pixels, std::int32_t width, std::int32_t height, const std::uint8_t* mask);

}  // namespace imaging
