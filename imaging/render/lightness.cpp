// Lightness offset on premultiplied pixels.
#include "imaging/render/lightness.h"

#include <algorithm>
#include <cmath>

namespace imaging {

namespace {

// `in` and `out` may be the same buffer. The offset is round(sa * factor) / 255, truncated toward
// zero; with +50 and sa 200 it is 25500 / 255 = 100. Brightening caps each channel at the pixel's
// alpha, so premultiplied colour never exceeds it, and darkening floors it at 0. A pixel with
// alpha 0 is not written.
void adjustPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t count, float LightAdjustment) {
  const float factor = LightAdjustment / 100.0f * 255.0f;
  const bool brighter = LightAdjustment > 0;
  for (std::size_t i = 0; i < count; ++i, in += 4, out += 4) {
    const int sa = in[3];
    if (sa == 0) continue;
    const long n = std::lrint(static_cast<double>(sa) * factor);
    const int delta = static_cast<int>(n / 255);
    for (int channel = 0; channel < 3; ++channel) {
      const int v = in[channel] + delta;
      out[channel] = static_cast<std::uint8_t>(brighter ? std::min(v, sa) : std::max(v, 0));
    }
    out[3] = in[3];
  }
}

}  // namespace

void AdjustLightness(PixelView pixels, float LightAdjustment) {
  if (pixels.empty()) return;
  adjustPixels(pixels.bits, pixels.bits, static_cast<std::size_t>(pixels.width) * pixels.height, LightAdjustment);
}

void AdjustLightness(ConstPixelView source, float LightAdjustment, PixelBuffer& buffer) {
  if (source.empty()) return;
  // The buffer takes the source's size before the adjusted pixels are written into it.
  buffer.reset(source.width, source.height);
  adjustPixels(source.bits, buffer.view().bits, static_cast<std::size_t>(source.width) * source.height,
               LightAdjustment);
}

}  // namespace imaging
