// Feeds arbitrary bytes to the declared-size check, the BMP header reader and the
// direct row copy.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/readers/bmp_format.h"
#include "imaging/readers/declared_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  imaging::CheckDeclaredSizes(bytes, 96);
  const imaging::BmpLayout layout = imaging::ReadBmpLayout(bytes);
  if (layout.route != imaging::BmpRoute::Direct) return 0;
  const std::size_t rows = static_cast<std::size_t>(std::llabs(std::int64_t{layout.height}));
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(layout.width) * rows * 4);
  imaging::CopyBmpRows(bytes, layout, pixels.data());
  return 0;
}
