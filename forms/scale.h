// Conversions between a container's scale (twips or pixels) and screen pixels.
// Free of Windows so the rounding rules are tested natively.
#pragma once

namespace forms {

enum class ScaleMode { Twips, Pixels };

constexpr int kTwipsPerInch = 1440;

// Container units to pixels, rounded to the nearest pixel (as MulDiv rounds).
int toPixels(double value, ScaleMode mode, int dpi);
// Pixels to container units.
double fromPixels(int pixels, ScaleMode mode, int dpi);

}  // namespace forms
