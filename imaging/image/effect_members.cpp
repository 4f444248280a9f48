// The image object's effects: checkerboard, inverse, colour-key transparency, mirroring
// and the drop shadow.
#include <cstring>

#include "imaging/image/alpha_classification.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/pixel_effects.h"
#include "imaging/render/mirror_scale.h"
#include "imaging/image/render.h"

namespace imaging {

namespace {

// Rows of width x 4 bytes over the object's own bits. Without a DIB the pointer is null, which is
// why every caller checks dibHandle first.
PixelView writablePixelsOf(c32bppDIB& image) { return {image.BitsPointer(), image.Width(), image.Height()}; }

}  // namespace

bool c32bppDIB::CreateCheckerBoard(std::int32_t CheckerSize, COLORREF FirstColor, COLORREF SecondColor) {
  if (!dibHandle) return false;
  FillCheckerBoard(writablePixelsOf(*this), CheckerSize, FirstColor, SecondColor);
  hasAlpha = false;
  imageKind = ikCheckerBoard;
  return true;
}

bool c32bppDIB::MakeImageInverse() {
  if (!dibHandle) return false;
  InvertPixels(writablePixelsOf(*this));
  return true;
}

bool c32bppDIB::MakeTransparent(COLORREF TransparentColor, bool Revert) {
  if (!dibHandle) return false;
  // Setting matching pixels to 0 makes them fully transparent, since transparent premultiplied
  // pixels are all zero.
  const std::uint32_t key = OpaquePixelOf(TransparentColor);
  if (!Revert) {
    // The alpha flag and kind change only when ReplacePixels reports true.
    if (ReplacePixels(writablePixelsOf(*this), key, 0)) {
      hasAlpha = true;
      if (imageKind == ikBitmap) imageKind = ikPremultipliedBitmap;
    }
    return true;
  }
  // Revert also turns pixels that were already transparent before into the key colour. Alpha is
  // then judged again from the pixels themselves.
  ReplacePixels(writablePixelsOf(*this), 0, key);
  hasAlpha = ClassifyAlpha(bitsPointer, static_cast<std::size_t>(scanWidth()), static_cast<std::size_t>(height), false,
                           imageKind)
                 .hasAlpha;
  // When no alpha is left, the two alpha bitmap kinds fall back to ikBitmap.
  if (!hasAlpha && (imageKind == ikStraightAlphaBitmap || imageKind == ikPremultipliedBitmap)) imageKind = ikBitmap;
  return true;
}

bool c32bppDIB::MirrorImage(bool MirrorAxisX, bool MirrorAxisY) {
  if (!dibHandle || (!MirrorAxisX && !MirrorAxisY)) return false;
  // A negative size mirrors that axis, the same convention CopyImageTo uses.
  MirrorArgs args{0, 0, width, height, MirrorAxisX ? -width : width, MirrorAxisY ? -height : height};
  PixelBuffer mirrored;
  float noLightness = 0;
  if (!MirrorPixels(ConstPixelView{bitsPointer, width, height}, args, mirrored, noLightness)) return false;
  // The mirrored buffer has the same size and is copied back over the DIB.
  std::memcpy(bitsPointer, mirrored.view().bits, static_cast<std::size_t>(scanWidth()) * height);
  return true;
}

std::unique_ptr<c32bppDIB> c32bppDIB::CreateDropShadow(std::int32_t blurDepth, COLORREF Color) const {
  if (!dibHandle) return nullptr;
  // For 100 x 50 at a depth that ShadowDepth keeps at 3, the shadow is 112 x 62.
  const std::int32_t grow = 2 * ShadowDepth(blurDepth);
  auto shadow = std::make_unique<c32bppDIB>();
  // Only the GDI+ token is inherited; the new object takes its capability bits from the running
  // system.
  shadow->gdiToken(gdiToken_);
  if (!shadow->InitializeDIB(width + grow, height + grow)) return nullptr;
  BlurShadow({bitsPointer, width, height}, blurDepth, Color, writablePixelsOf(*shadow));
  shadow->SetHasAlpha(true);
  shadow->SetImageKind(ikPremultipliedBitmap);
  return shadow;
}

bool c32bppDIB::RenderDropShadow_JIT(HDC hdc, std::int32_t x, std::int32_t y, std::int32_t blurDepth, COLORREF Color,
                                     std::int32_t Opacity) const {
  std::unique_ptr<c32bppDIB> shadow = CreateDropShadow(blurDepth, Color);
  // The shadow is blurred again on every call and freed after it is drawn at full size with
  // Opacity.
  return shadow && Render(*shadow, hdc, x, y, 0, 0, 0, 0, 0, 0, Opacity);
}

}  // namespace imaging
