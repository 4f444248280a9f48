/*
 * Classifies 32-bit B, G, R, A pixel data in a single scan that can stop early. The scan decides
 * whether the alpha bytes are unused, already consistent with premultiplied colour, or straight.
 * ClassifyAlpha maps that result to an image kind and, when asked, rewrites the pixels in place:
 * alpha forced to 255, or colours multiplied by alpha.
 */
#include "imaging/image/alpha_classification.h"

namespace imaging {

namespace {

// Consistent means every pixel so far fits premultiplied data. ColourUnderZeroAlpha means a fully
// transparent pixel with colour has been seen, which premultiplied data cannot hold. Straight is
// proven and ends the scan.
enum class ScanState { Consistent, ColourUnderZeroAlpha, Straight };

bool anyColour(const std::uint8_t* p) { return p[0] != 0 || p[1] != 0 || p[2] != 0; }

bool colourAbove(const std::uint8_t* p, std::uint8_t alpha) { return p[0] > alpha || p[1] > alpha || p[2] > alpha; }

enum class Usage { Unused, Premultiplied, Straight };

// A partial alpha with any channel above it is straight, since a premultiplied channel never
// exceeds its alpha: alpha 128 with red 200 proves it. Any partial or opaque pixel that follows
// colour under zero alpha also proves it. Each break leaves only the inner loop; the outer
// condition then stops at the next row.
Usage scan(const std::uint8_t* pixels, std::size_t bytesPerRow, std::size_t rows) {
  const std::size_t perRow = bytesPerRow / 4;
  const std::size_t total = rows * perRow;
  std::size_t transparent = 0;
  std::size_t opaque = 0;
  ScanState state = ScanState::Consistent;
  for (std::size_t row = 0; row < rows && state != ScanState::Straight; ++row) {
    const std::uint8_t* line = pixels + row * bytesPerRow;
    for (std::size_t x = 0; x < perRow; ++x) {
      const std::uint8_t* p = line + x * 4;
      const std::uint8_t alpha = p[3];
      if (alpha == 0) {
        ++transparent;
        if (state == ScanState::Consistent && anyColour(p)) state = ScanState::ColourUnderZeroAlpha;
      } else if (alpha == 255) {
        if (state == ScanState::ColourUnderZeroAlpha) {
          state = ScanState::Straight;
          break;
        }
        ++opaque;
      } else if (state == ScanState::ColourUnderZeroAlpha || colourAbove(p, alpha)) {
        state = ScanState::Straight;
        break;
      }
    }
  }
  // A scan that stopped early has proved straight alpha, whatever the counters say.
  if (state == ScanState::Straight) return Usage::Straight;
  // All-transparent or all-opaque data counts as unused, even when the transparent pixels carry
  // colour. Empty input (total 0) lands here as well.
  if (transparent == total || opaque == total) return Usage::Unused;
  // Colour under zero alpha with no later partial or opaque pixel still counts as straight.
  return state == ScanState::Consistent ? Usage::Premultiplied : Usage::Straight;
}

void makeOpaque(std::uint8_t* pixels, std::size_t bytesPerRow, std::size_t rows) {
  for (std::size_t row = 0; row < rows; ++row) {
    std::uint8_t* line = pixels + row * bytesPerRow;
    // Only whole 4-byte pixels are touched; any trailing row padding is left as it is.
    for (std::size_t x = 0; x + 4 <= bytesPerRow; x += 4) line[x + 3] = 255;
  }
}

void premultiply(std::uint8_t* pixels, std::size_t bytesPerRow, std::size_t rows) {
  for (std::size_t row = 0; row < rows; ++row) {
    std::uint8_t* line = pixels + row * bytesPerRow;
    for (std::size_t x = 0; x + 4 <= bytesPerRow; x += 4) {
      std::uint8_t* p = line + x;
      const unsigned alpha = p[3];
      if (alpha == 0) {
        p[0] = p[1] = p[2] = 0;
      } else if (alpha < 255) {
        // The results truncate, e.g. 200 x 128 / 255 = 100. Pixels with alpha 255 keep their
        // colour, and alpha 0 clears it.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * alpha / 255);
      }
    }
  }
}

}  // namespace

AlphaClass ClassifyAlpha(std::uint8_t* pixels, std::size_t bytesPerRow, std::size_t rows, bool applyFix,
                         ImageKind kind) {
  // An ikNoImage kind skips the scan, so the data is treated as unused and, with applyFix, made
  // opaque.
  const Usage usage = kind == ikNoImage ? Usage::Unused : scan(pixels, bytesPerRow, rows);
  switch (usage) {
    case Usage::Unused:
      if (applyFix) makeOpaque(pixels, bytesPerRow, rows);
      return {ikBitmap, false};
    case Usage::Premultiplied:
      return {ikPremultipliedBitmap, true};
    case Usage::Straight:
      if (applyFix) premultiply(pixels, bytesPerRow, rows);
      return {ikStraightAlphaBitmap, true};
  }
  // Reached only if usage holds a value outside the three cases.
  return {ikBitmap, false};
}

}  // namespace imaging
