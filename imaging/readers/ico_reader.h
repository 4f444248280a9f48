// Reads ICO and CUR files, choosing the entry that best fits a wanted size and depth,
// and converts icon and cursor handles, into an image object with their transparency.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <span>

#include "imaging/image/c32bpp_dib.h"
#include "imaging/readers/icon_directory.h"

namespace imaging {

// Reads a PNG held in bytes into the image; the PNG reader's byte entry point.
using PngStreamReader = std::function<bool(std::span<const std::uint8_t> png, c32bppDIB& image, ULONG_PTR gdiToken)>;

class cICOparser {
 public:
  // Entries stored as PNG go to `pngReader`; without one they make no image.
  explicit cICOparser(PngStreamReader pngReader = {}) : pngReader_(std::move(pngReader)) {}

  std::int32_t Height(std::int32_t i) const { return directory_.Height(i); }
  std::int32_t Width(std::int32_t i) const { return directory_.Width(i); }
  bool IsIconPNG(std::int32_t i) const { return directory_.IsIconPNG(i); }
  std::int32_t bitDepth(std::int32_t i) const { return directory_.bitDepth(i); }
  std::int32_t IconCount() const { return directory_.IconCount(); }
  std::int32_t ColorCount(std::int32_t i) const { return directory_.ColorCount(i); }
  std::int64_t ColorByteOffset(std::int32_t i) const { return directory_.ColorByteOffset(i); }

  // True when the bytes were taken as an icon or cursor file; the image then holds the
  // chosen entry, or nothing when it could not be decoded. Without an image object only
  // the directory is read. A length of 0 means the rest of the stream and is written back.
  // The caller's bytes are only read.
  bool LoadStream(std::span<const std::uint8_t> stream, std::int32_t wantedWidth, std::int32_t wantedHeight,
                  c32bppDIB* image, std::int32_t offset, std::int32_t& length, std::int32_t wantedBitDepth,
                  ULONG_PTR gdiToken);
  bool ConvertstdPicTo32bpp(HICON iconHandle, c32bppDIB& image);

 private:
  bool loadBitmapEntry(std::span<const std::uint8_t> iconView, std::int32_t best, c32bppDIB& image);

  PngStreamReader pngReader_;
  IconDirectory directory_;
};

}  // namespace imaging
