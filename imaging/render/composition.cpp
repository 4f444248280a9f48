// Composition loops: one tight loop per destination kind, colour or grey, full or partial alpha,
// chosen once per call; integer arithmetic with one division by 255 per byte.
#include "imaging/render/composition.h"

#include <algorithm>

#include "imaging/render/grayscale.h"

namespace imaging {

namespace {

// A result above 255 only comes from a source whose colour exceeds its alpha; such a byte
// keeps its old value rather than wrapping.
inline void store(std::uint8_t& target, int value) {
  if (value <= 255) target = static_cast<std::uint8_t>(value);
}

// Each source pixel is 4 bytes, premultiplied, with alpha last and colour in blue, green, red
// order, as the grey call's argument order shows. The destination steps 3 or 4 bytes per pixel,
// and only a 4-byte destination gets its alpha byte written.
template <int kDestBytes, bool kGray, bool kFullAlpha>
void composeRow(const std::uint8_t* s, std::uint8_t* d, int count, int a, const GrayScaleWeights& weights) {
  for (int c = 0; c < count; ++c, s += 4, d += kDestBytes) {
    const int sa = s[3];
    // A source alpha of 0 leaves every destination byte of that pixel as it was, in both alpha
    // modes.
    if (sa == 0) continue;
    int colour[3] = {s[0], s[1], s[2]};
    if constexpr (kGray) {
      const int g = grayValue(weights, s[2], s[1], s[0]);
      colour[0] = colour[1] = colour[2] = g;
    }
    if constexpr (kFullAlpha) {
      // An opaque source simply replaces the destination colour.
      if (sa == 255) {
        for (int i = 0; i < 3; ++i) store(d[i], colour[i]);
        if constexpr (kDestBytes == 4) d[3] = 255;
        continue;
      }
      // Premultiplied "over". With sa 128, destination 200 and colour 100, keep is 127, and 127 *
      // 200 / 255 truncates to 99, giving 199.
      const int keep = 255 - sa;
      for (int i = 0; i < 3; ++i) store(d[i], keep * d[i] / 255 + colour[i]);
      if constexpr (kDestBytes == 4) store(d[3], keep * d[3] / 255 + sa);
    } else {
      // The whole-image alpha scales the source's own alpha. With sa 255 and a 128, f is 127;
      // destination 200 and colour 100 give (25400 + 12800) / 255 = 149.
      const int f = 255 - sa * a / 255;
      for (int i = 0; i < 3; ++i) store(d[i], (f * d[i] + colour[i] * a) / 255);
      if constexpr (kDestBytes == 4) store(d[3], (f * d[3] + sa * a) / 255);
    }
  }
}

using RowFunction = void (*)(const std::uint8_t*, std::uint8_t*, int, int, const GrayScaleWeights&);

// The grey and alpha choice is resolved once here, so the per-pixel loop carries no such branches.
template <int kDestBytes>
RowFunction chooseRow(bool gray, bool fullAlpha) {
  if (gray) return fullAlpha ? composeRow<kDestBytes, true, true> : composeRow<kDestBytes, true, false>;
  return fullAlpha ? composeRow<kDestBytes, false, true> : composeRow<kDestBytes, false, false>;
}

// The part of the placement that the source can supply.
void limitToSource(ConstPixelView source, const BlendPlacement& p, int& width, int& height) {
  // A source offset past the source's edge gives zero or a negative size, and the loops then draw
  // nothing.
  width = std::min(p.destWidth, source.width - p.SrcX);
  height = std::min(p.destHeight, source.height - p.SrcY);
}

}  // namespace

// Moving a negative origin to 0 moves the source start by the same amount. destX -5, SrcX 2 and
// destWidth 20 become destX 0, SrcX 7 and destWidth 15.
bool clipBlendPlacement(BlendPlacement& p, std::optional<ImageSize> destinationImage) {
  if (p.destX < 0) {
    p.SrcX -= p.destX;
    p.destWidth += p.destX;
    p.destX = 0;
  }
  if (p.destY < 0) {
    p.SrcY -= p.destY;
    p.destHeight += p.destY;
    p.destY = 0;
  }
  if (destinationImage) {
    p.destWidth = std::min(p.destWidth, destinationImage->width);
    p.destHeight = std::min(p.destHeight, destinationImage->height);
  }
  return p.destWidth >= 1 && p.destHeight >= 1;
}

// Bits are rounded up to a multiple of 32. Width 5 gives 120 bits, rounded to 128, so 16 bytes: 15
// of pixels and 1 of padding.
int rgb24Stride(int width) { return ((24 * width + 31) & ~31) / 8; }

void composeOnto(ConstPixelView source, const BlendPlacement& p, int alpha, std::int32_t grayScale,
                 Rgb24View destination) {
  // The destination offsets are not used here, since this destination is the drawn rectangle
  // itself.
  if (source.empty() || p.SrcX < 0 || p.SrcY < 0) return;
  int width = 0, height = 0;
  limitToSource(source, p, width, height);
  width = std::min(width, destination.width);
  height = std::min(height, destination.height);
  const GrayScaleWeights weights = GetGrayScaleWeights(grayScale);
  const RowFunction row = chooseRow<3>(grayScale != gsfNone, alpha >= 255);
  for (int k = 0; k < height; ++k) {
    // Both images are stored bottom-up, so picture row SrcY + k is storage row height - 1 - SrcY -
    // k. Source height 10, SrcY 2 and k 0 read storage row 7.
    const std::uint8_t* s = source.pixel(p.SrcX, source.height - 1 - p.SrcY - k);
    std::uint8_t* d = destination.bits + static_cast<std::size_t>(destination.height - 1 - k) * destination.stride;
    row(s, d, width, alpha, weights);
  }
}

void composeOnto(ConstPixelView source, const BlendPlacement& p, int alpha, std::int32_t grayScale,
                 PixelView destination) {
  // The width and height are cut to what lies inside the destination from (destX, destY), so no
  // row or column is written past its right or top edge.
  if (source.empty() || destination.empty() || p.SrcX < 0 || p.SrcY < 0 || p.destX < 0 || p.destY < 0) return;
  int width = 0, height = 0;
  limitToSource(source, p, width, height);
  // Pixels that would fall outside the destination image are not written.
  width = std::min(width, destination.width - p.destX);
  height = std::min(height, destination.height - p.destY);
  const GrayScaleWeights weights = GetGrayScaleWeights(grayScale);
  const RowFunction row = chooseRow<4>(grayScale != gsfNone, alpha >= 255);
  for (int k = 0; k < height; ++k) {
    const std::uint8_t* s = source.pixel(p.SrcX, source.height - 1 - p.SrcY - k);
    std::uint8_t* d = destination.pixel(p.destX, destination.height - 1 - p.destY - k);
    row(s, d, width, alpha, weights);
  }
}

}  // namespace imaging
