// Reverses PNG row filters, walks the Adam7 passes and converts samples into the
// image object's pixels (bytes B, G, R, A, premultiplied, rows bottom-up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

struct PngHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint8_t bitDepth = 0;
  std::uint8_t colourType = 0;
  std::uint8_t interlaceMethod = 0;
};

// What the chunk walk has gathered about the picture's samples.
struct PngSampleInfo {
  PngHeader header;
  std::vector<std::uint8_t> palette;     // R, G, B per entry; empty until PLTE or the grey palette
  std::vector<std::uint8_t> alphaTable;  // tRNS data as stored
  std::int32_t transparentKey = -1;      // -1: no transparency data
};

// Bytes the inflated data of the image may take (filter bytes included); 0 when
// the header describes nothing that can be decoded.
std::size_t DecodedDataSize(const PngHeader& header);

// Grey and palette images without PLTE get a palette to look their samples up in.
void PrepareGreyPalette(PngSampleInfo& info);

// Both write into `bits`: width x height pixels, width x 4 bytes per row, rows
// bottom-up, freshly zeroed. `decoded` must hold DecodedDataSize bytes.
// A bad filter byte leaves its row as stored.
bool UnfilterNonInterlaced(std::span<std::uint8_t> decoded, const PngSampleInfo& info, std::uint8_t* bits);
// A bad filter byte makes the whole image fail.
bool UnfilterInterlaced(std::span<const std::uint8_t> decoded, const PngSampleInfo& info, std::uint8_t* bits);

std::uint8_t PaethPredictor(std::uint8_t a, std::uint8_t b, std::uint8_t c);

}  // namespace imaging
