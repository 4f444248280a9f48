// Reads PNG files and bytes into an image object: GDI+ is offered the data
// first, and the own decoder (zlib or the own inflate) makes the image otherwise.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace imaging {

class c32bppDIB;

// Serves one load. Both members return True when the data is a PNG (or GDI+
// made an image of it), also when decoding then failed and the host holds no
// image; False when it is not a PNG.
class cPNGparser {
 public:
  // The caller guarantees that streamLength bytes from streamOffset lie in the array.
  bool LoadStream(const std::vector<std::uint8_t>& stream, c32bppDIB& host, std::uint32_t streamOffset,
                  std::uint32_t streamLength, ULONG_PTR& gdiToken);
  // A whole file's bytes, read in one read: GDI+ and the own decoder both take them from
  // memory, which reads far faster than the tiny reads of a stream on the file.
  bool LoadFile(const std::vector<std::uint8_t>& fileBytes, c32bppDIB& host, ULONG_PTR& gdiToken);
};

}  // namespace imaging
