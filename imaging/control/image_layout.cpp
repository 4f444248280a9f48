/*
 * Pure arithmetic with no state: each function turns its arguments into a size, a position, a
 * folded value or a fade step.
 */
#include "imaging/control/image_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace imaging {

// nearbyint follows the rounding mode, which is half to even by default: 2.5 gives 2 and 3.5 gives
// 4.
std::int32_t roundHalfEven(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// Any method other than 1 to 4 fits the image. An image of 400 x 200 into 100 x 100 gives r =
// min(0.25, 0.5) and a size of 100 x 50. With smScaleDownOnly into 800 x 800, r is capped at 1.
ImageSize ImageScales(const ImageScalesInput& in) {
  if (in.method == smFixedSize) return {in.fixedWidth, in.fixedHeight};
  const double w = in.imageWidth;
  const double h = in.imageHeight;
  const double dw = in.desiredWidth;
  const double dh = in.desiredHeight;
  if (in.method == smActualSize) return {in.imageWidth, in.imageHeight};
  if (!in.asRotatedImage) {
    if (in.method == smStretch) return {in.desiredWidth, in.desiredHeight};
    double r = std::min(dw / w, dh / h);
    if (in.method == smScaleDownOnly) r = std::min(r, 1.0);
    return {roundHalfEven(r * w), roundHalfEven(r * h)};
  }
  // The picture has to fit at every angle, so it is fitted by its diagonal.
  const double d = Diagonal(in.imageWidth, in.imageHeight);
  // A 400 x 300 image has diagonal 500, so into 100 x 100 it becomes 80 x 60, whose diagonal is
  // exactly 100.
  const double rw = w / d;
  const double rh = h / d;
  if (in.method == smStretch) return {roundHalfEven(rw * dw), roundHalfEven(rh * dh)};
  const double s = std::min(dw, dh);
  ImageSize size{roundHalfEven(rw * s), roundHalfEven(rh * s)};
  if (in.method == smScaleDownOnly && (size.height > in.imageHeight || size.width > in.imageWidth)) {
    size = {in.imageWidth, in.imageHeight};
  }
  return size;
}

std::int32_t Diagonal(std::int32_t width, std::int32_t height) {
  return roundHalfEven(std::sqrt(double(width) * width + double(height) * height));
}

// Non-rotated and fixed-size pictures are centred and clamped at 0. Otherwise the diagonal square
// is centred and may start at a negative offset. For a 100 x 100 control with an 80 x 60 rotating
// picture, the diagonal is 100 and the offset is 0, 0.
Placement PlaceImage(std::int32_t controlWidth, std::int32_t controlHeight, std::int32_t destWidth,
                     std::int32_t destHeight, std::int32_t imageWidth, std::int32_t imageHeight, bool rotating,
                     bool fixedSize) {
  Placement p;
  if (rotating) {
    p.destDiagonal = Diagonal(destWidth, destHeight);
    if (fixedSize) {
      p.destX = std::max((controlWidth - destWidth) / 2, 0);
      p.destY = std::max((controlHeight - destHeight) / 2, 0);
    } else {
      p.destX = (controlWidth - p.destDiagonal) / 2;
      p.destY = (controlHeight - p.destDiagonal) / 2;
    }
    return p;
  }
  p.destX = std::max((controlWidth - destWidth) / 2, 0);
  p.destY = std::max((controlHeight - destHeight) / 2, 0);
  p.naturalSize = destWidth == imageWidth && destHeight == imageHeight;
  return p;
}

// 150 gives 50, -30 gives 30, and 200 gives 100.
std::int32_t FoldOpacity(std::int32_t value) {
  if (value == 0) return 0;
  const std::int32_t r = static_cast<std::int32_t>(std::llabs(static_cast<long long>(value)) % 100);
  return r == 0 ? 100 : r;
}

// -370 gives -10.
std::int32_t FoldAngle(std::int32_t value) { return value % 360; }

std::uint16_t ButtonsAfterDown(std::uint16_t mouseButtons, std::int32_t button) {
  return static_cast<std::uint16_t>(mouseButtons | (button & 0xF));
}

// With low bits 3 and button 1, the result is 1 * 16 | 3 = 19. An unpressed button 4 gives 3,
// whose click button is 0.
std::uint16_t ButtonsAfterUp(std::uint16_t mouseButtons, std::int32_t button) {
  const std::uint16_t low = mouseButtons & 0xF;
  // A release of a button that was not pressed here leaves no button to report.
  if ((button & low) == button) return static_cast<std::uint16_t>((button & 0xFFF) * 16 | low);
  return low;
}

// A step that reaches or passes the target snaps to it and ends the fade.
FadeTick NextFadeTick(std::int32_t opacity, std::int32_t step, std::int32_t target) {
  const std::int32_t next = opacity + step;
  if ((step >= 0 && next >= target) || (step < 0 && next <= target)) return {target, true};
  return {next, false};
}

// Opacity 80, final 150, step -10, interval 5 gives target 100, step +10 and interval 10, because
// the direction comes from the target.
FadePlan PlanFade(std::int32_t opacity, std::int32_t finalOpacity, std::int32_t stepPercent, std::int32_t interval) {
  FadePlan plan;
  plan.target = std::clamp(finalOpacity, 0, 100);
  if (stepPercent == 0 || plan.target == opacity) return plan;
  plan.starts = true;
  plan.step = std::abs(stepPercent);
  if (plan.target < opacity) plan.step = -plan.step;
  plan.interval = std::max(interval, 10);
  return plan;
}

}  // namespace imaging
