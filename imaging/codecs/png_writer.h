// Writes an image object as PNG into a file or a byte array through zlib; used
// to save PNG where GDI+ cannot encode it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imaging {

class c32bppDIB;

class cPNGwriter {
 public:
  // With a file name the PNG goes to that file (created or replaced) and
  // `output` is not touched; otherwise `output` is replaced by the PNG bytes.
  // True when the whole PNG was written; a failed write leaves no file behind
  // and `output` empty.
  bool WritePngImage(const c32bppDIB& image, const std::string& fileName, std::vector<std::uint8_t>& output) const;
};

}  // namespace imaging
