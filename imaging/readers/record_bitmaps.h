// The device-independent bitmaps that metafile records carry, checked before a player
// draws one: players copy the header, colour table and bits wherever the record says
// they are, and as many bytes as the header says they need.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// How a bitmap's colour table is given: RGB quads, or 16-bit palette indices.
enum class ColourUsage { Rgb, PaletteIndices };

// True when `info` holds a sane header (size, planes, bit count, compression and a
// size within the picture limit) with its masks and colour table, and `bitsBytes` are
// at least what its pixels need: `lines` rows of them, or every row when `lines` is
// more. Compressed rows need the compressed size the header gives.
bool RecordBitmapSound(std::span<const std::uint8_t> info, std::uint64_t bitsBytes, ColourUsage usage,
                       std::uint64_t lines = UINT64_MAX);

// The same for a bitmap whose header, colour table and bits follow one another to the
// end of `dib`, as Windows metafile records hold them.
bool PackedBitmapSound(std::span<const std::uint8_t> dib, ColourUsage usage, std::uint64_t lines = UINT64_MAX);

}  // namespace imaging
