// Effects on premultiplied 32-bit pixels: checkerboard, inverse colours, colour-key
// transparency and the blurred drop-shadow silhouette.
#pragma once

#include <cstdint>

#include "imaging/render/pixel_view.h"

namespace imaging {

// Opaque squares of `size` pixels from the top-left corner, alternating along each row and
// from row to row, the top-left square in `firstColor`. Colours are COLORREF (red low).
// A size below 1 is taken as 1.
void FillCheckerBoard(PixelView image, std::int32_t size, std::uint32_t firstColor, std::uint32_t secondColor);

// Each colour channel c of a visible pixel becomes alpha - c.
void InvertPixels(PixelView image);

// The opaque pixel of a COLORREF as stored (0xAARRGGBB).
std::uint32_t OpaquePixelOf(std::uint32_t color);

// Replaces every pixel equal to `from` by `to`; true when at least one changed.
bool ReplacePixels(PixelView image, std::uint32_t from, std::uint32_t to);

// Blur depths beyond this are taken as this.
constexpr std::int32_t kMaxShadowDepth = 10;

// `shadow` is (width + 2d) x (height + 2d) pixels, d = depth clamped to 0..kMaxShadowDepth; each of
// its pixels gets the average source alpha over a (2d + 1) x (2d + 1) box, in `color`, premultiplied.
void BlurShadow(ConstPixelView source, std::int32_t depth, std::uint32_t color, PixelView shadow);

std::int32_t ShadowDepth(std::int32_t blurDepth);

}  // namespace imaging
