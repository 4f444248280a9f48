// The image object's pixels as BMP or PNG file bytes in memory.
#include <new>

#include "imaging/image/bmp_bytes.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/codecs/png_writer.h"
#include "imaging/platform/cgdiplus.h"

namespace imaging {

bool c32bppDIB::SaveToStream(std::vector<std::uint8_t>& outStream) const {
  if (!dibHandle) return false;
  try {
    BmpBytes({bitsPointer, width, height}, hasAlpha, outStream);
  } catch (const std::bad_alloc&) {
    outStream.clear();
    return false;
  }
  return true;
}

bool c32bppDIB::SaveToStream_PNG(std::vector<std::uint8_t>& outStream) const {
  if (!dibHandle) return false;
  if (cGDIPlus().SaveToPNG("", outStream, *this, gdiToken_)) return true;
  // The own writer needs zlib; without it this fails as well.
  return cPNGwriter().WritePngImage(*this, "", outStream);
}

}  // namespace imaging
