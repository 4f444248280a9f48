// Render's decisions without a device context: argument normalisation, the choice of drawing
// path, and the source/placement handed from one stage of the own pipeline to the next.
#pragma once

#include <cstdint>

#include "imaging/render/composition.h"
#include "imaging/render/pixel_view.h"

namespace imaging {

struct RenderArgs {
  int destX = 0;
  int destY = 0;
  int destWidth = 0;
  int destHeight = 0;
  int SrcX = 0;
  int SrcY = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  int Opacity = 100;
  std::int32_t grayScale = -1;
  float LightAdjustment = 0;
  float Angle = 0;
  bool CenterOnDestXY = false;
};

// What Render knows about the image and the destination when it decides.
struct RenderTraits {
  int width = 0;
  int height = 0;
  bool hasImage = false;
  bool hasDestination = false;  // a DC or a destination image
  bool gdiPlusEnabled = false;
  bool hasGdiToken = false;
  bool alphaBlendFriendly = false;
  bool highQualityInterpolation = false;
};

enum class RenderPath {
  Finished,  // nothing to draw; `result` holds the answer
  Rotation,
  GdiPlus,
  AlphaBlend,
  Own,
};

struct RenderPlan {
  RenderPath path = RenderPath::Finished;
  bool result = false;
  RenderArgs args;  // normalised
};

RenderPlan planRender(RenderArgs args, const RenderTraits& traits);

// The composition alpha for an opacity of 1..100 (100 gives 255, 50 gives 127).
int opacityToAlpha(int Opacity);

// The own pipeline's pure part: mirror, then scale, leaving the pixel source for the blend.
struct [[nodiscard]] OwnPipelineResult {
  bool ok = false;
  PixelBuffer buffer;      // the mirrored or scaled pixels, when a stage made them
  bool useBuffer = false;  // else compose the image's own pixels
  BlendPlacement placement;
  float LightAdjustment = 0;  // still pending for the blend
};

OwnPipelineResult runOwnPipeline(ConstPixelView image, const RenderArgs& normalised, bool highQuality);

// The blend's source after a pending lightness: an adjusted copy of the image, addressed like it.
ConstPixelView blendSource(ConstPixelView image, OwnPipelineResult& stage);

}  // namespace imaging
