// Packs a block of bytes with a static Huffman code built from the block's own
// byte frequencies, the code table travelling inside the stream, and unpacks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

// An image's pixel memory as a block: width x 4 x height bytes.
struct HuffmanImage {
  const std::uint8_t* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct HuffmanImageSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class cHuffman {
 public:
  // `output` is replaced by the stream: the coded form, or the stored form when
  // the coded bits would not be shorter than the block.
  bool EncodeData(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& output) const;
  // The stream also records the image's width and height.
  bool EncodeData(const HuffmanImage& image, std::vector<std::uint8_t>& output) const;

  // Decodes the stream that starts at `start` in `stream`. With `image` the
  // stream must be an image stream, whose size is reported there. False, with
  // `output` untouched, when the stream is rejected.
  bool DecodeData(std::span<const std::uint8_t> stream, std::size_t start, std::vector<std::uint8_t>& output,
                  HuffmanImageSize* image = nullptr) const;
};

}  // namespace imaging
