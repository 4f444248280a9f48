// The header of a device-independent bitmap, as BMP files and metafile records carry it:
// its fields, its bit-field masks and how far its colour table reaches, read under the
// rules of the decoder that will be given the bitmap.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace imaging {

// Where each component lies in a pixel of 16 or 32 bits.
struct BitmapMasks {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0;
};

// How many colours a decoder reads from the table after the header.
enum class ColourTableSize {
  // The colours the header names, at most 256; else the depth's full table at 8 bits
  // or fewer. The platform's picture decoders read a BMP file so.
  NamedUpTo256,
  // The depth's full table at 8 bits or fewer unless the header names fewer; the
  // colours it names above 8 bits. GDI reads a bitmap so.
  NamedWithinDepth,
};

// What differs between the decoders a bitmap may be given.
struct BitmapHeaderRules {
  // Only the header sizes Windows defines, one plane, and each compression with the bit
  // counts it is defined for; otherwise any header of 16 bytes or more, read as far as
  // it reaches.
  bool definedFormsOnly = false;
  ColourTableSize colourTable = ColourTableSize::NamedUpTo256;
  // The colour table holds 16-bit palette indices instead of colours.
  bool paletteIndices = false;
};

struct BitmapHeader {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top-down
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  BitmapMasks masks;  // when the compression gives bit fields
  // The header, the masks that follow it and the colour table.
  std::uint64_t infoBytes = 0;

  // Rows compressed by run lengths, 8 or 4 bits a pixel.
  bool runLengths() const;
  // Bit fields: masks give the components.
  bool bitFields() const;
};

// The header at the start of `info`. None when the header, or masks that follow it, do
// not lie inside `info`; when it breaks the rules; declares no width or height or more
// pixels than the library decodes; or stores run-length rows top-down, which no format
// defines, or without their compressed size, which the formats require.
std::optional<BitmapHeader> ReadBitmapHeader(std::span<const std::uint8_t> info, const BitmapHeaderRules& rules);

}  // namespace imaging
