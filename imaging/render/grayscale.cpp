// Grayscale weights and the grey value of a pixel.
#include "imaging/render/grayscale.h"

#include <cmath>

namespace imaging {

GrayScaleWeights GetGrayScaleWeights(std::int32_t formula) {
  switch (formula) {
    case gsfNone:
      return {1.0f, 1.0f, 1.0f};
    case gsfBT709:
      return {0.213f, 0.715f, 0.072f};
    case gsfAverage:
      return {0.333f, 0.334f, 0.333f};
    case gsfRed:
      return {0.8f, 0.1f, 0.1f};
    case gsfGreen:
      return {0.1f, 0.8f, 0.1f};
    case gsfBlue:
      return {0.1f, 0.1f, 0.8f};
    case gsfRedGreen:
      return {0.45f, 0.45f, 0.1f};
    case gsfGreenBlue:
      return {0.1f, 0.45f, 0.45f};
    default:
      return {0.299f, 0.587f, 0.114f};
  }
}

int grayValue(const GrayScaleWeights& weights, int red, int green, int blue) {
  // The single-precision weights are multiplied and summed in extended precision: a double
  // sum can land on the other side of a .5 and round to a different byte.
  const long double sum = static_cast<long double>(red) * weights.red +
                          static_cast<long double>(green) * weights.green +
                          static_cast<long double>(blue) * weights.blue;
  return static_cast<int>(std::llrint(sum));
}

}  // namespace imaging
