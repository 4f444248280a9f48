// Plain 32-bit premultiplied pixel blocks (B, G, R, A; rows bottom-up, width x 4 bytes a row)
// shared by the drawing stages: non-owning views and the owning buffer a stage hands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

struct PixelView {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;

  // Row index counts bottom-up: 0 is the bottom row, as the pixels are stored.
  std::uint8_t* pixel(int column, int rowIndex) const {
    return bits + (static_cast<std::size_t>(rowIndex) * width + column) * 4;
  }
  bool empty() const { return bits == nullptr || width < 1 || height < 1; }
};

struct ConstPixelView {
  const std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;

  ConstPixelView() = default;
  ConstPixelView(const std::uint8_t* b, int w, int h) : bits(b), width(w), height(h) {}
  ConstPixelView(const PixelView& v) : bits(v.bits), width(v.width), height(v.height) {}

  const std::uint8_t* pixel(int column, int rowIndex) const {
    return bits + (static_cast<std::size_t>(rowIndex) * width + column) * 4;
  }
  bool empty() const { return bits == nullptr || width < 1 || height < 1; }
};

// A zero-filled (fully transparent) block owned by the stage that made it.
class PixelBuffer {
 public:
  void reset(int width, int height) {
    width_ = width;
    height_ = height;
    bytes_.assign(static_cast<std::size_t>(width) * height * 4, 0);
  }
  void release() {
    bytes_ = {};
    width_ = height_ = 0;
  }
  bool empty() const { return bytes_.empty(); }
  PixelView view() { return {bytes_.data(), width_, height_}; }
  ConstPixelView view() const { return {bytes_.data(), width_, height_}; }

 private:
  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace imaging
