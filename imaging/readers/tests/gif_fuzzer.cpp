// Feeds arbitrary bytes to the declared-size check, the GIF frame finder and the own
// LZW decoder.
#include <cstdint>
#include <vector>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/gif_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  imaging::CheckDeclaredSizes(bytes, 96);
  const imaging::GifFrame frame = imaging::ParseGif(bytes);
  // Pictures larger than the fuzzer's memory would not get an image object either.
  const std::size_t pixels = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
  if (frame.status != imaging::GifParseStatus::Frame || pixels > (1u << 22)) return 0;
  std::vector<std::uint8_t> image(pixels * 4);
  imaging::DecodeGifFrame(bytes, frame, image.data());
  return 0;
}
