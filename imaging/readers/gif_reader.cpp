/*
 * Loads the first frame of a GIF into a c32bppDIB. imaging::ParseGif classifies the bytes first. A
 * Frame then goes to ConvertFrame, which decodes the rebuilt single-frame stream through an OLE
 * picture, and only a kPlatformFailed result falls back to DecodeGifFrame. The bool result says
 * whether the bytes were taken as a GIF; a Corrupt GIF is taken with its image destroyed.
 */
#include "imaging/readers/gif_reader.h"

#include "imaging/image/alpha_classification.h"
#include "imaging/image/dib_rows.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/readers/byte_window.h"

namespace imaging {

namespace {

constexpr int kPlatformFailed = -1;

}  // namespace

bool cGIFparser::LoadStream(std::span<const std::uint8_t> stream, c32bppDIB& image, std::int32_t offset,
                            std::int32_t length) {
  const auto sourceView = ByteWindow(stream, offset, length);
  if (sourceView.empty()) return false;
  return ParseGif(sourceView, image);
}

bool cGIFparser::ParseGif(std::span<const std::uint8_t> sourceView, c32bppDIB& image) {
  GifFrame frame = imaging::ParseGif(sourceView);
  // false lets another reader try the bytes.
  if (frame.status == GifParseStatus::NotTaken) return false;
  if (frame.status == GifParseStatus::Corrupt) {
    image.DestroyDIB();
    return true;
  }
  const int platform = ConvertFrame(sourceView, frame, image);
  // A 0 or 1 from ConvertFrame is final. When the fallback decoder fails as well, the call returns
  // false, as if the bytes were not a GIF.
  if (platform != kPlatformFailed) return platform != 0;

  if (!image.InitializeDIB(frame.width, frame.height) || !DecodeGifFrame(sourceView, frame, image.BitsPointer())) {
    image.DestroyDIB();
    return false;
  }
  image.SetHasAlpha(frame.transparentIndex >= 0);
  image.SetImageKind(ikGif);
  return true;
}

int cGIFparser::ConvertFrame(std::span<const std::uint8_t> sourceView, GifFrame& frame, c32bppDIB& image) {
  auto picture = PictureFromBytes(frame.frameStream, 0, frame.frameStream.size());
  // Nothing uses the stream after this point, so it is emptied and shrunk.
  frame.frameStream.clear();
  frame.frameStream.shrink_to_fit();
  if (!picture) return kPlatformFailed;
  OLE_HANDLE handle = 0;
  BITMAP bitmap{};
  if (FAILED(picture->get_Handle(&handle)) ||
      !GetObjectA(reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(handle)), sizeof bitmap, &bitmap) || !bitmap.bmBits)
    return kPlatformFailed;
  // Indices can be read back only from a palette bitmap; a deeper one lost them.
  if (frame.transparentIndex >= 0 && bitmap.bmBitsPixel > 8) return kPlatformFailed;
  // A failed allocation returns 0: taken, but not loaded.
  if (!image.InitializeDIB(bitmap.bmWidth, bitmap.bmHeight)) return 0;

  if (frame.transparentIndex < 0) {
    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    picture->get_Width(&pictureWidth);
    picture->get_Height(&pictureHeight);
    HDC dc = image.LoadDIBinDC(true);
    // The source rectangle starts at pictureHeight and has a negative height, in the picture's
    // HIMETRIC units.
    picture->Render(dc, 0, 0, bitmap.bmWidth, bitmap.bmHeight, 0, pictureHeight, pictureWidth, -pictureHeight, nullptr);
    image.LoadDIBinDC(false);
    ClassifyAlpha(image.BitsPointer(), image.scanWidth(), image.Height(), true, ikNoImage);
    image.SetHasAlpha(false);
    image.SetImageKind(ikGif);
    return 1;
  }

  const int depth = bitmap.bmBitsPixel;
  // Source rows are padded as AlignedRowBytes gives and image rows by scanWidth, so each row is
  // addressed on its own.
  const std::size_t sourceRow = AlignedRowBytes(static_cast<std::uint8_t>(depth), bitmap.bmWidth);
  const unsigned mask = (1u << depth) - 1;
  const std::size_t rows = static_cast<std::size_t>(image.Height());
  for (std::size_t r = 0; r < rows; ++r) {
    const auto* source = static_cast<const std::uint8_t*>(bitmap.bmBits) + r * sourceRow;
    std::uint8_t* target = image.BitsPointer() + r * image.scanWidth();
    // Indices are packed from the high bits. At depth 4, shift runs 4 and then 0 before moving to
    // the next byte; at depth 8 it stays 0; at depth 1 it runs from 7 down to 0.
    int shift = 8 - depth;
    for (LONG x = 0; x < bitmap.bmWidth; ++x, target += 4) {
      const unsigned index = (*source >> shift) & mask;
      // Pixels with the transparent index are not written.
      if (static_cast<std::int32_t>(index) != frame.transparentIndex) {
        const std::size_t entry = frame.colorTable + 3 * index;
        if (entry + 2 >= sourceView.size()) {
          image.DestroyDIB();  // a colour beyond the data: taken, but no image
          return 1;
        }
        target[0] = sourceView[entry + 2];
        target[1] = sourceView[entry + 1];
        target[2] = sourceView[entry];
        target[3] = 255;
      }
      if (shift == 0) {
        ++source;
        shift = 8 - depth;
      } else {
        shift -= depth;
      }
    }
  }
  image.SetHasAlpha(true);
  image.SetImageKind(ikGif);
  return 1;
}

}  // namespace imaging
