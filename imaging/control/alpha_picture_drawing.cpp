// Layout, the buffer and shadow images, the hit area and painting of the image control.
#include <algorithm>
#include <utility>

#include "forms/container.h"
#include "imaging/control/alpha_picture.h"
#include "imaging/image/render.h"

namespace imaging {

// Each move or resize lays the picture out again for the new client size.
void alphaPicture::Move(double left, double top, double width, double height) {
  forms::Control::Move(left, top, width, height);
  Layout();
}

void alphaPicture::Layout() {
  if (dest.width < 0) return;
  const std::int32_t w = clientWidth();
  const std::int32_t h = clientHeight();
  // GetImageScales writes the scaled size straight into dest. A negative width means the layout is
  // suspended, and then this point is never reached.
  GetImageScales(dest.width, dest.height, scaleMethod, w, h, rotating());
  const Placement p = PlaceImage(w, h, dest.width, dest.height, mainImage->Width(), mainImage->Height(), rotating(),
                                 scaleMethod == smFixedSize);
  dest.x = p.destX;
  dest.y = p.destY;
  // The diagonal is refreshed only while rotating; otherwise the old value stays.
  if (rotating()) dest.diagonal = p.destDiagonal;
  dest.natural = p.naturalSize;
  if (AutoSize() && hasPicture()) {
    const std::int32_t wantW = rotating() ? dest.diagonal : dest.width;
    const std::int32_t wantH = rotating() ? dest.diagonal : dest.height;
    // The resize this causes finds the layout suspended.
    dest.width = -dest.width;
    dest.x = dest.y = 0;
    // The wanted size is in pixels and is converted to container units for Move.
    forms::Control::Move(Left(), Top(), container().toUnits(wantW), container().toUnits(wantH));
    dest.width = -dest.width;
  }
  // UpdateBuffer returns true only after it has refreshed the hit area itself.
  if (!UpdateBuffer(true, true)) UpdateHitRegion();
}

void alphaPicture::LayoutAndRefresh() {
  const std::int32_t w = clientWidth();
  const std::int32_t h = clientHeight();
  Layout();
  // When Layout changed the control's size, no explicit repaint is issued here.
  if (w == clientWidth() && h == clientHeight()) repaint();
}

void alphaPicture::releaseBuffer() { bufferImage.reset(); }

// Returns false when the control is unbuffered, though the shadow is still refreshed, or when a
// resize finds a zero layout width. Otherwise it returns true, even when the buffer's DC fails to
// load.
bool alphaPicture::UpdateBuffer(bool resize, bool region) {
  if (!(controlFlags & flBuffered)) {
    if (ShadowEnabled()) UpdateShadow();
    return false;
  }
  const std::int32_t w = clientWidth();
  const std::int32_t h = clientHeight();
  if (!bufferImage || resize) {
    if (!bufferImage) {
      bufferImage = newImageLike();
      bufferImage->ManageOwnDC(true);
    }
    if (dest.width == 0) return false;
    // A buffer already the client's size is only erased, not reallocated.
    if (bufferImage->Width() == w && bufferImage->Height() == h) {
      bufferImage->EraseDIB();
    } else {
      bufferImage->InitializeDIB(w, h);
    }
  } else {
    bufferImage->EraseDIB();
  }
  if (bufferImage->LoadDIBinDC(true)) {
    // Drawn at full strength; opacity, gray and lightness are applied when painting.
    if (rotating()) {
      bufferImage->SetHasAlpha(true);
      // A rotated picture is drawn around the buffer's centre: in a 200x100 buffer, at 100,50.
      Render(*mainImage, nullptr, bufferImage->Width() / 2, bufferImage->Height() / 2, dest.width, dest.height, 0, 0, 0,
             0, 100, true, bufferImage.get(), -1, 0, static_cast<float>(rotationAngle), true);
    } else {
      bufferImage->SetHasAlpha(mainImage->Alpha());
      Render(*mainImage, nullptr, dest.x, dest.y, dest.width, dest.height, 0, 0, 0, 0, 100, false, bufferImage.get(),
             -1, 0, 0, false);
    }
  }
  // UpdateHitRegion passes false here when it builds a temporary buffer, so the two methods do not
  // call each other endlessly.
  if (region) UpdateHitRegion();
  if (ShadowEnabled()) UpdateShadow();
  return true;
}

void alphaPicture::UpdateShadow() {
  if (!ShadowEnabled()) {
    shadowImage.reset();
    return;
  }
  // Small natural-size pictures get their shadow blurred at each paint instead of kept.
  if (dest.natural && !rotating() && mainImage->Width() <= 128 && mainImage->Height() <= 128) {
    shadowImage.reset();
    return;
  }
  const COLORREF colour = TranslateSystemColor(shadowColor);
  // The buffer already holds the placed, and if needed rotated, picture, so its shadow covers the
  // whole client area.
  if (bufferImage) {
    shadowImage = bufferImage->CreateDropShadow(shadowDepth, colour);
  } else if (rotating()) {
    std::unique_ptr<c32bppDIB> copy;
    // Without a buffer, a rotated shadow is made from a scaled copy. paintShadow applies the
    // rotation when drawing.
    mainImage->CopyImageTo(copy, dest.width, dest.height, false);
    shadowImage = copy ? copy->CreateDropShadow(shadowDepth, colour) : nullptr;
  } else {
    auto drawn = newImageLike();
    if (drawn->InitializeDIB(dest.width, dest.height)) {
      Render(*mainImage, nullptr, 0, 0, dest.width, dest.height, 0, 0, 0, 0, 100, true, drawn.get(), -1, 0, 0, false);
    }
    shadowImage = drawn->CreateDropShadow(shadowDepth, colour);
  }
  // The shadow image shares the main image's GDI+ token.
  if (shadowImage) shadowImage->gdiToken(mainImage->gdiToken());
}

void alphaPicture::UpdateHitRegion() {
  // When the control is disabled, has no picture, or uses htControlRect, hitRect becomes the whole
  // client area.
  if (Enabled()) {
    if (hasPicture() && hitTestMode != htControlRect) {
      hitRegion.reset();
      const bool temporary = !bufferImage;
      // A buffer is built only to compute the region and dropped right after. It is built with
      // region false to avoid recursion.
      if (temporary) {
        controlFlags |= flBuffered;
        UpdateBuffer(true, false);
      }
      // The mode minus one gives the region style: htImageBounds gives 0, htRowSpans 1,
      // htExactShape 2.
      core::UniqueRegion region(bufferImage ? bufferImage->CreateRegion(static_cast<RegionStyle>(hitTestMode - 1), 0, 0)
                                            : nullptr);
      if (temporary) {
        controlFlags &= ~flBuffered;
        releaseBuffer();
      }
      // For htImageBounds only the region's bounding box is kept, and the region itself is freed
      // on return.
      if (hitTestMode == htImageBounds) {
        hitRect = RECT{};
        if (region) GetRgnBox(region.get(), &hitRect);
      } else {
        hitRegion = std::move(region);
      }
      return;
    }
    hitRegion.reset();
  }
  hitRect = RECT{0, 0, clientWidth(), clientHeight()};
}

void alphaPicture::paint(HDC dc) {
  if (dest.width < 0 || !hasPicture()) return;
  const RECT control = pixelRect();
  // The control draws in its own pixels, clipped to its rectangle.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, control.left, control.top, control.right, control.bottom);
  // After this offset, point 0,0 is the control's top-left corner, so dest and the buffer use
  // control pixels.
  OffsetViewportOrgEx(dc, control.left, control.top, nullptr);
  RECT clip{};
  GetClipBox(dc, &clip);
  const std::int32_t size = rotating() ? dest.diagonal : 0;
  // A rotated picture occupies a square whose side is the diagonal, so every angle fits inside it.
  const RECT picture{dest.x, dest.y, dest.x + (rotating() ? size : dest.width),
                     dest.y + (rotating() ? size : dest.height)};
  RECT visible{};
  // When the clip misses the picture, the shadow is skipped as well.
  if (IntersectRect(&visible, &clip, &picture)) {
    if (ShadowEnabled()) paintShadow(dc);
    paintPicture(dc, visible);
  }
  RestoreDC(dc, saved);
}

void alphaPicture::paintShadow(HDC dc) {
  // The shadow fades with the picture: a shadowOpacity of 50 at opacity 80 gives a strength of 40.
  const std::int32_t strength = shadowOpacity * opacity / 100;
  const std::int32_t w = clientWidth();
  const std::int32_t h = clientHeight();
  if (!shadowImage) {
    // With no stored shadow, a small picture at natural size gets its shadow blurred now, centred
    // in the client area and moved by the shadow offsets.
    mainImage->RenderDropShadow_JIT(dc, (w - mainImage->Width()) / 2 + shadowOffsetX,
                                    (h - mainImage->Height()) / 2 + shadowOffsetY, shadowDepth,
                                    TranslateSystemColor(shadowColor), strength);
  } else if (rotating()) {
    Render(*shadowImage, dc, w / 2 + shadowOffsetX, h / 2 + shadowOffsetY, dest.width, dest.height, 0, 0, 0, 0,
           strength, true, nullptr, grayFormula, 0, static_cast<float>(rotationAngle), true);
  } else {
    Render(*shadowImage, dc, (w - shadowImage->Width()) / 2 + shadowOffsetX,
           (h - shadowImage->Height()) / 2 + shadowOffsetY, 0, 0, 0, 0, 0, 0, strength, false, nullptr, -1, 0, 0,
           false);
  }
}

// The buffer is client-sized, so only the visible part is copied, with matching source
// coordinates. A natural-size picture maps visible.left 30 with dest.x 20 to source x 10.
void alphaPicture::paintPicture(HDC dc, const RECT& visible) {
  const std::int32_t vw = visible.right - visible.left;
  const std::int32_t vh = visible.bottom - visible.top;
  if (bufferImage) {
    // Opacity, gray and lightness are applied here, since the buffer was drawn at full strength.
    Render(*bufferImage, dc, visible.left + imageOffsetX, visible.top + imageOffsetY, vw, vh, visible.left, visible.top,
           vw, vh, opacity, true, nullptr, grayFormula, intensity, 0, false);
  } else if (rotating()) {
    Render(*mainImage, dc, clientWidth() / 2 + imageOffsetX, clientHeight() / 2 + imageOffsetY, dest.width, dest.height,
           0, 0, 0, 0, opacity, true, nullptr, grayFormula, intensity, static_cast<float>(rotationAngle), true);
  } else if (dest.natural) {
    Render(*mainImage, dc, visible.left + imageOffsetX, visible.top + imageOffsetY, vw, vh, visible.left - dest.x,
           visible.top - dest.y, vw, vh, opacity, true, nullptr, grayFormula, intensity, 0, false);
  } else {
    Render(*mainImage, dc, dest.x + imageOffsetX, dest.y + imageOffsetY, dest.width, dest.height, 0, 0, 0, 0, opacity,
           true, nullptr, grayFormula, intensity, 0, false);
  }
}

}  // namespace imaging
