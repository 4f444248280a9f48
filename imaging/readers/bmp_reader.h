// Reads 32-bit uncompressed BMPs and BMPs with an alpha mask itself and hands every
// other picture format to the platform decoder; converts platform pictures and bitmap
// handles into an image object.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <cstdint>
#include <span>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {

class cBMPparser {
 public:
  // True when the image object now holds an image; the caller's bytes are only read.
  bool LoadStream(std::span<const std::uint8_t> stream, c32bppDIB& image, std::int32_t offset, std::int32_t length);
  // Converts `picture` when given, else `bitmapHandle`; bitDepth does not change the result.
  bool ConvertstdPicTo32bpp(IPicture* picture, HBITMAP bitmapHandle, c32bppDIB& image, std::int16_t bitDepth);

 private:
  std::int32_t HimetricToPixels(std::int32_t value, bool horizontal) const;
};

}  // namespace imaging
