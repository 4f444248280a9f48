// How the image control fills its image object from files and bytes: every format that
// GDI+ reads, with the source bytes kept when asked.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {

// A failed load leaves the image empty. For icons and cursors the entry nearest to the
// wanted size and bit depth is taken.
bool LoadPictureBytes(c32bppDIB& image, std::span<const std::uint8_t> bytes, bool keepOriginal,
                      std::int32_t iconWidth = 32, std::int32_t iconHeight = 32, std::int32_t iconBitDepth = 32);
bool LoadPictureFile(c32bppDIB& image, const std::string& fileName, bool keepOriginal, std::int32_t iconWidth = 32,
                     std::int32_t iconHeight = 32, std::int32_t iconBitDepth = 32);

}  // namespace imaging
