// Walks the chunks of PNG bytes and decodes the image data into an image's
// pixels; used by the PNG reader when GDI+ could not make the image.
#pragma once

#include <cstdint>
#include <span>

#include "png_zlib.h"

namespace imaging {

// Where the decoded picture goes: the image object, or a buffer in tests.
class PngImageSink {
 public:
  virtual ~PngImageSink() = default;
  // A zero-filled width x height image of 32-bit pixels, rows bottom-up; its
  // bits, or nullptr when it cannot be made.
  virtual std::uint8_t* InitializeDIB(std::int32_t width, std::int32_t height) = 0;
  virtual void DestroyDIB() = 0;
};

struct [[nodiscard]] PngDecodeResult {
  bool decoded = false;
  bool hasAlpha = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The 8-byte PNG signature opens `bytes`.
bool HasPngSignature(std::span<const std::uint8_t> bytes);

// Decodes the PNG in `bytes` (signature included, not checked). With zlib,
// stored non-zero CRCs of the chunks it reads are checked and zlib inflates
// first; without it (nullptr) nothing is checked and the own inflate runs.
// On failure the sink holds no image.
PngDecodeResult DecodePngImage(std::span<const std::uint8_t> bytes, PngZlib* zlib, PngImageSink& sink);

}  // namespace imaging
