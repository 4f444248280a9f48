/*
 * Loads, crops, measures and draws pictures held as an IPicture COM object. A file is read whole
 * into memory and handed to the platform loader through a stream over those bytes. part renders
 * the picture into a fresh screen-compatible bitmap and wraps that bitmap as a new picture. Pixel
 * sizes come from the picture's HIMETRIC extents, converted at the screen DPI.
 */
#include "forms/picture.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/services/handles.h"
#include "core/services/memory_stream.h"
#include "forms/program_state.h"

namespace forms {
namespace {

// HIMETRIC units are hundredths of a millimetre, so there are 2540 of them per inch.
constexpr int kHimetricPerInch = 2540;

}  // namespace

// A picture load reads its stream alone and changes nothing: it needs no file port.
Picture Picture::load(const core::Path& path) {
  std::ifstream file(path.text(), std::ios::binary);
  // A file that cannot be opened yields the empty picture, and an empty file does too, through
  // fromBytes.
  if (!file) return {};
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return fromBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

Picture Picture::fromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  const core::ComPtr<IStream> stream = core::StreamOnBytes(bytes);
  if (!stream) return {};
  Picture picture;
  // The byte count tells the loader the size of the stream; any failure returns the empty picture.
  if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(picture.picture_.ReleaseAndGetAddressOf()))))
    return {};
  return picture;
}

Picture Picture::part(const RECT& area) const {
  if (!picture_) return {};
  const core::WindowDc screen(nullptr);
  core::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  core::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), area.right - area.left, area.bottom - area.top));
  if (!dc || !bitmap) return {};
  {
    const core::SelectedObject selected(dc.get(), bitmap.get());
    const SIZE size = pixelSize();
    // Drawing the whole picture shifted by the area's origin puts the wanted area at the bitmap's
    // (0,0): for an area with left 10 and top 20, the picture is drawn from (-10,-20).
    render(dc.get(), RECT{-area.left, -area.top, size.cx - area.left, size.cy - area.top});
  }
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = bitmap.get();
  Picture picture;
  // The picture owns the bitmap from here on.
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                      reinterpret_cast<void**>(picture.picture_.ReleaseAndGetAddressOf()))))
    return {};
  // The bitmap handle is given up only after creation succeeds, so on failure UniqueBitmap still
  // holds it.
  bitmap.release();
  return picture;
}

SIZE Picture::pixelSize() const {
  if (!picture_) return SIZE{0, 0};
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture_->get_Width(&w);
  picture_->get_Height(&h);
  const int dpi = detail::screenDpi();
  // MulDiv rounds to the nearest pixel: 2646 HIMETRIC at 96 DPI gives 2646*96/2540 = 100.006, so
  // 100 pixels.
  return SIZE{MulDiv(w, dpi, kHimetricPerInch), MulDiv(h, dpi, kHimetricPerInch)};
}

void Picture::render(HDC dc, const RECT& target) const {
  if (!picture_) return;
  // The source extents cover the whole picture in HIMETRIC, so the whole picture is scaled into
  // the target rectangle.
  OLE_XSIZE_HIMETRIC w = 0;
  OLE_YSIZE_HIMETRIC h = 0;
  picture_->get_Width(&w);
  picture_->get_Height(&h);
  // Pictures are measured bottom-up, so the source starts at the bottom edge.
  picture_->Render(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, h, w, -h,
                   nullptr);
}

}  // namespace forms
