// What an image object's pixels came from, and the capability bits it keeps.
// Shared by the image object, the readers and the alpha classification.
#pragma once

#include <cstdint>

namespace imaging {

enum ImageKind : std::int32_t {
  ikNoImage = -1,
  ikBlank = 0,
  ikBitmap = 1,
  ikMetafile = 2,
  ikIcon = 3,
  ikEnhMetafile = 4,
  ikCursor = 5,
  ikStraightAlphaBitmap = 6,
  ikPremultipliedBitmap = 7,
  ikAlphaIcon = 8,
  ikGif = 9,
  ikPng = 10,
  ikPngIcon = 11,
  ikAlphaCursor = 12,
  ikCheckerBoard = 64,
};

enum CapabilityFlag : std::uint32_t {
  cfUseAlphaBlend = 1,
  cfUseGdiPlus = 2,
  cfAlphaBlendSystem = 8,
  cfWin9x = 16,
  cfNoGdiPlusSystem = 32,
};

}  // namespace imaging
