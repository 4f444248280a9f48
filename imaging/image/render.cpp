// Render: normalises the call, picks AlphaBlend, GDI+, the own rotation or the own pixel
// pipeline, and restores every device-context state it changed.
#include "imaging/image/render.h"

#include <memory>
#include <new>
#include <optional>

#include "core/services/handles.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/render/composition.h"
#include "imaging/render/lightness.h"
#include "imaging/render/mirror_scale.h"
#include "imaging/render/render_plan.h"
#include "imaging/render/rotation.h"

namespace imaging {

namespace {

ConstPixelView pixelsOf(const c32bppDIB& image) { return {image.BitsPointer(), image.Width(), image.Height()}; }

PixelView writablePixelsOf(c32bppDIB& image) { return {image.BitsPointer(), image.Width(), image.Height()}; }

// The image's section selected into a DC for one call. A section can be selected into one DC
// only: when the image's own memory DC already holds it, that DC is used and left as it was.
class SourceDc {
 public:
  explicit SourceDc(c32bppDIB& image) : own_(CreateCompatibleDC(nullptr)) {
    if (!own_) return;
    selection_.emplace(own_.get(), image.Handle());
    if (*selection_) {
      dc_ = own_.get();
      return;
    }
    selection_.reset();
    own_.reset();
    dc_ = image.LoadDIBinDC(true);
  }
  HDC get() const { return dc_; }

 private:
  core::UniqueMemoryDc own_;
  std::optional<core::SelectedObject> selection_;  // deselected before own_ goes
  HDC dc_ = nullptr;
};

// Where AlphaBlend, GDI+ and the rotation draw: the given DC, or the destination image's own
// memory DC, which is deselected afterwards whoever had selected it.
class DestinationDc {
 public:
  DestinationDc(HDC destinationDC, c32bppDIB* destHostDIB)
      : host_(destHostDIB), dc_(destHostDIB ? destHostDIB->LoadDIBinDC(true) : destinationDC) {}
  ~DestinationDc() {
    if (host_) host_->LoadDIBinDC(false);
  }
  DestinationDc(const DestinationDc&) = delete;
  DestinationDc& operator=(const DestinationDc&) = delete;
  HDC get() const { return dc_; }

