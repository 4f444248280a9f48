// A picture loaded by the platform's picture loader (bitmaps, icons, JPEG, GIF)
// that forms, picture boxes and images draw. Copies share the picture.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <span>
#include <string>

#include "core/services/com_ptr.h"
#include "core/services/path.h"

namespace forms {

class Picture {
 public:
  Picture() = default;
  // The picture of a file; an empty picture when it cannot be read.
  static Picture load(const core::Path& path);
  // The picture held in `bytes`; an empty picture when they cannot be read.
  static Picture fromBytes(std::span<const std::uint8_t> bytes);

  // The area (pixels, from the picture's top-left) as a picture of its own; the
  // part of the area outside the picture stays black.
  Picture part(const RECT& area) const;

  bool empty() const { return !picture_; }
  // Natural size in pixels at the screen's DPI.
  SIZE pixelSize() const;
  void render(HDC dc, const RECT& target) const;

 private:
  core::ComPtr<IPicture> picture_;
};

}  // namespace forms
