// What a PNG's metadata and pixel data come to, inflated, measured before GDI+ sees it:
// GDI+ reads every chunk besides the pixels whole, inflating compressed text and
// profiles, and pixel data past what the picture needs, spending seconds and hundreds of
// megabytes on a small file.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a PNG whose chunks besides its header and pixel data together
// hold more than a megabyte, compressed text and profiles inflated, or whose pixel data
// inflates to more than its header's size and kind need; true for anything else.
bool PngInflationWithinBound(std::span<const std::uint8_t> data);

}  // namespace imaging
