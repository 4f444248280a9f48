// Composition of premultiplied pixels over a destination with a whole-image alpha,
// optionally as grayscale: the pixel loops behind BlendPixels, on plain buffers.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/render/pixel_view.h"

namespace imaging {

// Where a blend reads and writes. SrcX/SrcY count from the source's top-left.
struct BlendPlacement {
  int SrcX = 0;
  int SrcY = 0;
  int destX = 0;
  int destY = 0;
  int destWidth = 0;
  int destHeight = 0;
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Drops what lies left of or above the destination origin and cuts the size to a
// destination image; false when nothing is left to draw.
bool clipBlendPlacement(BlendPlacement& placement, std::optional<ImageSize> destinationImage);

// A 24-bit bottom-up destination, rows padded to 4 bytes, exactly the drawn rectangle.
struct Rgb24View {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Bytes of one padded 24-bit row.
int rgb24Stride(int width);

// Composes the clipped rectangle onto a read-back copy of a device context's area.
void composeOnto(ConstPixelView source, const BlendPlacement& placement, int alpha, std::int32_t grayScale,
                 Rgb24View destination);

// Composes the clipped rectangle into another image's pixels at (destX, destY).
void composeOnto(ConstPixelView source, const BlendPlacement& placement, int alpha, std::int32_t grayScale,
                 PixelView destination);

}  // namespace imaging
