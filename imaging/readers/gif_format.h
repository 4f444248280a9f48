// Finds the first frame of a GIF, rebuilds it as a single-frame GIF for the platform
// decoder, and decodes its LZW image data itself where the platform cannot.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

enum class [[nodiscard]] GifParseStatus{
    NotTaken,  // not a GIF, no first frame, or no colour table: another reader may try
    Corrupt,   // a GIF that ends or points outside its data: taken, but no image
    Frame,
};

struct GifFrame {
  GifParseStatus status = GifParseStatus::NotTaken;
  std::vector<std::uint8_t> frameStream;  // header, last graphic control, the frame, trailer
  std::int32_t transparentIndex = -1;
  std::size_t colorTable = 0;  // the file's own table the frame uses
  std::size_t colorCount = 0;
  std::size_t frameStart = 0;  // the frame's 0x2C in the file
  std::size_t frameEnd = 0;    // the 0 that ends its data
  std::int32_t width = 0;
  std::int32_t height = 0;
};

GifFrame ParseGif(std::span<const std::uint8_t> source);

// False when the GIF's screen or any of its frames declares more pixels than the
// library decodes; true for anything else, GIF or not.
bool GifWithinPixelLimit(std::span<const std::uint8_t> source);

// Decodes the frame into `pixels`, frame.width x frame.height 32-bit pixels with rows
// bottom-up and zero-filled: table colours at alpha 255, the transparent index left 0.
// Data that ends early or holds a bad code leaves the remaining pixels at index 0.
// False when the data cannot be decoded at all.
bool DecodeGifFrame(std::span<const std::uint8_t> source, const GifFrame& frame, std::uint8_t* pixels);

}  // namespace imaging
