// Render's normalisation, path choice and the pure stages of its own pipeline.
#include "imaging/render/render_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/render/lightness.h"
#include "imaging/render/mirror_scale.h"

namespace imaging {

namespace {

RenderPlan finished(bool result, const RenderArgs& args) { return {RenderPath::Finished, result, args}; }

// Examples: 360, 720 and -360 are whole turns and count as unrotated, while 0.3 and 359.7 count as
// rotated.
bool isRotated(float Angle) {
  // A fractional angle counts as rotated even when the rotation rounds it to a whole turn.
  return !(std::floor(Angle) == Angle && std::fmod(Angle, 360.0f) == 0);
}

}  // namespace

// Integer division truncates, so 50 gives 12750 / 100 = 127 and 1 gives 2.
int opacityToAlpha(int Opacity) { return Opacity * 255 / 100; }

RenderPlan planRender(RenderArgs a, const RenderTraits& t) {
  // This runs before the image and destination checks, so a zero or negative opacity succeeds
  // whenever there is an image, even with no destination.
  if (a.Opacity < 1) return finished(t.hasImage, a);
  if (!t.hasImage || !t.hasDestination) return finished(false, a);
  // Zero destination sizes take the image size before any sign is moved, so srcWidth -20 with
  // destWidth 0 ends as destWidth -20.
  if (a.destWidth == 0) a.destWidth = t.width;
  if (a.destHeight == 0) a.destHeight = t.height;
  // A negative position is clamped without shrinking the width: SrcX -4 still draws all 20 columns
  // of a 20-wide image.
  a.SrcX = std::max(a.SrcX, 0);
  a.SrcY = std::max(a.SrcY, 0);
  if (a.srcWidth == 0) {
    a.srcWidth = t.width;
  } else if (a.srcWidth < 0) {
    a.srcWidth = -a.srcWidth;
    a.destWidth = -a.destWidth;
  }
  if (a.srcHeight == 0) {
    a.srcHeight = t.height;
  } else if (a.srcHeight < 0) {
    a.srcHeight = -a.srcHeight;
    a.destHeight = -a.destHeight;
  }
  // Compared as differences so that far-off positions cannot overflow.
  if (a.srcWidth > t.width - a.SrcX) a.srcWidth = t.width - a.SrcX;
  if (a.srcHeight > t.height - a.SrcY) a.srcHeight = t.height - a.SrcY;
  if (a.srcWidth < 1 || a.srcHeight < 1) return finished(false, a);

  const bool rotated = isRotated(a.Angle);
  // Folded only after the "< 1" test above, so 101 draws at 1 % and 200 fully opaque.
  a.Opacity %= 100;
  if (a.Opacity == 0) a.Opacity = 100;
  // Out-of-range lightness is dropped rather than clamped: 150 becomes 0, but -100 is kept.
  if (a.LightAdjustment < -100 || a.LightAdjustment > 100) a.LightAdjustment = 0;
  // A rotated draw subtracts the signed half, so destX 300 with destWidth -200 becomes 400.
  // Otherwise the absolute half gives 200. destHeight 15 halves to 7.
  if (a.CenterOnDestXY) {
    if (rotated) {
      a.destX -= a.destWidth / 2;
      a.destY -= a.destHeight / 2;
    } else {
      a.destX -= std::abs(a.destWidth / 2);
      a.destY -= std::abs(a.destHeight / 2);
    }
  }

  const bool mirrored = a.destWidth < 0 || a.destHeight < 0;
  const bool stretched = std::abs(a.destWidth) != a.srcWidth || std::abs(a.destHeight) != a.srcHeight;
  // Rotation wins over everything, then GDI+ with a token. AlphaBlend follows, only with no
  // mirror, grayscale or lightness pending and an unchanged size or low quality. GDI+ without a
  // token comes next, and the own pipeline takes the rest.
  RenderPath path = RenderPath::Own;
  if (rotated)
    path = RenderPath::Rotation;
  else if (t.gdiPlusEnabled && t.hasGdiToken)
    path = RenderPath::GdiPlus;
  else if (t.alphaBlendFriendly && !mirrored && a.grayScale == -1 && a.LightAdjustment == 0 &&
           (!stretched || !t.highQualityInterpolation))
    path = RenderPath::AlphaBlend;
  else if (t.gdiPlusEnabled)
    path = RenderPath::GdiPlus;
  return {path, false, a};
}

OwnPipelineResult runOwnPipeline(ConstPixelView image, const RenderArgs& n, bool highQuality) {
  OwnPipelineResult r;
  r.LightAdjustment = n.LightAdjustment;
  MirrorArgs m{n.SrcX, n.SrcY, n.srcWidth, n.srcHeight, n.destWidth, n.destHeight};
  PixelBuffer mirrored;
  // After a mirror, m addresses the buffer: SrcX = SrcY = 0 and both destination sizes are
  // positive.
  const bool didMirror = MirrorPixels(image, m, mirrored, r.LightAdjustment);

  if (m.destWidth != m.srcWidth || m.destHeight != m.srcHeight) {
    ScaleArgs s{m.SrcX, m.SrcY, m.srcWidth, m.srcHeight, n.destX, n.destY, m.destWidth, m.destHeight};
    const ConstPixelView source = didMirror ? mirrored.view() : image;
    if (!ScalePixels(source, s, highQuality, r.buffer, r.LightAdjustment)) return r;
    r.useBuffer = true;
    // The scaled buffer holds only the visible part, so it is read from its own origin and a
    // negative destX or destY becomes 0. Example: destX -2 with width 8 gives 6 columns at 0.
    r.placement = {0, 0, std::max(n.destX, 0), std::max(n.destY, 0), s.destWidth, s.destHeight};
  } else {
    if (didMirror) {
      r.buffer = std::move(mirrored);
      r.useBuffer = true;
    }
    r.placement = {m.SrcX, m.SrcY, n.destX, n.destY, m.destWidth, m.destHeight};
  }
  r.ok = true;
  return r;
}

ConstPixelView blendSource(ConstPixelView image, OwnPipelineResult& stage) {
  if (stage.useBuffer) return stage.buffer.view();
  if (stage.LightAdjustment == 0) return image;
  // The whole image is adjusted, so the placement's SrcX and SrcY still address the copy.
  AdjustLightness(image, stage.LightAdjustment, stage.buffer);
  stage.LightAdjustment = 0;
  return stage.buffer.view();
}

}  // namespace imaging
