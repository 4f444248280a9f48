// The check every picture source passes before any decoder, ours or the platform's,
// sees it: the platform's decoders trust the sizes a file declares, and fail badly
// (faults, hangs, leftover memory shown as pixels) when they are huge or the data short.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when a PNG, GIF, ICO/CUR or BMP source declares more pixels than the library
// decodes, or a BMP more bytes than it holds; true for anything else.
bool DeclaredSizesReadable(std::span<const std::uint8_t> source);

// False when `data` begins a PNG whose header declares more pixels than the library
// decodes; true for anything else.
bool PngWithinPixelLimit(std::span<const std::uint8_t> data);

}  // namespace imaging
