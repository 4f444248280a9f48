// Grayscale formulas of the renderer: their weights and the grey value of one pixel,
// shared by the library's own composition and the GDI+ colour matrix.
#pragma once

#include <cstdint>

namespace imaging {

enum GrayScaleFormula : std::int32_t {
  gsfNone = -1,
  gsfBT601 = 0,
  gsfBT709 = 1,
  gsfAverage = 2,
  gsfRed = 3,
  gsfGreen = 4,
  gsfBlue = 5,
  gsfRedGreen = 6,
  gsfGreenBlue = 7,
};

struct GrayScaleWeights {
  float red;
  float green;
  float blue;
};

// Unknown formulas fall back to BT.601.
GrayScaleWeights GetGrayScaleWeights(std::int32_t formula);

// Weighted sum of the colour bytes, rounded to nearest (halves to even).
int grayValue(const GrayScaleWeights& weights, int red, int green, int blue);

}  // namespace imaging
