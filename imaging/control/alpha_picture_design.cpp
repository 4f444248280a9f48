// Saving the image control's settings and picture into the host's property store, and
// loading a saved design back.
#include "imaging/control/alpha_picture.h"

namespace imaging {

void alphaPicture::WriteProperties(PropertyBag& bag) {
  SavedDesign d;
  const ImageKind kind = mainImage->ImageType();
  if (kind == ikBitmap || kind == ikStraightAlphaBitmap || kind == ikPremultipliedBitmap) {
    if (mainImage->isGDIplusEnabled() || mainImage->isZlibEnabled()) {
      // The plain picture is stored; the control's effects are applied again on loading.
      const std::int32_t mirror = mirrorMode;
      // Mirroring is undone while mirrorMode still holds the current value, and only then cleared.
      // The saved value in mirror restores both after the PNG is written, so the control is left
      // as it was.
      ApplyMirror(mrNone);
      mirrorMode = mrNone;
      if (maskApplied) RemoveMask();
      // Inversion is undone by inverting again: the same call runs before the save and again after
      // it, so the stored PNG holds the uninverted pixels.
      if (InversedImage()) mainImage->MakeImageInverse();
      mainImage->SaveToStream_PNG(d.image);
      ApplyMirror(mirror);
      mirrorMode = mirror;
      if (maskApplied) mainImage->MakeTransparent(TranslateSystemColor(maskColorInUse), false);
      if (InversedImage()) mainImage->MakeImageInverse();
    }
  } else if (kind != ikCheckerBoard) {
    // Images that are not bitmaps, other than the checkerboard, store their original bytes. A
    // bitmap with neither GDI+ nor zlib enabled stores no picture at all.
    mainImage->GetOrginalFormat(d.image);
  }
  d.scaler = scaleMethod;
  d.opacity = opacity;
  d.mirror = mirrorMode;
  d.angle = rotationAngle;
  d.enabled = Enabled();
  d.grayFormula = grayFormula;
  d.hitTest = hitTestMode;
  d.props = controlFlags;
  d.maskUsed = maskApplied;
  d.maskColor = maskColor;
  d.maskSource = maskSource;
  d.mask = maskColorInUse;
  d.shadowColor = shadowColor;
  d.shadowDepth = shadowDepth;
  d.shadowX = shadowOffsetX;
  d.shadowY = shadowOffsetY;
  d.shadowOpacity = shadowOpacity;
  d.intensity = intensity;
  // The scaled size is always written, but ReadProperties uses it only when the scaler is
  // smFixedSize.
  d.scaleCx = dest.width;
  d.scaleCy = dest.height;
  WriteDesign(bag, d);
}

void alphaPicture::ReadProperties(const PropertyBag& bag) {
  const SavedDesign d = ReadDesign(bag);
  scaleMethod = d.scaler;
  opacity = d.opacity;
  mirrorMode = d.mirror;
  rotationAngle = d.angle;
  grayFormula = d.grayFormula;
  hitTestMode = d.hitTest;
  // flBuffered is never taken from the store. It is set again only when a picture loads and
  // AutoRedraw is on, so the buffer is rebuilt rather than assumed.
  controlFlags = d.props & ~flBuffered;
  maskApplied = d.maskUsed;
  maskColor = d.maskColor;
  maskSource = d.maskSource;
  // Without a saved mask, the colour already in use is kept.
  if (maskApplied) maskColorInUse = d.mask;
  // The base class setter is called, so the control's own setEnabled override does not run during
  // loading.
  forms::Control::setEnabled(d.enabled);
  if (d.scaler == smFixedSize) {
    dest.width = d.scaleCx;
    dest.height = d.scaleCy;
  }
  shadowColor = d.shadowColor;
  shadowDepth = d.shadowDepth;
  shadowOffsetX = d.shadowX;
  shadowOffsetY = d.shadowY;
  shadowOpacity = d.shadowOpacity;
  intensity = d.intensity;

  mainImage->HighQualityInterpolation(StretchQuality());
  // The buffer and shadow were drawn from the previous picture, so both are discarded before the
  // new one loads.
  bufferImage.reset();
  shadowImage.reset();
  // The image object's readers decide the format; the picture comes back in its own size.
  mainImage->DestroyDIB();
  if (!d.image.empty())
    mainImage->LoadPicture_Stream(d.image, clientWidth(), clientHeight(), 0, 0, KeepOriginalFormat(), 32);
  if (hasPicture()) {
    ApplyMirror(mrNone);  // fresh pixels take the saved mirroring
    if (maskApplied) mainImage->MakeTransparent(TranslateSystemColor(maskColorInUse), false);
    if (InversedImage()) mainImage->MakeImageInverse();
    if (AutoRedraw()) {
      controlFlags |= flBuffered;
      // When UpdateBuffer returns false it has not built the hit area, so it is built here.
      if (!UpdateBuffer(true, true)) UpdateHitRegion();
    }
    if (ShadowEnabled()) UpdateShadow();
  } else {
    // A design without a picture keeps only the stretch-quality and keep-format flags and falls
    // back to default geometry.
    if (scaleMethod == smFixedSize) scaleMethod = smScaleToFit;
    controlFlags &= flStretchQuality | flKeepOriginalFormat;
    rotationAngle = 0;
    opacity = 100;
    mirrorMode = mrNone;
    dest.width = dest.height = 0;
  }
  Layout();
}

}  // namespace imaging
