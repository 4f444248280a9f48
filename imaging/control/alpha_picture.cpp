/*
 * A windowless form control that shows one 32-bit picture held in mainImage, with an optional
 * redraw buffer, a shadow image and a hit region derived from it. Every load path ends in
 * ApplyImageEffects, which replays the recorded mirror, colour mask and inversion onto the fresh
 * pixels and then lays out and repaints. Setters flip a bit in controlFlags or store a field, redo
 * only the images the change affects, and report the property name through mark. Controls in one
 * container share a cCrossComm, taken from the first alphaPicture child and counted per identity;
 * it supplies the GDI+ token and records which control holds the mouse.
 */
#include "imaging/control/alpha_picture.h"

#include <cmath>

#include "forms/container.h"
#include "imaging/image/render.h"

namespace imaging {

// A value with the top bit set names a system colour whose index is the low byte, so 0x80000005
// reads GetSysColor(5). Any other value is already a COLORREF and passes through unchanged.
COLORREF TranslateSystemColor(std::uint32_t oleColor) {
  if (oleColor & 0x80000000u) return GetSysColor(static_cast<int>(oleColor & 0xFF));
  return oleColor;
}

alphaPicture::alphaPicture(const forms::ControlArgs& args)
    : forms::Control(args), mainImage(std::make_unique<c32bppDIB>()) {
  // Windowless, so the control draws into its container.
  setWindowed(false);
  identity = NewIdentity(*this);
  // A form's control starts as a design with every saved value at its default.
  controlFlags = flStretchQuality;
  mainImage->HighQualityInterpolation(true);
  // Needs identity from the line above, since the shared state is counted by it.
  ConnectSharedState();
  Layout();  // the first resize: the hit area covers the control
}

alphaPicture::~alphaPicture() {
  // destroy uses identity to release the shared state, so it must run before the identity is
  // dropped.
  destroy();
  DropIdentity(identity);
}

// Stops the fade and hover timers, drops the derived images and the hit region, and releases this
// control's reference on the shared state. mainImage and the sharedState pointer itself stay.
void alphaPicture::destroy() {
  stopFade();
  stopHoverTimer();
  bufferImage.reset();
  shadowImage.reset();
  hitRegion.reset();
  if (sharedState) sharedState->RemoveRef(identity);
}

std::int32_t alphaPicture::clientWidth() const {
  const RECT r = pixelRect();
  return r.right - r.left;
}

std::int32_t alphaPicture::clientHeight() const {
  const RECT r = pixelRect();
  return r.bottom - r.top;
}

// Returns an empty image carrying mainImage's GDI+ token and interpolation setting, so a picture
// decoded apart from the control renders the same way.
std::unique_ptr<c32bppDIB> alphaPicture::newImageLike() const {
  auto image = std::make_unique<c32bppDIB>();
  image->gdiToken(mainImage->gdiToken());
  image->HighQualityInterpolation(mainImage->HighQualityInterpolation());
  return image;
}

// Only the first alphaPicture among the container's children is consulted. Its state is shared
// unless it is this control or has none, in which case a new one is made. The GDI+ token is
// managed through the container window only when mainImage reports GDI+ enabled, and is then
// handed to every existing image.
void alphaPicture::ConnectSharedState() {
  for (forms::Control* c : container().children()) {
    if (auto* first = dynamic_cast<alphaPicture*>(c)) {
      if (first != this && first->sharedState) sharedState = first->sharedState;
      break;
    }
  }
  if (!sharedState) {
    sharedState = std::make_shared<cCrossComm>();
    if (mainImage->isGDIplusEnabled()) sharedState->ManageGDIToken(container().containerWindow());
  }
  const auto token = static_cast<ULONG_PTR>(sharedState->gdiToken());
  mainImage->gdiToken(token);
  if (bufferImage) bufferImage->gdiToken(token);
  if (shadowImage) shadowImage->gdiToken(token);
  sharedState->AddRef(identity);
  containerWindow = container().containerWindow();
}

bool alphaPicture::GDIplusInitialized() const { return sharedState && sharedState->gdiToken() != 0; }

// Hover needs the control to be enabled and to be recorded in the shared state as the captured
// control.
bool alphaPicture::isMouseOver() const {
  return Enabled() && sharedState && sharedState->CapturedControl() == identity;
}

// ---- Loading ----

void alphaPicture::resolveIconSize(std::int32_t& width, std::int32_t& height, std::int32_t& depth) const {
  // Sizes below 1 mean unset: on a 48 x 32 control, (0, 0, 0) becomes 48, 32 and depth 32.
  if (height < 1) height = clientHeight();
  if (width < 1) width = clientWidth();
  if (depth < 1) depth = 32;
}

// A failed load returns before ApplyImageEffects, so mirror, mask and inversion are replayed only
// onto a picture that loaded.
bool alphaPicture::LoadImage_FromArray(const std::vector<std::uint8_t>& inStream, std::int32_t desiredIconWidth,
                                       std::int32_t desiredIconHeight, std::int32_t desiredIconBitDepth) {
  resolveIconSize(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
  if (!mainImage->LoadPicture_Stream(inStream, desiredIconWidth, desiredIconHeight, 0, 0, KeepOriginalFormat(),
                                     desiredIconBitDepth)) {
    return false;
  }
  ApplyImageEffects();
  return true;
}

bool alphaPicture::LoadImage_FromFile(const core::Path& FileName, std::int32_t desiredIconWidth,
                                      std::int32_t desiredIconHeight, std::int32_t desiredIconBitDepth) {
  resolveIconSize(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
  if (!mainImage->LoadPicture_File(FileName.text(), desiredIconWidth, desiredIconHeight, KeepOriginalFormat(),
                                   desiredIconBitDepth)) {
    return false;
  }
  ApplyImageEffects();
  return true;
}

// Decodes into a separate image and leaves mainImage and the effects untouched, returning nullptr
// on failure. The size fallbacks follow the control's client area, as they do for a load.
std::unique_ptr<c32bppDIB> alphaPicture::DecodeImage_FromFile(const core::Path& FileName) const {
  std::int32_t width = 0, height = 0, depth = 0;
  resolveIconSize(width, height, depth);
  std::unique_ptr<c32bppDIB> picture = newImageLike();
  if (!picture->LoadPicture_File(FileName.text(), width, height, KeepOriginalFormat(), depth)) return nullptr;
  return picture;
}

bool alphaPicture::LoadImage_FromImage(c32bppDIB& picture) {
  // Checked before and after the copy: by the second check the old picture is already gone, even
  // if the copy yields none.
  if (!picture.Handle()) return false;
  // As every load, the old picture and its kept bytes go first.
  mainImage->DestroyDIB();
  picture.CopyImageTo(*mainImage, 0, 0, KeepOriginalFormat());
  if (!mainImage->Handle()) return false;
  ApplyImageEffects();
  return true;
}

bool alphaPicture::LoadImage_FromResource(const ResourceId& ResID, const ResourceId& ResSection, HMODULE resourceSource,
                                          std::int32_t desiredIconWidth, std::int32_t desiredIconHeight,
                                          std::int32_t desiredIconBitDepth) {
  resolveIconSize(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
  if (!mainImage->LoadPicture_Resource(ResID, ResSection, resourceSource, desiredIconWidth, desiredIconHeight, 0, 0,
                                       desiredIconBitDepth)) {
    return false;
  }
  ApplyImageEffects();
  return true;
}

bool alphaPicture::LoadImage_FromOrignalBytes(std::int32_t desiredIconWidth, std::int32_t desiredIconHeight,
                                              std::int32_t desiredIconBitDepth) {
  resolveIconSize(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
  if (!mainImage->LoadPicture_FromOrignalFormat(desiredIconWidth, desiredIconHeight, desiredIconBitDepth)) {
    return false;
  }
  ApplyImageEffects();
  return true;
}

// Shared tail of the std-picture, clipboard and handle loads; a failed load returns false with no
// effects applied.
bool alphaPicture::loadedFromPlatform(bool loaded) {
  if (!loaded) return false;
  // These sources have no file bytes of their own; the kept format is the image's encoding.
  if (KeepOriginalFormat()) {
    std::vector<std::uint8_t> bytes;
    // If saving fails, no original bytes are set.
    if (mainImage->SaveToStream(bytes)) mainImage->SetOriginalBytes(bytes);
  }
  ApplyImageEffects();
  return true;
}

bool alphaPicture::LoadImage_FromStdPicture(IPicture* stdPic) {
  return loadedFromPlatform(mainImage->LoadPicture_StdPicture(stdPic));
}

bool alphaPicture::LoadImage_FromClipboard() { return loadedFromPlatform(mainImage->LoadPicture_ClipBoard()); }

bool alphaPicture::LoadImage_FromHandle(HANDLE Handle) {
  return loadedFromPlatform(mainImage->LoadPicture_ByHandle(Handle));
}

void alphaPicture::ApplyImageEffects() {
  // mirrorMode records the chosen state, and a new picture arrives unmirrored. Since ApplyMirror
  // flips by the XOR of the two modes, this call flips the fresh pixels into mirrorMode and leaves
  // mirrorMode unchanged.
  ApplyMirror(mrNone);
  if (maskApplied) {
    if (mainImage->Alpha()) {
      // A picture with its own transparency gets no colour mask.
      maskApplied = false;
      maskSource = mkNone;
      mark("MaskUsed");
    } else {
      std::int32_t alpha = 0;
      // Width - 1 and Height - 1 address the far corners. mkMaskColor and any other value keep the
      // current maskColorInUse.
      const std::int32_t w = mainImage->Width() - 1;
      const std::int32_t h = mainImage->Height() - 1;
      switch (maskSource) {
        case mkTopLeft:
          maskColorInUse = mainImage->GetPixel(0, 0, alpha, false);
          break;
        case mkTopRight:
          maskColorInUse = mainImage->GetPixel(w, 0, alpha, false);
          break;
        case mkBottomLeft:
          maskColorInUse = mainImage->GetPixel(0, h, alpha, false);
          break;
        case mkBottomRight:
          maskColorInUse = mainImage->GetPixel(w, h, alpha, false);
          break;
        default:
          break;
      }
      // Masking runs before the inversion below, so corner colours are sampled from the plain
      // picture.
      mainImage->MakeTransparent(TranslateSystemColor(maskColorInUse), false);
    }
  }
  if (controlFlags & flInversed) mainImage->MakeImageInverse();
  LayoutAndRefresh();
}

// Example: going from mirrorMode 1 to 3 gives d = 2, so only MirrorImage's second flag is set.
void alphaPicture::ApplyMirror(std::int32_t newMirror) {
  // The pixels always hold the mirrored picture; flipping by the difference reaches the new state.
  const std::int32_t d = mirrorMode ^ newMirror;
  if (d != 0) mainImage->MirrorImage((d & 1) != 0, (d & 2) != 0);
}

void alphaPicture::RemoveMask() {
  // When flInversed is set the pixels are inverted, so the colour that became transparent is the
  // inverse of maskColorInUse.
  COLORREF c = TranslateSystemColor(maskColorInUse);
  if (controlFlags & flInversed) c ^= 0xFFFFFF;
  const std::uint32_t opaque = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  DIBbitsArray pixels;
  if (!mainImage->GetDIBbits(pixels, false, true, true, true, true, 0, 0, 0, 0, true)) return;
  // Every fully transparent pixel is made opaque in that colour, written in B, G, R byte order;
  // partly transparent pixels are left as they are.
  for (std::size_t i = 0; i + 3 < pixels.bytes.size(); i += 4) {
    if (pixels.bytes[i + 3] != 0) continue;
    pixels.bytes[i] = static_cast<std::uint8_t>(opaque);
    pixels.bytes[i + 1] = static_cast<std::uint8_t>(opaque >> 8);
    pixels.bytes[i + 2] = static_cast<std::uint8_t>(opaque >> 16);
    pixels.bytes[i + 3] = 0xFF;
  }
  mainImage->SetDIBbits(pixels.bytes, true, true, true, true);
}

void alphaPicture::afterPixelChange() {
  // When UpdateBuffer reports false, the hit region is rebuilt here instead.
  if (!UpdateBuffer(false, true)) UpdateHitRegion();
  if (ShadowEnabled()) UpdateShadow();
  repaint();
}

// ---- Members ----

void alphaPicture::ClearImage() {
  // The buffer is dropped only when buffering is on. Mask, mirror and the other settings stay for
  // the next load.
  if (controlFlags & flBuffered) bufferImage.reset();
  mainImage->DestroyDIB();
  shadowImage.reset();
  repaint();
}

void alphaPicture::Refresh() { repaint(); }

bool alphaPicture::GetImageBytes(std::vector<std::uint8_t>& imgBytes, std::int32_t& scanWidth, bool asArray2D,
                                 bool asBGRformat, bool asBottomUp, bool asPreMultiplied, bool asFileFormat) {
  // There is nothing to return for no image, a blank or the checkerboard.
  const ImageKind kind = mainImage->ImageType();
  if (kind == ikNoImage || kind == ikBlank || kind == ikCheckerBoard) return false;
  // The file form prefers the kept original bytes, then PNG when GDI+ or zlib can write it, then
  // the image's own SaveToStream. scanWidth is set only on the raw-pixel path.
  if (asFileFormat) {
    if (mainImage->GetOrginalFormat(imgBytes)) return true;
    if (mainImage->isGDIplusEnabled() || mainImage->isZlibEnabled()) return mainImage->SaveToStream_PNG(imgBytes);
    return mainImage->SaveToStream(imgBytes);
  }
  scanWidth = mainImage->scanWidth();
  DIBbitsArray pixels;
  const bool ok =
      mainImage->GetDIBbits(pixels, asArray2D, asBGRformat, true, true, asBottomUp, 0, 0, 0, 0, asPreMultiplied);
  imgBytes = std::move(pixels.bytes);
  return ok;
}

bool alphaPicture::SetImageBytes(std::span<const std::uint8_t> imgBytes, bool isBGRformat, bool isBottomUp) {
  if (mainImage->ImageType() == ikNoImage) return false;
  if (!mainImage->SetDIBbits(imgBytes, isBGRformat, true, true, isBottomUp)) return false;
  afterPixelChange();
  return true;
}

void alphaPicture::GetImageScales(std::int32_t& Width, std::int32_t& Height, std::int32_t ScaleMethod,
                                  std::int32_t desiredWidth, std::int32_t desiredHeight, bool asRotatedImage) {
  if (!hasPicture()) return;
  ImageScalesInput in;
  // A negative ScaleMethod uses the control's own method. Methods past smFixedSize are clamped to
  // it, and sizes below 1 fall back to the client area.
  in.method = ScaleMethod < 0 ? scaleMethod : ScaleMethod;
  if (in.method > smFixedSize) in.method = smFixedSize;
  in.imageWidth = mainImage->Width();
  in.imageHeight = mainImage->Height();
  in.desiredWidth = desiredWidth < 1 ? clientWidth() : desiredWidth;
  in.desiredHeight = desiredHeight < 1 ? clientHeight() : desiredHeight;
  in.asRotatedImage = asRotatedImage;
  in.fixedWidth = dest.width;
  in.fixedHeight = dest.height;
  const ImageSize size = ImageScales(in);
  Width = size.width;
  Height = size.height;
}

std::int32_t alphaPicture::ImageType() const {
  const ImageKind kind = mainImage->ImageType();
  if (kind == ikNoImage || kind == ikBlank || kind == ikCheckerBoard) return 0;
  // Only a kept original reports its own kind. Otherwise the result is PNG when GDI+ or zlib is
  // available, and else a bitmap kind chosen by whether the picture has alpha.
  if (KeepOriginalFormat()) return kind;
  if (mainImage->isGDIplusEnabled() || mainImage->isZlibEnabled()) return ikPng;
  return mainImage->Alpha() ? ikPremultipliedBitmap : ikBitmap;
}

void alphaPicture::setAutoRedraw(bool Enable) {
  if (Enable == AutoRedraw()) return;
  // AutoRedraw and buffering are toggled together, so the two bits move as one.
  controlFlags ^= flAutoRedraw;
  controlFlags ^= flBuffered;
  if (!(controlFlags & flBuffered)) bufferImage.reset();
  mark("AutoRedraw");
}

void alphaPicture::setHitTest(std::int32_t Style) {
  // Out-of-range and unchanged styles are ignored without marking.
  if (Style < htControlRect || Style > htExactShape || Style == hitTestMode) return;
  hitTestMode = Style;
  UpdateHitRegion();
  mark("HitTest");
}

void alphaPicture::applyMaskColor(COLORREF colour) { mainImage->MakeTransparent(colour, false); }

void alphaPicture::setMaskColor(std::uint32_t Color) {
  // Only an active mask taken from the mask colour is redone: the old colour's transparency is
  // removed before the new colour is applied, and maskColorInUse keeps the colour untranslated and
  // uninverted. Otherwise the colour is just stored for later.
  if (maskApplied && maskSource == mkMaskColor) {
    RemoveMask();
    COLORREF c = TranslateSystemColor(Color);
    if (InversedImage()) c ^= 0xFFFFFF;
    applyMaskColor(c);
    maskColorInUse = Color;
    afterPixelChange();
  }
  maskColor = Color;
  mark("MaskColor");
}

void alphaPicture::setMaskUsed(std::int32_t Style) {
  // A picture with its own alpha accepts no new mask, but a mask already applied can still be
  // changed or removed.
  if (mainImage->Alpha() && !maskApplied) return;
  if (Style < mkNone || Style > mkBottomRight || Style == maskSource) return;
  if (mainImage->ImageType() == ikCheckerBoard) return;
  // The previous mask is undone first, so transparency from two colours never stacks.
  if (maskApplied) RemoveMask();
  if (Style == mkNone) {
    maskApplied = false;
  } else {
    std::uint32_t colour = maskColor;
    if (Style != mkMaskColor) {
      std::int32_t alpha = 0;
      const std::int32_t w = mainImage->Width() - 1;
      const std::int32_t h = mainImage->Height() - 1;
      const std::int32_t x = (Style == mkTopRight || Style == mkBottomRight) ? w : 0;
      const std::int32_t y = (Style == mkBottomLeft || Style == mkBottomRight) ? h : 0;
      colour = static_cast<std::uint32_t>(mainImage->GetPixel(x, y, alpha, false));
    }
    maskApplied = true;
    // On an inverted picture the pixels already hold inverted colours. A chosen mask colour is
    // inverted to match, while a sampled pixel is applied as read and stored inverted back; for
    // example, a sampled 0x0000FF is kept as 0xFFFF00.
    if (!InversedImage()) {
      maskColorInUse = colour;
      applyMaskColor(TranslateSystemColor(colour));
    } else if (Style == mkMaskColor) {
      maskColorInUse = colour;
      applyMaskColor(TranslateSystemColor(colour) ^ 0xFFFFFF);
    } else {
      // The sampled pixel is inverted; the colour kept is the one of the plain picture.
      maskColorInUse = colour ^ 0xFFFFFF;
      applyMaskColor(colour);
    }
  }
  maskSource = Style;
  afterPixelChange();
  mark("MaskUsed");
}

void alphaPicture::setInversedImage(bool Inverse) {
  if (Inverse == InversedImage()) return;
  controlFlags ^= flInversed;
  // Inversion is done on the pixels themselves, so each toggle inverts them again.
  mainImage->MakeImageInverse();
  mark("InversedImage");
  UpdateBuffer(false, false);
  repaint();
}

void alphaPicture::setAutoSize(bool Value) {
  if (Value == AutoSize()) return;
  controlFlags ^= flAutoSize;
  LayoutAndRefresh();
  mark("AutoSize");
}

void alphaPicture::setScaleMethod(std::int32_t Method) {
  if (Method == scaleMethod) return;
  scaleMethod = Method;
  LayoutAndRefresh();
  mark("Stretch");
}

void alphaPicture::setStretchQuality(bool highQuality) {
  if (highQuality == StretchQuality()) return;
  controlFlags ^= flStretchQuality;
  mainImage->HighQualityInterpolation(highQuality);
  repaint();
  mark("StretchQuality");
}

void alphaPicture::setOpacity(std::int32_t Opaqueness) {
  // There is no equality check, so each call marks and repaints.
  opacity = FoldOpacity(Opaqueness);
  mark("Opacity");
  repaint();
}

void alphaPicture::setMirror(std::int32_t MirrorType) {
  if (MirrorType < mrNone || MirrorType > mrBoth) return;
  // ApplyMirror reads the old mirrorMode, so the field is updated only after it.
  ApplyMirror(MirrorType);
  mirrorMode = MirrorType;
  afterPixelChange();
  mark("Mirror");
}

void alphaPicture::setKeepOriginalFormat(bool Keep) {
  if (Keep == KeepOriginalFormat()) return;
  controlFlags ^= flKeepOriginalFormat;
  mark("KeepOriginalFormat");
}

void alphaPicture::setGrayScale(std::int32_t Style) {
  // Styles 0 to 8 are stored one lower, so grayFormula runs from -1 for Style 0 up to 7.
  if (Style < 0 || Style > 8 || Style - 1 == grayFormula) return;
  grayFormula = Style - 1;
  repaint();
  mark("GrayScale");
}

void alphaPicture::setRotateEnabled(bool canRotate) {
  if (canRotate == RotateEnabled()) return;
  controlFlags ^= flRotate;
  LayoutAndRefresh();
  mark("RotateEnabled");
}

void alphaPicture::setRotation(std::int32_t newAngle) {
  const std::int32_t angle = FoldAngle(newAngle);
  if (angle == rotationAngle) return;
  rotationAngle = angle;
  // The angle is kept while rotation is off, but nothing is redrawn or marked then.
  if (!RotateEnabled()) return;
  afterPixelChange();
  mark("Rotation");
}

void alphaPicture::setShadowEnabled(bool Enable) {
  if (Enable == ShadowEnabled()) return;
  controlFlags ^= flShadow;
  UpdateShadow();
  mark("ShadowEnabled");
  repaint();
}

void alphaPicture::setShadowColor(std::uint32_t Color) {
  if (Color == shadowColor) return;
  shadowColor = Color;
  UpdateShadow();
  mark("ShadowColor");
  repaint();
}

void alphaPicture::setShadowOffsetX(std::int32_t Offset) {
  if (Offset == shadowOffsetX) return;
  shadowOffsetX = Offset;
  // Offsets and opacity change only where the shadow lands or how it blends, so a repaint is
  // enough, and none is done while the shadow is off. Colour and depth rebuild the shadow through
  // UpdateShadow instead.
  if (ShadowEnabled()) repaint();
  mark("ShadowOffsetX");
}

void alphaPicture::setShadowOffsetY(std::int32_t Offset) {
  if (Offset == shadowOffsetY) return;
  shadowOffsetY = Offset;
  if (ShadowEnabled()) repaint();
  mark("ShadowOffsetY");
}

void alphaPicture::setShadowDepth(std::int32_t Depth) {
  // Depth is limited to 0 to 10.
  if (Depth < 0 || Depth > 10 || Depth == shadowDepth) return;
  shadowDepth = Depth;
  UpdateShadow();
  mark("ShadowDepth");
  repaint();
}

void alphaPicture::setShadowOpacity(std::int32_t Opaqueness) {
  if (Opaqueness < 0 || Opaqueness > 100 || Opaqueness == shadowOpacity) return;
  shadowOpacity = Opaqueness;
  if (ShadowEnabled()) repaint();
  mark("ShadowOpacity");
}

// Sets both offsets unconditionally and, unlike the setters, marks nothing.
void alphaPicture::OffsetShadow(std::int32_t x, std::int32_t y) {
  shadowOffsetX = x;
  shadowOffsetY = y;
  if (ShadowEnabled()) repaint();
}

void alphaPicture::OffsetImage(bool SetOffsets, std::int32_t& x, std::int32_t& y, std::int32_t& ShadowX,
                               std::int32_t& ShadowY) {
  // With SetOffsets false, the current offsets are only read back.
  if (!SetOffsets) {
    x = imageOffsetX;
    y = imageOffsetY;
    ShadowX = shadowOffsetX;
    ShadowY = shadowOffsetY;
    return;
  }
  imageOffsetX = x;
  imageOffsetY = y;
  // A zero shadow offset means leave it unchanged, so this call cannot set a shadow offset to 0.
  if (ShadowX != 0) shadowOffsetX = ShadowX;
  if (ShadowY != 0) shadowOffsetY = ShadowY;
  // The hit area is moved so its top-left lands on (x, y): a box at (3, 4) with x = 10 and y = 0
  // moves by (7, -4).
  if (hitRegion) {
    RECT box{};
    GetRgnBox(hitRegion.get(), &box);
    OffsetRgn(hitRegion.get(), x - box.left, y - box.top);
  } else {
    OffsetRect(&hitRect, x - hitRect.left, y - hitRect.top);
  }
  repaint();
}

void alphaPicture::setIntensityOffset(float Adjustment) {
  // Values outside -100 to 100, or equal to the current one, are ignored.
  if (Adjustment < -100 || Adjustment > 100 || Adjustment == intensity) return;
  intensity = Adjustment;
  mark("Intensity");
  repaint();
}

// ---- The image-source page's members ----

bool alphaPicture::GetOriginalBytes(std::vector<std::uint8_t>& bytes) const {
  // The checkerboard has no bytes of its own to return.
  if (mainImage->ImageType() == ikCheckerBoard) return false;
  return mainImage->GetOrginalFormat(bytes);
}

void alphaPicture::SetImageFromBytes(const std::vector<std::uint8_t>& bytes, std::int32_t iconWidth,
                                     std::int32_t iconHeight, std::int32_t iconBitDepth) {
  // Always keeps the original bytes, whatever KeepOriginalFormat says.
  mainImage->LoadPicture_Stream(bytes, iconWidth, iconHeight, 0, 0, true, iconBitDepth);
  // The control takes the picture's own size for the moment.
  const std::int32_t savedMethod = scaleMethod;
  // Actual size together with AutoSize makes the layout in ApplyImageEffects fit the control to
  // the picture. Both settings are restored afterwards, and AutoSize is cleared only if it was off
  // before.
  const bool hadAutoSize = AutoSize();
  scaleMethod = smActualSize;
  controlFlags |= flAutoSize;
  ApplyImageEffects();
  scaleMethod = savedMethod;
  if (!hadAutoSize) controlFlags &= ~flAutoSize;
  mark("ScaleMethod");
}

}  // namespace imaging
