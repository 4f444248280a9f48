// Fuzzes Huffman stream decoding, as a byte block and as an image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/codecs/huffman.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stream(data, size);
  std::vector<std::uint8_t> output;
  imaging::HuffmanImageSize image;
  imaging::cHuffman().DecodeData(stream, 0, output);
  imaging::cHuffman().DecodeData(stream, 0, output, &image);
  return 0;
}
