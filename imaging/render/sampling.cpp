// Bilinear sampling of premultiplied pixels: no alpha weighting is needed.
#include "imaging/render/sampling.h"

#include <algorithm>
#include <cmath>

namespace imaging {

// The four weights sum to 1, so fx 0.5 between 160 and 200 gives 180. The min caps any sum that
// rounds above 255.
void sampleBilinear(ConstPixelView source, int ix, int iy, double fx, double fy, std::uint8_t* out) {
  double sum[4] = {0, 0, 0, 0};
  auto add = [&](int x, int y, double weight) {
    if (weight == 0) return;
    const std::uint8_t* s = source.pixel(x, y);
    for (int i = 0; i < 4; ++i) sum[i] += weight * s[i];
  };
  add(ix, iy, (1 - fx) * (1 - fy));
  add(ix + 1, iy, fx * (1 - fy));
  add(ix, iy + 1, (1 - fx) * fy);
  add(ix + 1, iy + 1, fx * fy);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(std::min(std::floor(sum[i]), 255.0));
}

}  // namespace imaging
