#include "imaging/readers/png_chunks.h"

#include "imaging/readers/byte_fields.h"
#include "imaging/readers/png_signature.h"

namespace imaging {

namespace {

using png::kChunkFrame;
using png::kFrameData;
using png::kImageData;
using png::kImageEnd;
constexpr std::uint32_t kFrameControl = 0x6663544C;      // fcTL
constexpr std::uint32_t kAnimationControl = 0x6163544C;  // acTL

// Real pictures carry a handful of chunks besides their pixels, and animations rarely
// more than a few dozen frames; GDI+ spends about a millisecond on each such chunk and
// three on each frame, far more on a busy machine.
constexpr std::uint64_t kMostOtherChunks = 256;
constexpr std::uint64_t kMostFrames = 128;
// Encoders write pixel data in chunks of 8 KB or more; a flood of tiny ones costs GDI+
// time without adding a pixel.
constexpr std::uint64_t kFewDataChunks = 256;
constexpr std::uint64_t kDataBytesPerChunk = 1024;

}  // namespace

bool PngChunksWithinBound(std::span<const std::uint8_t> data) {
  if (!png::HasSignature(data)) return true;
  const std::uint64_t mostDataChunks = kFewDataChunks + data.size() / kDataBytesPerChunk;
  std::uint64_t dataChunks = 0;
  std::uint64_t frames = 0;
  std::uint64_t otherChunks = 0;
  for (std::uint64_t at = png::kSignature.size(); at + 8 <= data.size();) {
    const std::uint64_t length = Big32(data, at);
    const std::uint32_t type = Big32(data, at + 4);
    if (type == kImageData || type == kFrameData) {
      if (++dataChunks > mostDataChunks) return false;
    } else if (type == kFrameControl) {
      if (++frames > kMostFrames) return false;
    } else if (++otherChunks > kMostOtherChunks) {
      return false;
    }
    // The frame count an animation declares, which decoders may trust ahead of the frames.
    if (type == kAnimationControl && length >= 4 && at + 12 <= data.size() && Big32(data, at + 8) > kMostFrames)
      return false;
    if (type == kImageEnd) break;
    at += kChunkFrame + length;
  }
  return true;
}

}  // namespace imaging
