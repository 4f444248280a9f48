// Small pictures for the renderer's tests, addressed in picture coordinates (row 0 at the
// top) while stored bottom-up like the image object's pixels.
#pragma once

#include <cstdint>
#include <ostream>

#include "imaging/render/pixel_view.h"

namespace imaging::test {

struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;
  bool operator==(const Bgra&) const = default;
};

inline void PrintTo(const Bgra& p, std::ostream* os) {
  *os << "{b " << int(p.b) << ", g " << int(p.g) << ", r " << int(p.r) << ", a " << int(p.a) << "}";
}

class Picture {
 public:
  Picture(int width, int height) { buffer_.reset(width, height); }
  PixelView view() { return buffer_.view(); }
  ConstPixelView view() const { return buffer_.view(); }
  int width() const { return view().width; }
  int height() const { return view().height; }

  Bgra at(int x, int y) const { return read(view(), x, y); }
  void set(int x, int y, Bgra p) { write(view(), x, y, p); }
  void fill(Bgra p) {
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) set(x, y, p);
  }
  // Every pixel distinct and opaque: blue = column, green = row.
  static Picture numbered(int width, int height) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.set(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
    return p;
  }

  static Bgra read(ConstPixelView v, int x, int y) {
    const std::uint8_t* p = v.pixel(x, v.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }
  static void write(PixelView v, int x, int y, Bgra c) {
    std::uint8_t* p = v.pixel(x, v.height - 1 - y);
    p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
  }

 private:
  PixelBuffer buffer_;
};

}  // namespace imaging::test
