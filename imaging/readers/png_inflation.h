// What a PNG's compressed chunks inflate to, measured before GDI+ sees it: GDI+ inflates
// compressed text and profiles whole, and pixel data past what the picture needs,
// spending seconds and hundreds of megabytes on a small file.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a PNG whose compressed text and profile chunks together
// inflate to more than a megabyte, or whose pixel data inflates to more than its
// header's size and kind need; true for anything else.
bool PngInflationWithinBound(std::span<const std::uint8_t> data);

}  // namespace imaging
