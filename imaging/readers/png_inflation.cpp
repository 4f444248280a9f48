#include "imaging/readers/png_inflation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "imaging/codecs/inflate.h"
#include "imaging/image/pixel_limit.h"
#include "imaging/readers/byte_fields.h"
#include "imaging/readers/png_signature.h"
#include "imaging/readers/side_data.h"

namespace imaging {

namespace {

using png::kChunkFrame;
using png::kImageData;
using png::kImageEnd;
constexpr std::uint32_t kCompressedText = 0x7A545874;     // zTXt
constexpr std::uint32_t kInternationalText = 0x69545874;  // iTXt
constexpr std::uint32_t kProfile = 0x69434350;            // iCCP
constexpr std::uint32_t kText = 0x74455874;               // tEXt
constexpr std::uint32_t kExif = 0x65584966;               // eXIf

// GDI+ spends about 30 ms on each megabyte of text it inflates or reads, reads Exif
// data a byte at a time, and keeps every chunk it does not know as metadata of its own.
constexpr std::uint64_t kMostMetadata = kMostSideDataBytes;
// Pixel data a little longer than needed, as a careless encoder may leave, costs nothing.
constexpr std::uint64_t kSparePixelData = 1 << 16;

std::uint64_t rowBytes(std::uint64_t width, std::uint64_t bitsPerPixel) { return (width * bitsPerPixel + 7) / 8; }

// The filtered rows the header's size and kind need: one filter byte in front of each
// row, and for an interlaced picture the rows of each of its seven passes. Nothing for a
// header no decoder reads.
std::optional<std::uint64_t> pixelDataNeed(std::span<const std::uint8_t> header) {
  const std::uint64_t width = Big32(header, 0);
  const std::uint64_t height = Big32(header, 4);
  const std::uint8_t depth = header[8];
  const std::uint8_t colourType = header[9];
  const std::uint8_t interlace = header[12];
  std::uint64_t channels = 0;
  switch (colourType) {
    case 0:
    case 3:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return std::nullopt;
  }
  if ((depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) || interlace > 1 ||
      !WithinPixelLimit(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)))
    return std::nullopt;
  const std::uint64_t bits = channels * depth;
  if (interlace == 0) return height * (1 + rowBytes(width, bits));
  struct Pass {
    std::uint64_t x, y, xStep, yStep;
  };
  constexpr std::array<Pass, 7> kPasses = {
      {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  std::uint64_t need = 0;
  for (const Pass& pass : kPasses) {
    const std::uint64_t passWidth = width > pass.x ? (width - pass.x + pass.xStep - 1) / pass.xStep : 0;
    const std::uint64_t passHeight = height > pass.y ? (height - pass.y + pass.yStep - 1) / pass.yStep : 0;
    if (passWidth != 0 && passHeight != 0) need += passHeight * (1 + rowBytes(passWidth, bits));
  }
  return need;
}

// The zlib stream of a compressed text or profile chunk, or nothing when it holds none.
// zTXt and iCCP: a name, its end, the method, the stream. iTXt: a keyword, its end, the
// compression flag and method, a language tag and a translated keyword each ended by a
// zero, the text, compressed only when the flag says so.
std::optional<std::span<const std::uint8_t>> metadataStream(std::uint32_t type, std::span<const std::uint8_t> data) {
  auto afterZero = [&](std::size_t from) -> std::optional<std::size_t> {
    const auto end = std::find(data.begin() + static_cast<std::ptrdiff_t>(std::min(from, data.size())), data.end(), 0);
    if (end == data.end()) return std::nullopt;
    return static_cast<std::size_t>(end - data.begin()) + 1;
  };
  const std::optional<std::size_t> name = afterZero(0);
  if (!name) return std::nullopt;
  if (type != kInternationalText)
    return *name + 1 <= data.size() ? std::optional(data.subspan(*name + 1)) : std::nullopt;
  if (*name + 2 > data.size() || data[*name] == 0) return std::nullopt;
  const std::optional<std::size_t> language = afterZero(*name + 2);
  const std::optional<std::size_t> translated = language ? afterZero(*language) : std::nullopt;
  if (!translated) return std::nullopt;
  return data.subspan(*translated);
}

// The bytes of metadata a chunk gives the platform, inflated when it is compressed, and
// counted no further than `most`: every chunk but the header, the end and pixel data.
std::uint64_t metadataBytes(std::uint32_t type, std::span<const std::uint8_t> chunk, std::uint64_t most) {
  switch (type) {
    case kText:
    case kExif:
      return chunk.size();
    case kInternationalText:
      // The compression flag follows the keyword's end.
      if (const auto keywordEnd = std::find(chunk.begin(), chunk.end(), 0);
          keywordEnd == chunk.end() || keywordEnd + 1 == chunk.end() || keywordEnd[1] == 0)
        return chunk.size();
      [[fallthrough]];
    case kCompressedText:
    case kProfile: {
      const auto stream = metadataStream(type, chunk);
      return stream ? InflatedSize(*stream, most) : 0;
    }
    case png::kHeader:
    case kImageEnd:
    case kImageData:
    case png::kFrameData:
      return 0;
    default:
      return chunk.size();
  }
}

}  // namespace

bool PngInflationWithinBound(std::span<const std::uint8_t> data) {
  if (data.size() < 33 || !png::HasSignature(data) || Big32(data, 12) != png::kHeader || Big32(data, 8) < 13)
    return true;
  const std::optional<std::uint64_t> need = pixelDataNeed(data.subspan(16, 13));
  std::vector<std::span<const std::uint8_t>> pixelChunks;
  std::uint64_t metadata = 0;
  for (std::uint64_t at = png::kSignature.size(); at + 8 <= data.size();) {
    const std::uint64_t length = Big32(data, at);
    const std::uint32_t type = Big32(data, at + 4);
    // A chunk cut short by the end of the file is read as far as it goes, as decoders do.
    const std::span<const std::uint8_t> chunk = data.subspan(
        static_cast<std::size_t>(at + 8), static_cast<std::size_t>(std::min(length, data.size() - at - 8)));
    if (type == kImageData) {
      pixelChunks.push_back(chunk);
    } else if (const std::uint64_t bytes = metadataBytes(type, chunk, kMostMetadata - metadata)) {
      metadata += bytes;
      if (metadata > kMostMetadata) return false;
    } else if (type == kImageEnd) {
      break;
    }
    at += kChunkFrame + length;
  }
  if (!need) return true;
  // The stream runs on from chunk to chunk; most pictures keep it in one, read in place.
  std::vector<std::uint8_t> joined;
  if (pixelChunks.size() > 1)
    for (const auto chunk : pixelChunks) joined.insert(joined.end(), chunk.begin(), chunk.end());
  const std::span<const std::uint8_t> pixelData =
      pixelChunks.size() == 1 ? pixelChunks.front() : std::span<const std::uint8_t>(joined);
  return InflatedSize(pixelData, *need + kSparePixelData) <= *need + kSparePixelData;
}

}  // namespace imaging
