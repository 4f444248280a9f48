/*
 * Converts values in twips or pixels to and from screen pixels. Twips scale by the DPI over 1440,
 * so 1440 twips at 96 DPI give 96 pixels.
 */
#include "forms/scale.h"

#include <cmath>

namespace forms {

int toPixels(double value, ScaleMode mode, int dpi) {
  if (mode == ScaleMode::Pixels) return static_cast<int>(std::lround(value));
  return static_cast<int>(std::lround(value * dpi / kTwipsPerInch));
}

double fromPixels(int pixels, ScaleMode mode, int dpi) {
  // A non-positive DPI returns the pixels unchanged, which avoids dividing by zero.
  if (mode == ScaleMode::Pixels || dpi <= 0) return pixels;
  return static_cast<double>(pixels) * kTwipsPerInch / dpi;
}

}  // namespace forms
