// A Windows BMP file in memory made from the image object's pixels: 32-bit premultiplied
// when the image uses alpha, else 24-bit with rows padded to whole words.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/render/pixel_view.h"

namespace imaging {

constexpr std::size_t kBmpHeadersSize = 54;

// Replaces `out` with the file header, the info header and the rows, bottom row first.
void BmpBytes(ConstPixelView image, bool alpha, std::vector<std::uint8_t>& out);

}  // namespace imaging
