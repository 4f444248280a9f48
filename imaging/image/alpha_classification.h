// Decides whether 32-bit B, G, R, A pixel data uses its alpha bytes and whether its
// colours are premultiplied already, and can bring it into the image object's form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/image/image_kind.h"

namespace imaging {

struct AlphaClass {
  ImageKind kind = ikBitmap;  // ikBitmap, ikStraightAlphaBitmap or ikPremultipliedBitmap
  bool hasAlpha = false;
};

// rows x bytesPerRow bytes, four per pixel. A kind of ikNoImage skips the scan and takes
// the alpha bytes as unused. With applyFix the pixels become premultiplied (straight
// alpha) or fully opaque (alpha unused).
AlphaClass ClassifyAlpha(std::uint8_t* pixels, std::size_t bytesPerRow, std::size_t rows, bool applyFix,
                         ImageKind kind);

}  // namespace imaging
