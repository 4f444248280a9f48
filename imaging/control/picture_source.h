// How the image control fills its image object from files and bytes: every format that
// GDI+ reads, with the source bytes kept when asked.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {

// A failed load leaves the image empty.
bool LoadPictureBytes(c32bppDIB& image, std::span<const std::uint8_t> bytes, bool keepOriginal);
bool LoadPictureFile(c32bppDIB& image, const std::string& fileName, bool keepOriginal);

}  // namespace imaging
