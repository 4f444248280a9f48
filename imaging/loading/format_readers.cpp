/*
 * Tries the GIF, ICO/CUR and BMP readers on bytes the PNG reader did not take. It turns metafile
 * handles into pictures through a checked copy of their enhanced records, and converts platform
 * pictures, bitmaps and icons into the 32bpp image. Icon entries stored as PNG go back to the PNG
 * reader through readPngEntry. ConvertPicture chooses by picture type between the two handle
 * converters and the BMP reader's drawing of the picture itself.
 */
#include "imaging/loading/format_readers.h"

#include <olectl.h>

#include <span>

#include "core/services/handles.h"
#include "imaging/codecs/png_reader.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/readers/bmp_reader.h"
#include "imaging/readers/gif_reader.h"
#include "imaging/readers/ico_reader.h"
#include "imaging/readers/metafile_bounds.h"
#include "imaging/readers/metafile_records.h"

namespace imaging {
namespace {

// Icon entries stored as PNG: the PNG reader works on its own copy of the entry.
bool readPngEntry(std::span<const std::uint8_t> png, c32bppDIB& image, ULONG_PTR gdiToken) {
  // The copy is a vector, and stream start 0 with the copy's size covers the whole entry.
  const std::vector<std::uint8_t> copy(png.begin(), png.end());
  return cPNGparser().LoadStream(copy, image, 0, static_cast<std::uint32_t>(copy.size()), gdiToken);
}

// The records of an enhanced metafile; a Windows metafile is converted first.
std::vector<std::uint8_t> enhancedRecords(HANDLE metafile, DWORD objectType, const METAFILEPICT* extent) {
  std::vector<std::uint8_t> records;
  core::UniqueEnhMetafile converted;
  if (objectType == OBJ_METAFILE) {
    const auto windowsMetafile = static_cast<HMETAFILE>(metafile);
    // The first call, with a null buffer, gets the size. An empty size or a failed second call
    // returns no records.
    std::vector<BYTE> bits(GetMetaFileBitsEx(windowsMetafile, 0, nullptr));
    if (bits.empty() || GetMetaFileBitsEx(windowsMetafile, static_cast<UINT>(bits.size()), bits.data()) == 0) {
      return records;
    }
    // The converted metafile belongs to converted and is freed on return. The caller's handle is
    // never freed here.
    converted.reset(SetWinMetaFileBits(static_cast<UINT>(bits.size()), bits.data(), nullptr, extent));
    if (!converted) return records;
  }
  // An enhanced metafile handle is read as it is; only a converted one is read through converted.
  const HENHMETAFILE enhanced = converted ? converted.get() : static_cast<HENHMETAFILE>(metafile);
  records.resize(GetEnhMetaFileBits(enhanced, 0, nullptr));
  // A failed copy clears records, so the caller sees the empty case and makes no picture.
  if (!records.empty() && GetEnhMetaFileBits(enhanced, static_cast<UINT>(records.size()), records.data()) == 0) {
    records.clear();
  }
  return records;
}

}  // namespace

core::ComPtr<IPicture> PictureFromMetafile(HANDLE metafile, DWORD objectType, const METAFILEPICT* extent) {
  // Read from its records rather than wrapped: the picture then owns a copy and knows its size.
  const std::vector<std::uint8_t> records = enhancedRecords(metafile, objectType, extent);
  // Drawing it makes an image of the size its header declares, and plays every record.
  if (records.empty() || !MetafileWithinPixelLimit(records, ScreenPixelsPerInch()) || !MetafileRecordsSound(records))
    return nullptr;
  return PictureFromBytes(records, 0, records.size());
}

void LoadWithOtherReaders(const std::vector<std::uint8_t>& bytes, c32bppDIB& image, const ReaderRequest& request) {
  // A reader that returns true ends the chain even if it made no image.
  if (cGIFparser().LoadStream(bytes, image, request.streamStart, request.streamLength)) return;
  std::int32_t length = request.streamLength;
  if (cICOparser(readPngEntry)
          .LoadStream(bytes, request.iconCx, request.iconCy, &image, request.streamStart, length, request.iconBitDepth,
                      request.gdiToken)) {
    return;
  }
  // An icon with entries too large stops here, so the BMP reader and the OLE formats it passes on
  // never see the bytes.
  if (!request.platformDecoders) return;
  cBMPparser().LoadStream(bytes, image, request.streamStart, request.streamLength);
}

void ConvertPicture(IPicture* picture, c32bppDIB& image) {
  SHORT type = PICTYPE_NONE;
  if (FAILED(picture->get_Type(&type))) return;
  OLE_HANDLE handle = 0;
  // A handle is fetched only for icons and bitmaps; for other types it stays 0 and is not used.
  if (type == PICTYPE_ICON || type == PICTYPE_BITMAP) {
    if (FAILED(picture->get_Handle(&handle))) return;
  }
  const auto handleValue = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handle));
  switch (type) {
    case PICTYPE_NONE:
      break;
    case PICTYPE_ICON:
      ConvertIconHandle(static_cast<HICON>(handleValue), image);
      break;
    case PICTYPE_BITMAP:
      ConvertBitmapHandle(static_cast<HBITMAP>(handleValue), image);
      break;
    // Any other type, metafiles included, is drawn from the picture itself by the BMP reader.
    default:
      cBMPparser().ConvertstdPicTo32bpp(picture, nullptr, image, 0);
      break;
  }
}

void ConvertBitmapHandle(HBITMAP bitmap, c32bppDIB& image) {
  cBMPparser().ConvertstdPicTo32bpp(nullptr, bitmap, image, 0);
}

void ConvertIconHandle(HICON icon, c32bppDIB& image) { cICOparser(readPngEntry).ConvertstdPicTo32bpp(icon, image); }

}  // namespace imaging
