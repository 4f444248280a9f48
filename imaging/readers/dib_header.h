// The header of a 32-bit bottom-up DIB of a given size, as the readers ask GDI for
// pixels in the image object's layout.
#pragma once

#include <windows.h>

#include <cstdint>

namespace imaging {

inline BITMAPINFOHEADER Header32(std::int32_t width, std::int32_t height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  return header;
}

}  // namespace imaging
