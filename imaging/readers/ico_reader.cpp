/*
 * Loads an icon or cursor into a c32bppDIB, from ICO/CUR bytes or from an icon handle. LoadStream
 * reads the directory into directory_ and picks an entry with FindBestEntry. PNG entries go to
 * pngReader_, and bitmap entries to loadBitmapEntry, which builds a device bitmap from the layout
 * BitmapLayout checked and reads it back at 32 bits. Alpha comes from a 32-bit entry's own bits
 * and from the AND mask otherwise. ConvertstdPicTo32bpp resets directory_ to one entry, so the
 * accessors then describe the handle.
 */
#include "imaging/readers/ico_reader.h"

#include <vector>

#include "core/services/handles.h"
#include "imaging/image/alpha_classification.h"
#include "imaging/readers/byte_window.h"
#include "imaging/readers/dib_header.h"

namespace imaging {

namespace {

// Read accepts only idType 1, an icon, and 2, a cursor.
bool isIcon(const IconDirectory& directory) { return directory.Header().idType == 1; }

}  // namespace

bool cICOparser::LoadStream(std::span<const std::uint8_t> stream, std::int32_t wantedWidth, std::int32_t wantedHeight,
                            c32bppDIB* image, std::int32_t offset, std::int32_t& length, std::int32_t wantedBitDepth,
                            ULONG_PTR gdiToken) {
  // A zero length becomes the bytes after offset and is written back. Offset 6 in a 100-byte
  // stream gives 94; an offset outside the stream leaves it 0.
  if (length == 0 && offset >= 0 && offset <= static_cast<std::int64_t>(stream.size()))
    length = static_cast<std::int32_t>(stream.size() - static_cast<std::size_t>(offset));
  const auto iconView = ByteWindow(stream, offset, length);
  const IconReadResult read = directory_.Read(iconView);
  if (read == IconReadResult::NotIcon) return false;
  // Without an image only the directory is read, for the accessors.
  if (!image) return true;
  if (read == IconReadResult::Corrupt) {
    image->DestroyDIB();
    return true;
  }

  if (wantedWidth < 1) wantedWidth = 32;
  if (wantedHeight < 1) wantedHeight = 32;
  const std::int32_t best = directory_.FindBestEntry(wantedWidth, wantedHeight, wantedBitDepth);
  // When no entry is usable the image stays as it was, and the file still counts as taken.
  if (best == 0) return true;

  if (directory_.IsIconPNG(best)) {
    const IconEntry& entry = directory_.Entry(best);
    const auto png = ByteWindow(iconView, entry.dwImageOffset, entry.dwBytesInRes);
    // A missing reader or an empty window gives false without a call. The kind is set whenever a
    // handle exists, even after a false result.
    const bool result = pngReader_ && !png.empty() && pngReader_(png, *image, gdiToken);
    if (image->Handle()) image->SetImageKind(ikPngIcon);
    return result;
  }
  if (!loadBitmapEntry(iconView, best, *image)) image->DestroyDIB();
  return true;
}

bool cICOparser::loadBitmapEntry(std::span<const std::uint8_t> iconView, std::int32_t best, c32bppDIB& image) {
  const auto layout = directory_.BitmapLayout(best, iconView);
  if (!layout || !image.InitializeDIB(layout->width, layout->height)) return false;

  const core::WindowDc screen(nullptr);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(layout->info.data());
  // The rebuilt header gives the directory's size, because the file's own height counts colour and
  // mask together.
  const core::UniqueBitmap bitmap(CreateDIBitmap(screen.get(), &info->bmiHeader, CBM_INIT,
                                                 iconView.data() + layout->colorBits, info, DIB_RGB_COLORS));
  if (!bitmap) return false;
  BITMAPINFOHEADER header = Header32(image.Width(), image.Height());
  // The bits are read back through a 32-bit header, whatever the entry's depth.
  const int lines = GetDIBits(screen.get(), bitmap.get(), 0, static_cast<UINT>(image.Height()), image.BitsPointer(),
                              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  if (lines == 0) return false;

  const std::size_t pixels = static_cast<std::size_t>(image.Width()) * image.Height();
  if (layout->bitCount == 32) {
    // Alpha 0 clears the pixel, and any alpha below 255 premultiplies the colours: 200 at alpha
    // 128 becomes 100.
    ApplyIconAlpha(image.BitsPointer(), pixels, iconView.data() + layout->colorBits);
    image.SetImageKind(isIcon(directory_) ? ikAlphaIcon : ikAlphaCursor);
    image.SetHasAlpha(true);
  } else {
    // A set mask bit makes the pixel all zero and a clear bit makes it opaque; transparent tells
    // whether any bit was set.
    const bool transparent =
        ApplyIconMask(image.BitsPointer(), image.Width(), image.Height(), iconView.data() + layout->mask);
    image.SetImageKind(isIcon(directory_) ? ikIcon : ikCursor);
    image.SetHasAlpha(transparent);
  }
  return true;
}

bool cICOparser::ConvertstdPicTo32bpp(HICON iconHandle, c32bppDIB& image) {
  core::IconBitmaps bitmaps;
  if (!iconHandle || !GetIconInfo(iconHandle, &bitmaps.info)) return false;
  // fIcon is 0 for a cursor, which counts as one.
  directory_.SetSingleEntry(bitmaps.info.fIcon ? 1 : 0, 0);
  const bool icon = bitmaps.info.fIcon != 0;
  const core::WindowDc screen(nullptr);

  bool needMask = true;
  if (bitmaps.info.hbmColor) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    // A null bits pointer only fills in the colour bitmap's size and format.
    if (!GetDIBits(screen.get(), bitmaps.info.hbmColor, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&header),
                   DIB_RGB_COLORS))
      return false;
    if (!image.InitializeDIB(header.biWidth, header.biHeight)) return false;
    BITMAPINFOHEADER read = Header32(image.Width(), image.Height());
    GetDIBits(screen.get(), bitmaps.info.hbmColor, 0, static_cast<UINT>(image.Height()), image.BitsPointer(),
              reinterpret_cast<BITMAPINFO*>(&read), DIB_RGB_COLORS);
    const std::size_t bytes = static_cast<std::size_t>(image.scanWidth()) * image.Height();
    // Any single non-zero alpha byte means the colour bitmap carries its own alpha, and no mask is
    // applied.
    for (std::size_t k = 3; k < bytes; k += 4) {
      if (image.BitsPointer()[k] != 0) {
        needMask = false;
        break;
      }
    }
    if (!needMask) {
      ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikBlank);
      image.SetImageKind(icon ? ikAlphaIcon : ikAlphaCursor);
      image.SetHasAlpha(true);
      return true;
    }
  }

  BITMAPINFOHEADER maskHeader{};
  maskHeader.biSize = sizeof maskHeader;
  if (!GetDIBits(screen.get(), bitmaps.info.hbmMask, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&maskHeader),
                 DIB_RGB_COLORS)) {
    image.DestroyDIB();
    return false;
  }
  // Without a colour bitmap, DrawIcon draws into a new image half the mask's height.
  if (!bitmaps.info.hbmColor) {
    // A monochrome icon's mask holds the AND mask above the XOR mask: half its height.
    if (!image.InitializeDIB(maskHeader.biWidth, maskHeader.biHeight / 2)) return false;
    HDC dc = image.LoadDIBinDC(true);
    DrawIcon(dc, 0, 0, iconHandle);
    image.LoadDIBinDC(false);
  }
  const std::int32_t width = image.Width();
  const std::int32_t height = image.Height();
  // This 1-bit, two-colour header reads the mask at the image's size, in rows of
  // IconRowBytes(width) bytes, the stride ApplyIconMask uses. Width 20 gives 4-byte rows.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } maskInfo{};
  maskInfo.header = maskHeader;
  maskInfo.header.biWidth = width;
  maskInfo.header.biHeight = height;
  maskInfo.header.biBitCount = 1;
  maskInfo.header.biPlanes = 1;
  maskInfo.header.biCompression = BI_RGB;
  maskInfo.header.biClrUsed = 2;
  // Entry 0 stays zero, black, and entry 1 is white.
  maskInfo.colours[1] = {255, 255, 255, 0};
  std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(IconRowBytes(width)) * height);
  if (!GetDIBits(screen.get(), bitmaps.info.hbmMask, 0, static_cast<UINT>(height), maskBits.data(),
                 reinterpret_cast<BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS)) {
    image.DestroyDIB();
    return false;
  }
  // A colour icon without alpha reaches this point with its colour bits already in the image; a
  // monochrome one with what DrawIcon drew.
  const bool transparent = ApplyIconMask(image.BitsPointer(), width, height, maskBits.data());
  image.SetImageKind(icon ? ikIcon : ikCursor);
  image.SetHasAlpha(transparent);
  return true;
}

}  // namespace imaging
