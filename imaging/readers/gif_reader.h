// Reads the first frame of a GIF into an image object, transparency included; the
// platform decoder is used where it gives colour indices, the own decoder otherwise.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/readers/gif_format.h"

namespace imaging {

class cGIFparser {
 public:
  // True when the bytes were taken as a GIF, with or without an image made; the
  // caller's bytes are only read.
  bool LoadStream(std::span<const std::uint8_t> stream, c32bppDIB& image, std::int32_t offset, std::int32_t length);

 private:
  bool ParseGif(std::span<const std::uint8_t> sourceView, c32bppDIB& image);
  // -1 when the platform decoder gave nothing usable, else the result.
  int ConvertFrame(std::span<const std::uint8_t> sourceView, GifFrame& frame, c32bppDIB& image);
};

}  // namespace imaging
