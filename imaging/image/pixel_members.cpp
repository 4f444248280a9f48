// The image object's pixel access: single pixels, byte blocks, regions and copies.
#include <cstdlib>
#include <cstring>
#include <new>

#include "imaging/image/alpha_classification.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/pixel_access.h"
#include "imaging/image/region.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/render/mirror_scale.h"
#include "imaging/image/render.h"

namespace imaging {

namespace {

// The views point at the image's own bit memory, so writes through the writable view change this
// image directly.
ConstPixelView pixelsOf(const c32bppDIB& image) { return {image.BitsPointer(), image.Width(), image.Height()}; }

PixelView writablePixelsOf(c32bppDIB& image) { return {image.BitsPointer(), image.Width(), image.Height()}; }

// Sizes beyond 32 bits (the magnitude of INT32_MIN) are refused rather than wrapped.
bool magnitude(std::int32_t size, std::int32_t& result) {
  // Widening to 64 bits before llabs lets INT32_MIN be measured: its magnitude, 2147483648,
  // exceeds INT32_MAX and is refused, while -640 becomes 640.
  const std::int64_t value = std::llabs(static_cast<std::int64_t>(size));
  if (value > INT32_MAX) return false;
  result = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::int32_t c32bppDIB::GetPixel(std::int32_t x, std::int32_t y, std::int32_t& AlphaValue, bool asPreMultiplied) const {
  return PixelColor(pixelsOf(*this), x, y, asPreMultiplied, AlphaValue);
}

bool c32bppDIB::GetDIBbits(DIBbitsArray& outStream, bool as2dArray, bool asBGRformat, bool as32bpp, bool asWordAligned,
                           bool asBottomUp, std::int32_t x, std::int32_t y, std::int32_t Width, std::int32_t Height,
                           bool asPreMultiplied) const {
  PixelArea area{x, y, Width, Height};
  // Fails when no pixels are allocated or the area starts outside the image; otherwise sizes of 0
  // are filled in and the area is cut to the image before copying.
  if (!dibHandle || !ClipPixelArea(pixelsOf(*this), area)) return false;
  const DIBbitsFormat format{asBGRformat, as32bpp, asWordAligned, asBottomUp, asPreMultiplied};
  // An area too large to allocate gives false instead of throwing; outStream's shape fields are
  // written only after a successful copy.
  try {
    CopyPixelsOut(pixelsOf(*this), area, format, outStream.bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // rowBytes includes any word-alignment padding, so readers step rows by it, not by width times
  // bytes per pixel.
  outStream.rowBytes = DIBbitsRowBytes(format, area.width);
  outStream.rows = area.height;
  outStream.twoDimensional = as2dArray;
  return true;
}

bool c32bppDIB::SetDIBbits(std::span<const std::uint8_t> inStream, bool isBGRformat, bool is32bpp, bool isWordAligned,
                           bool isBottomUp, std::int32_t dstX, std::int32_t dstY, std::int32_t dstWidth,
                           std::int32_t dstHeight) {
  PixelArea area{dstX, dstY, dstWidth, dstHeight};
  if (!dibHandle || inStream.empty() || !ClipPixelArea(pixelsOf(*this), area)) return false;
  // preMultiplied keeps its default here; CopyPixelsIn never reads it.
  if (!CopyPixelsIn(writablePixelsOf(*this), area, {isBGRformat, is32bpp, isWordAligned, isBottomUp}, inStream))
    return false;
  // The kind stays: the bytes came from the caller, not from a new source.
  const AlphaClass found = ClassifyAlpha(bitsPointer, static_cast<std::size_t>(scanWidth()),
                                         static_cast<std::size_t>(height), true, imageKind);
  // Alpha is classified again over the whole image, not only the written area, because new bytes
  // can add or remove transparency and hasAlpha describes the whole image.
  SetHasAlpha(found.hasAlpha);
  return true;
}

HRGN c32bppDIB::CreateRegion(RegionStyle Style, std::int32_t xOffset, std::int32_t yOffset) const {
  // Any style value outside the range rsBoundingBox to rsExactShape gives null.
  if (!dibHandle || Style < rsBoundingBox || Style > rsExactShape) return nullptr;
  HRGN region = RegionFromAlpha(*this, Style);
  // The region is built at the origin and shifted afterwards; a failed build stays null and is not
  // offset.
  if (region && (xOffset != 0 || yOffset != 0)) OffsetRgn(region, xOffset, yOffset);
  return region;
}

void c32bppDIB::CopyImageTo(std::unique_ptr<c32bppDIB>& cDIBclass, std::int32_t newWidth, std::int32_t newHeight,
                            bool CopyOriginalFormat) {
  if (!dibHandle) return;
  if (!cDIBclass) {
    std::int32_t targetWidth = 0, targetHeight = 0;
    // Sizes of 0 mean this image's size; negative sizes, which mirror, are allocated by magnitude,
    // so -200 gives a target 200 pixels wide.
    if (!magnitude(newWidth == 0 ? width : newWidth, targetWidth) ||
        !magnitude(newHeight == 0 ? height : newHeight, targetHeight))
      return;
    auto fresh = std::make_unique<c32bppDIB>();
    // The new image takes this image's GDI+ token and quality settings before its pixels are
    // allocated.
    fresh->gdiToken(gdiToken_);
    fresh->isGDIplusEnabled(isGDIplusEnabled());
    fresh->HighQualityInterpolation(highQualityInterpolation);
    fresh->InitializeDIB(targetWidth, targetHeight);
    cDIBclass = std::move(fresh);
  }
  // The reference overload repeats the size handling, so a freshly made target is reallocated
  // there only if its size still differs.
  CopyImageTo(*cDIBclass, newWidth, newHeight, CopyOriginalFormat);
}

void c32bppDIB::CopyImageTo(c32bppDIB& cDIBclass, std::int32_t newWidth, std::int32_t newHeight,
                            bool CopyOriginalFormat) {
  // A copy onto itself at another size would destroy its own source.
  if (!dibHandle || &cDIBclass == this) return;
  if (newWidth == 0) newWidth = width;
  if (newHeight == 0) newHeight = height;
  std::int32_t targetWidth = 0, targetHeight = 0;
  if (!magnitude(newWidth, targetWidth) || !magnitude(newHeight, targetHeight)) return;
  cDIBclass.gdiToken(gdiToken_);
  // The target is reallocated only when its size differs, so repeated copies at one size reuse its
  // memory; a failed allocation returns before anything is written.
  if (cDIBclass.Width() != targetWidth || cDIBclass.Height() != targetHeight) {
    if (!cDIBclass.InitializeDIB(targetWidth, targetHeight)) return;
  }
  cDIBclass.SetHasAlpha(hasAlpha);
  cDIBclass.SetImageKind(imageKind);
  // A raw copy happens only at exactly this size with positive signs; any negative size goes
  // through scaleInto, where it mirrors, even at the same magnitude.
  if (newWidth == width && newHeight == height) {
    std::memcpy(cDIBclass.BitsPointer(), bitsPointer, static_cast<std::size_t>(scanWidth()) * height);
  } else {
    scaleInto(cDIBclass, newWidth, newHeight);
  }
  // Original file bytes travel only on request; a plain copy carries pixels alone.
  if (CopyOriginalFormat) cDIBclass.SetOriginalBytes(originalBytes);
}

void c32bppDIB::scaleInto(c32bppDIB& target, std::int32_t newWidth, std::int32_t newHeight) {
  // On Windows 98/ME a scaled copy is made without AlphaBlend.
  const std::uint32_t win9xAlphaBlend = cfWin9x | cfUseAlphaBlend;
  // AlphaBlend is switched off only when both flags are set; no path between here and the end
  // returns early, so it is always switched back on.
  const bool suspendAlphaBlend = (capabilityFlags & win9xAlphaBlend) == win9xAlphaBlend;
  if (suspendAlphaBlend) capabilityFlags &= ~static_cast<std::uint32_t>(cfUseAlphaBlend);

  float noLightness = 0;
  // The target's DC is asked for, drawn into, and handed back with LoadDIBinDC(false) even when it
  // could not be had.
  if (isGDIplusEnabled() && (highQualityInterpolation || !isAlphaBlendFriendly())) {
    // GDI+ reads this image's pixel memory directly; only the target needs a DC.
    HDC targetDC = target.LoadDIBinDC(true);
    if (targetDC) {
      cGDIPlus().RenderWithGdiPlus(*this, targetDC, 0, 100, 0, 0, newWidth, newHeight, 0, 0, width, height, true,
                                   gsfNone, gdiToken_, 0);
    }
    target.LoadDIBinDC(false);
  } else if (newWidth < 0 || newHeight < 0) {
    // Negative target sizes become negative extents at the source's own size: on a 200-wide image,
    // newWidth -300 mirrors across -200, and the resampling below reaches 300.
    MirrorArgs mirror{0, 0, width, height, newWidth < 0 ? -width : width, newHeight < 0 ? -height : height};
    // When the target already has the source's size, the mirror writes straight into it and no
    // resampling is needed.
    if (target.Width() == width && target.Height() == height) {
      MirrorPixels(pixelsOf(*this), mirror, writablePixelsOf(target), noLightness);
    } else {
      // A mirrored copy at another size: mirror at the own size, then resample.
      PixelBuffer mirrored;
      if (MirrorPixels(pixelsOf(*this), mirror, mirrored, noLightness)) {
        ScaleArgs scale;
        ScalePixels(mirrored.view(), scale, highQualityInterpolation, writablePixelsOf(target), noLightness);
      }
    }
  } else if (!isAlphaBlendFriendly() || highQualityInterpolation) {
    ScaleArgs scale;
    ScalePixels(pixelsOf(*this), scale, highQualityInterpolation, writablePixelsOf(target), noLightness);
  } else {
    // What remains is an AlphaBlend-friendly image without high-quality interpolation; Render
    // draws it into the target, with no DC.
    Render(*this, nullptr, 0, 0, newWidth, newHeight, 0, 0, 0, 0, 100, false, &target);
  }

  if (suspendAlphaBlend) capabilityFlags |= cfUseAlphaBlend;
}

}  // namespace imaging
