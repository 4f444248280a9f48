// What a PNG's metadata and pixel data come to, inflated, measured before GDI+ sees it:
// GDI+ reads text, Exif data and profiles whole, inflating the compressed ones, and
// pixel data past what the picture needs, spending seconds and hundreds of megabytes on
// a small file.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a PNG whose text, Exif and profile chunks together hold more
// than a megabyte, the compressed ones inflated, or whose pixel data inflates to more
// than its header's size and kind need; true for anything else.
bool PngInflationWithinBound(std::span<const std::uint8_t> data);

}  // namespace imaging
