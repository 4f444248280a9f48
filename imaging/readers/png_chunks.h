// The chunks and animation frames a PNG holds, counted before GDI+ sees it: GDI+ spends
// time on every chunk and frame, seconds on a small file that repeats them thousands of times.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a PNG with more chunks or frames than any real picture of
// its size has; true for anything else.
bool PngChunksWithinBound(std::span<const std::uint8_t> data);

}  // namespace imaging
