// Feeds arbitrary bytes to the declared-size check, the icon directory reader, the entry
// choice, the bitmap entry layout and the transparency steps that read the file's bits.
#include <cstdint>
#include <vector>

#include "imaging/readers/declared_size.h"
#include "imaging/readers/icon_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  imaging::CheckDeclaredSizes(bytes, 96);
  imaging::IconDirectory directory;
  if (directory.Read(bytes) != imaging::IconReadResult::Icon) return 0;
  for (std::int32_t wanted : {0, 16, 40, 256}) {
    const std::int32_t best = directory.FindBestEntry(wanted, wanted, 32);
    if (best < 0 || best > directory.IconCount()) __builtin_trap();
    if (best == 0 || directory.IsIconPNG(best)) continue;
    const auto layout = directory.BitmapLayout(best, bytes);
    if (!layout) continue;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(layout->width) * layout->height * 4, 0x80);
    if (layout->bitCount == 32)
      imaging::ApplyIconAlpha(pixels.data(), pixels.size() / 4, data + layout->colorBits);
    else
      imaging::ApplyIconMask(pixels.data(), layout->width, layout->height, data + layout->mask);
  }
  return 0;
}
