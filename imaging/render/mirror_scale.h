// Mirroring and resampling of a source rectangle for the library's own drawing: the output is
// a pixel buffer for the composition, or the pixels of another image.
#pragma once

#include "imaging/render/pixel_view.h"

namespace imaging {

// Source rectangle (from the image's top-left) and destination size; a negative size mirrors.
struct MirrorArgs {
  int SrcX = 0;
  int SrcY = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  int destWidth = 0;
  int destHeight = 0;
};

// False, changing nothing, when neither destination size is negative. Otherwise fills `buffer`
// with the srcWidth x srcHeight rectangle taken from the flipped image, sets SrcX = SrcY = 0,
// makes the sizes positive and applies (then clears) a pending lightness.
bool MirrorPixels(ConstPixelView image, MirrorArgs& args, PixelBuffer& buffer, float& LightAdjustment);

// The same, writing into another image's pixels, which hold at least srcWidth x srcHeight.
bool MirrorPixels(ConstPixelView image, MirrorArgs& args, PixelView destination, float& LightAdjustment);

struct ScaleArgs {
  int SrcX = 0;
  int SrcY = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  int destX = 0;
  int destY = 0;
  int destWidth = 0;   // in: the full scaled width; out: the computed (visible) width
  int destHeight = 0;  // in: the full scaled height; out: the computed (visible) height
};

// Resamples the source rectangle to |destWidth| x |destHeight|, computing only the part that is
// not left of or above the destination origin. `source` is the image's pixels, or a buffer that
// holds exactly the rectangle (then SrcX = SrcY = 0). Nearest neighbour or bilinear.
// False, changing nothing, when no output pixel is visible.
bool ScalePixels(ConstPixelView source, ScaleArgs& args, bool highQuality, PixelBuffer& output, float& LightAdjustment);

// The same into another image's pixels: the output size is that image's size.
bool ScalePixels(ConstPixelView source, ScaleArgs& args, bool highQuality, PixelView destination,
                 float& LightAdjustment);

}  // namespace imaging
