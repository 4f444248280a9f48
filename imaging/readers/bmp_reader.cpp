/*
 * Reads a BMP, or hands other bytes to the platform's picture decoder, and turns platform pictures
 * and bitmap handles into a 32-bit image object. LoadStream reads the BMP layout from the caller's
 * window of bytes. A Direct layout is copied here and classified for alpha. Anything else becomes
 * a platform picture and goes through ConvertstdPicTo32bpp. That method sizes the image from the
 * picture or the handle, draws into the image's device context between LoadDIBinDC(true) and
 * LoadDIBinDC(false), and only then reads the pixels to settle alpha and image kind.
 */
#include "imaging/readers/bmp_reader.h"

#include <cstring>

#include "core/services/handles.h"
#include "imaging/image/alpha_classification.h"
#include "imaging/image/metafile_player.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/readers/bmp_format.h"
#include "imaging/readers/byte_window.h"
#include "imaging/readers/dib_header.h"

namespace imaging {

bool cBMPparser::LoadStream(std::span<const std::uint8_t> stream, c32bppDIB& image, std::int32_t offset,
                            std::int32_t length) {
  const auto data = ByteWindow(stream, offset, length);
  if (data.empty()) return false;
  const BmpLayout layout = ReadBmpLayout(data);
  if (layout.route == BmpRoute::Refused) return false;
  // A Direct layout whose image object cannot be set up falls through to the platform decoder
  // rather than failing.
  if (layout.route == BmpRoute::Direct && image.InitializeDIB(layout.width, layout.height)) {
    CopyBmpRows(data, layout, image.BitsPointer());
    const AlphaClass found = ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikBlank);
    image.SetHasAlpha(found.hasAlpha);
    image.SetImageKind(found.kind);
    return true;
  }
  if (image.Handle()) return false;
  auto picture = PictureFromBytes(data, 0, data.size());
  if (!picture) return false;
  // Only a BMP passes its bit count on; other sources pass 0.
  return ConvertstdPicTo32bpp(picture.Get(), nullptr, image, layout.isBmp ? layout.bitCount : 0);
}

bool cBMPparser::ConvertstdPicTo32bpp(IPicture* picture, HBITMAP bitmapHandle, c32bppDIB& image,
                                      std::int16_t /*bitDepth*/) {
  BITMAP bitmap{};
  SHORT type = PICTYPE_NONE;
  OLE_XSIZE_HIMETRIC pictureWidth = 0;
  OLE_YSIZE_HIMETRIC pictureHeight = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (!picture) {
    if (!bitmapHandle || !GetObjectA(bitmapHandle, sizeof bitmap, &bitmap)) return false;
    width = bitmap.bmWidth;
    // A top-down bitmap reports a negative height; the image takes its magnitude.
    height = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
  } else {
    if (FAILED(picture->get_Type(&type)) || type == PICTYPE_NONE) return false;
    picture->get_Width(&pictureWidth);
    picture->get_Height(&pictureHeight);
    // Each axis uses the screen's own pixels per inch, so 2540 HIMETRIC (one inch) at 96 per inch
    // gives 96 pixels.
    width = HimetricToPixels(pictureWidth, true);
    height = HimetricToPixels(pictureHeight, false);
    // A picture takes precedence, so a handle passed alongside it is ignored.
    bitmapHandle = nullptr;
  }
  if (!image.InitializeDIB(width, height)) return false;
  HDC dc = image.LoadDIBinDC(true);
  const std::size_t bytes = static_cast<std::size_t>(image.scanWidth()) * image.Height();
  const bool metafile = type == PICTYPE_METAFILE || type == PICTYPE_ENHMETAFILE;

  bool read32 = false;
  if (metafile) {
    // Drawn over opaque white; what the drawing leaves untouched becomes transparent below.
    std::memset(image.BitsPointer(), 0xFF, bytes);
    // A failed playback releases the context and destroys the image, leaving the object without
    // one.
    if (!PlayWithinAllowance(picture, dc, width, height)) {
      image.LoadDIBinDC(false);
      image.DestroyDIB();
      return false;
    }
  } else if (picture) {
    // HIMETRIC counts upward, so the source rectangle starts at pictureHeight with a negative
    // height to draw the picture upright.
    picture->Render(dc, 0, 0, width, height, 0, pictureHeight, pictureWidth, -pictureHeight, nullptr);
  } else {
    // A 32-bit bitmap with no bits pointer has its pixels fetched through GetDIBits with a 32-bit
    // header, which keeps their alpha bytes.
    if (bitmap.bmBitsPixel == 32 && !bitmap.bmBits) {
      BITMAPINFOHEADER header = Header32(width, height);
      read32 = GetDIBits(dc, bitmapHandle, 0, static_cast<UINT>(height), image.BitsPointer(),
                         reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) != 0;
    } else if (bitmap.bmBitsPixel == 32) {
      const std::size_t sourceBytes = static_cast<std::size_t>(bitmap.bmWidthBytes) * height;
      // Copies the smaller of the two sizes, so a source with wider rows never writes past the
      // image.
      std::memcpy(image.BitsPointer(), bitmap.bmBits, sourceBytes < bytes ? sourceBytes : bytes);
      read32 = true;
    }
    // Any other depth is drawn by BitBlt from a memory context holding the handle.
    if (!read32) {
      const core::UniqueMemoryDc source(CreateCompatibleDC(dc));
      const core::SelectedObject selected(source.get(), bitmapHandle);
      BitBlt(dc, 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
    }
  }
  // The context is released before the pixels are read below.
  image.LoadDIBinDC(false);

  bool hasAlpha = false;
  ImageKind kind = ikBitmap;
  if (picture && metafile) {
    std::uint8_t* p = image.BitsPointer();
    for (std::size_t k = 0; k < bytes; k += 4) {
      // Alpha 255 is what the white fill left, so that pixel counts as untouched and becomes
      // 0,0,0,0; a drawn pixel, say alpha 0, becomes opaque.
      if (p[k + 3] == 255) {
        std::memset(p + k, 0, 4);
        hasAlpha = true;
      } else {
        p[k + 3] = 255;
      }
    }
    kind = static_cast<ImageKind>(type);
  } else if (picture) {
    ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikNoImage);
    kind = static_cast<ImageKind>(type);
  } else if (read32) {
    // Only pixels read at 32 bits take their alpha and kind from the classification.
    const AlphaClass found = ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikBlank);
    kind = found.kind;
    hasAlpha = found.hasAlpha;
  } else {
    ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikNoImage);
  }
  image.SetHasAlpha(hasAlpha);
  image.SetImageKind(kind);
  return true;
}

std::int32_t cBMPparser::HimetricToPixels(std::int32_t value, bool horizontal) const {
  const core::WindowDc screen(nullptr);
  const int perInch = GetDeviceCaps(screen.get(), horizontal ? LOGPIXELSX : LOGPIXELSY);
  return imaging::HimetricToPixels(value, perInch);
}

}  // namespace imaging
