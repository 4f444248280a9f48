// Lightness offset on premultiplied pixels: +100 turns every pixel white at its own
// opacity, -100 black; the offset of a part-transparent pixel is scaled by its alpha.
#pragma once

#include "imaging/render/pixel_view.h"

namespace imaging {

// Adjusts the pixels in place.
void AdjustLightness(PixelView pixels, float LightAdjustment);

// Replaces `buffer` by an adjusted copy of `source`; an empty source leaves it as it was.
void AdjustLightness(ConstPixelView source, float LightAdjustment, PixelBuffer& buffer);

}  // namespace imaging
