// The readers the loader tries after PNG, and the converters of platform pictures and
// handles. The full build has GIF, ICO/CUR and BMP; the uninstaller's build has none.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include "core/services/com_ptr.h"

#include <cstdint>
#include <vector>

#include "imaging/image/c32bpp_dib.h"

namespace imaging {

struct ReaderRequest {
  std::int32_t iconCx = 0;
  std::int32_t iconCy = 0;
  std::int32_t streamStart = 0;
  std::int32_t streamLength = 0;
  std::int32_t iconBitDepth = 32;
  ULONG_PTR gdiToken = 0;
  // False when no decoder of the platform may see the whole source: an icon some of
  // whose entries declare too large an image.
  bool platformDecoders = true;
};

// GIF, then ICO/CUR, then BMP (which hands other platform formats to OLE); the first
// reader that takes the bytes ends the chain, with or without an image. Without
// platform decoders the chain ends after ICO/CUR.
void LoadWithOtherReaders(const std::vector<std::uint8_t>& bytes, c32bppDIB& image, const ReaderRequest& request);

// A picture of its own made from a copy of a metafile or enhanced metafile (objectType
// OBJ_METAFILE or OBJ_ENHMETAFILE; `extent` sizes a Windows metafile, or null); the caller
// keeps its handle. Null when it cannot be made, and always in the uninstaller's build.
core::ComPtr<IPicture> PictureFromMetafile(HANDLE metafile, DWORD objectType, const METAFILEPICT* extent);

// By the picture's type: icon, bitmap, or drawn (metafiles). The picture is only read.
void ConvertPicture(IPicture* picture, c32bppDIB& image);
// The handles are only read; the caller keeps them.
void ConvertBitmapHandle(HBITMAP bitmap, c32bppDIB& image);
void ConvertIconHandle(HICON icon, c32bppDIB& image);

}  // namespace imaging
