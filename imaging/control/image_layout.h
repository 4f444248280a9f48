// The image control's arithmetic: drawn sizes for each scale method, placement in
// the control, folding of opacity and angle, button bookkeeping and fade steps.
#pragma once

#include <cstdint>

namespace imaging {

enum ScaleMethodKind : std::int32_t {
  smScaleToFit = 0,
  smStretch = 1,
  smScaleDownOnly = 2,
  smActualSize = 3,
  smFixedSize = 4,
};

// Nearest integer, halves to even.
std::int32_t roundHalfEven(double value);

struct ImageScalesInput {
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  std::int32_t method = 0;  // already resolved: 0..4
  std::int32_t desiredWidth = 0;
  std::int32_t desiredHeight = 0;
  bool asRotatedImage = false;
  std::int32_t fixedWidth = 0;  // the stored size for smFixedSize
  std::int32_t fixedHeight = 0;
};

struct ImageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size at which the image is drawn into desiredWidth x desiredHeight.
ImageSize ImageScales(const ImageScalesInput& in);

// Rounded diagonal of width x height.
std::int32_t Diagonal(std::int32_t width, std::int32_t height);

struct Placement {
  std::int32_t destX = 0;
  std::int32_t destY = 0;
  std::int32_t destDiagonal = 0;
  bool naturalSize = false;
};

// Where a destWidth x destHeight picture sits in a controlWidth x controlHeight control.
Placement PlaceImage(std::int32_t controlWidth, std::int32_t controlHeight, std::int32_t destWidth,
                     std::int32_t destHeight, std::int32_t imageWidth, std::int32_t imageHeight, bool rotating,
                     bool fixedSize);

// 0 stays 0; otherwise |value| mod 100, with 0 becoming 100.
std::int32_t FoldOpacity(std::int32_t value);
// The remainder of value / 360 with the sign of value.
std::int32_t FoldAngle(std::int32_t value);

// mouseButtons: low 4 bits pressed over the control, bits 4 and up the last released button.
std::uint16_t ButtonsAfterDown(std::uint16_t mouseButtons, std::int32_t button);
std::uint16_t ButtonsAfterUp(std::uint16_t mouseButtons, std::int32_t button);
inline std::int32_t ClickButton(std::uint16_t mouseButtons) { return mouseButtons / 16; }

// One fade tick: the opacity to set and whether the fade ends with it.
struct FadeTick {
  std::int32_t opacity = 0;
  bool ended = false;
};
FadeTick NextFadeTick(std::int32_t opacity, std::int32_t step, std::int32_t target);

struct FadePlan {
  bool starts = false;
  std::int32_t target = 0;
  std::int32_t step = 0;
  std::int32_t interval = 0;
};
// What FadeInOut sets up: the target clamped to 0..100, the signed step and an interval of
// at least 10 ms; no fade for a step of 0 or a target equal to the opacity.
FadePlan PlanFade(std::int32_t opacity, std::int32_t finalOpacity, std::int32_t stepPercent, std::int32_t interval);

}  // namespace imaging