 private:
  c32bppDIB* host_;
  HDC dc_;
};

bool alphaBlendPath(c32bppDIB& image, HDC destination, const RenderArgs& a, bool SetHalfTone) {
  SourceDc source(image);
  if (!source.get()) return false;
  int oldMode = 0;
  if (SetHalfTone && !(image.CapabilityFlags() & cfWin9x)) oldMode = SetStretchBltMode(destination, HALFTONE);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(opacityToAlpha(a.Opacity)),
                            static_cast<BYTE>(image.Alpha() ? AC_SRC_ALPHA : 0)};
  // gdi32's own entry, which msimg32's forwards to: msimg32 is no known system library, and a
  // copy planted beside a program would load before any of its code runs.
  const bool ok = GdiAlphaBlend(destination, a.destX, a.destY, a.destWidth, a.destHeight, source.get(), a.SrcX, a.SrcY,
                                a.srcWidth, a.srcHeight, blend) != FALSE;
  if (oldMode) SetStretchBltMode(destination, oldMode);
  return ok;
}

bool gdiPlusPath(const c32bppDIB& image, HDC destination, const RenderArgs& a, float angle) {
  return cGDIPlus().RenderWithGdiPlus(image, destination, angle, a.Opacity, a.destX, a.destY, a.destWidth, a.destHeight,
                                      a.SrcX, a.SrcY, a.srcWidth, a.srcHeight, image.HighQualityInterpolation(),
                                      static_cast<GrayScaleFormula>(a.grayScale), image.gdiToken(), a.LightAdjustment);
}

// Composes over a DC through a 24-bit copy of its area, or straight into a destination image.
bool BlendPixels(HDC destinationDC, ConstPixelView source, BlendPlacement p, int alpha, c32bppDIB* destHostDIB,
                 std::int32_t grayScale) {
  if (destHostDIB) {
    if (!clipBlendPlacement(p, ImageSize{destHostDIB->Width(), destHostDIB->Height()})) return false;
    GdiFlush();
    composeOnto(source, p, alpha, grayScale, writablePixelsOf(*destHostDIB));
    return true;
  }
  if (!clipBlendPlacement(p, std::nullopt)) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = p.destWidth;
  info.bmiHeader.biHeight = p.destHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  core::UniqueBitmap section;
  {
    core::UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
    if (!memory) return false;
    section.reset(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return false;
    const core::SelectedObject selected(memory.get(), section.get());
    BitBlt(memory.get(), 0, 0, p.destWidth, p.destHeight, destinationDC, p.destX, p.destY, SRCCOPY);
  }
  GdiFlush();
  composeOnto(source, p, alpha, grayScale,
              Rgb24View{static_cast<std::uint8_t*>(bits), p.destWidth, p.destHeight, rgb24Stride(p.destWidth)});
  SetDIBitsToDevice(destinationDC, p.destX, p.destY, p.destWidth, p.destHeight, 0, 0, 0, p.destHeight, bits, &info,
                    DIB_RGB_COLORS);
  return true;
}

bool ownPath(c32bppDIB& image, HDC destinationDC, const RenderArgs& a, c32bppDIB* destHostDIB) {
  GdiFlush();
  const ConstPixelView pixels = pixelsOf(image);
  OwnPipelineResult stage = runOwnPipeline(pixels, a, image.HighQualityInterpolation());
  if (!stage.ok) return false;
  const ConstPixelView source = blendSource(pixels, stage);
  return BlendPixels(destinationDC, source, stage.placement, opacityToAlpha(a.Opacity), destHostDIB, a.grayScale);
}

// GDI+ turns the image when it can; otherwise the rectangle is turned into a square canvas
// that is then drawn unturned through the canvas's own Render.
bool RenderRotated(c32bppDIB& image, HDC destination, RenderArgs a, c32bppDIB* destHostDIB) {
  if (image.isGDIplusEnabled() && gdiPlusPath(image, destination, a, a.Angle)) return true;
  if (a.destWidth < 0) a.destX += a.destWidth;
  if (a.destHeight < 0) a.destY += a.destHeight;

  GdiFlush();
  ConstPixelView source = pixelsOf(image);
  PixelBuffer buffer;
  float light = a.LightAdjustment;
  MirrorArgs m{a.SrcX, a.SrcY, a.srcWidth, a.srcHeight, a.destWidth, a.destHeight};
  if (MirrorPixels(source, m, buffer, light)) {
    source = buffer.view();
  } else if (light != 0) {
    AdjustLightness(source, light, buffer);
    source = buffer.view();
  }

  const int side = rotationCanvasSize(m.destWidth, m.destHeight);
  c32bppDIB canvas;
  canvas.isGDIplusEnabled(image.isGDIplusEnabled());
  canvas.HighQualityInterpolation(image.HighQualityInterpolation());
  canvas.gdiToken(image.gdiToken());
  if (!canvas.InitializeDIB(side, side)) return false;
  rotateIntoCanvas(source, {a.Angle, m.SrcX, m.SrcY, m.srcWidth, m.srcHeight, m.destWidth, m.destHeight},
                   image.HighQualityInterpolation(), writablePixelsOf(canvas));
  buffer.release();
  return Render(canvas, destination, a.destX + m.destWidth / 2 - side / 2, a.destY + m.destHeight / 2 - side / 2, 0, 0,
                0, 0, 0, 0, a.Opacity, destHostDIB == nullptr, destHostDIB, a.grayScale, 0, 0, false);
}

}  // namespace

bool Render(c32bppDIB& image, HDC destinationDC, std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
            std::int32_t destHeight, std::int32_t SrcX, std::int32_t SrcY, std::int32_t srcWidth,
            std::int32_t srcHeight, std::int32_t Opacity, bool SetHalfTone, c32bppDIB* destHostDIB,
            std::int32_t grayScale, float LightAdjustment, float Angle, bool CenterOnDestXY) {
  const RenderArgs args{destX,     destY,   destWidth, destHeight,      SrcX,  SrcY,          srcWidth,
                        srcHeight, Opacity, grayScale, LightAdjustment, Angle, CenterOnDestXY};
  RenderTraits traits;
  traits.width = image.Width();
  traits.height = image.Height();
  traits.hasImage = image.Handle() != nullptr;
  traits.hasDestination = destinationDC != nullptr || destHostDIB != nullptr;
  traits.gdiPlusEnabled = image.isGDIplusEnabled();
  traits.hasGdiToken = image.gdiToken() != 0;
  traits.alphaBlendFriendly = image.isAlphaBlendFriendly();
  traits.highQualityInterpolation = image.HighQualityInterpolation();
  const RenderPlan plan = planRender(args, traits);

  try {
    switch (plan.path) {
      case RenderPath::Finished:
        return plan.result;
      case RenderPath::Own:
        return ownPath(image, destinationDC, plan.args, destHostDIB);
      default:
        break;
    }
    DestinationDc destination(destinationDC, destHostDIB);
    if (!destination.get()) return false;
    switch (plan.path) {
      case RenderPath::Rotation:
        return RenderRotated(image, destination.get(), plan.args, destHostDIB);
      case RenderPath::GdiPlus:
        return gdiPlusPath(image, destination.get(), plan.args, 0);
      default:
        return alphaBlendPath(image, destination.get(), plan.args, SetHalfTone);
    }
  } catch (const std::bad_alloc&) {
    // A picture too large for the working buffers is simply not drawn.
    return false;
  }
}

}  // namespace imaging
