// The bilinear tap shared by the scaler and the rotation: four premultiplied pixels weighted
// by their distance, each channel summed in double precision and floored.
#pragma once

#include <cstdint>

#include "imaging/render/pixel_view.h"

namespace imaging {

// Blends (ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1) with the fractions fx, fy;
// a fraction of 0 keeps the neighbour from being read at all, so callers pass 0 at an edge.
void sampleBilinear(ConstPixelView source, int ix, int iy, double fx, double fy, std::uint8_t* out);

}  // namespace imaging
