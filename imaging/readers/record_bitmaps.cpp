/*
 * Checks the bitmap a metafile record carries before a player draws it. The header is read under
 * record rules, and the bytes its rows need are then compared with the bytes the record holds for
 * them. Those bytes are given either as a separate count or as whatever follows the header and
 * colour table in one packed span.
 */
#include "imaging/readers/record_bitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "imaging/readers/bitmap_header.h"

namespace imaging {

namespace {

// Metafile players hand record bitmaps to GDI, which takes only the forms Windows defines.
BitmapHeaderRules recordRules(ColourUsage usage) {
  return {.definedFormsOnly = true,
          .colourTable = ColourTableSize::NamedWithinDepth,
          .paletteIndices = usage == ColourUsage::PaletteIndices};
}

// Uncompressed rows are padded to 4 bytes: 5 pixels at 24 bits take (120 + 31) / 32 * 4 = 16 bytes
// a row. Only the smaller of `lines` and the height's magnitude is counted. Run-length data needs
// exactly the sizeImage the header gives.
std::uint64_t bitsNeeded(const BitmapHeader& header, std::uint64_t lines) {
  if (header.runLengths()) return header.sizeImage;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header.width) * header.bitCount + 31) / 32 * 4;
  return rowBytes * std::min<std::uint64_t>(lines, static_cast<std::uint64_t>(std::llabs(header.height)));
}

}  // namespace

bool RecordBitmapSound(std::span<const std::uint8_t> info, std::uint64_t bitsBytes, ColourUsage usage,
                       std::uint64_t lines) {
  const std::optional<BitmapHeader> header = ReadBitmapHeader(info, recordRules(usage));
  return header && header->infoBytes <= info.size() && bitsNeeded(*header, lines) <= bitsBytes;
}

bool PackedBitmapSound(std::span<const std::uint8_t> dib, ColourUsage usage, std::uint64_t lines) {
  const std::optional<BitmapHeader> header = ReadBitmapHeader(dib, recordRules(usage));
  if (!header) return false;
  const std::uint64_t info = header->infoBytes;
  // The header's size is checked first, so the subtraction cannot wrap.
  return info <= dib.size() && bitsNeeded(*header, lines) <= dib.size() - info;
}

}  // namespace imaging
