// Chooses the PNG layout for an image's pixels (palette, grey, RGB with a colour
// key, or RGBA) and assembles the complete PNG bytes; used by the PNG writer.
#pragma once

#include <cstdint>
#include <vector>

#include "png_zlib.h"

namespace imaging {

// The image's pixel memory: width x height pixels of bytes B, G, R, A,
// premultiplied, rows bottom-up, width x 4 bytes per row. `alpha` is the
// image's alpha flag.
struct PngPixelView {
  const std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool alpha = false;
};

// Replaces `png` with the complete PNG stream; false (and `png` empty) when a
// pixel is not in premultiplied form or zlib fails.
bool EncodePngImage(const PngPixelView& view, PngZlib& zlib, std::vector<std::uint8_t>& png);

}  // namespace imaging
