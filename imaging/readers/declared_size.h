// The check every picture source passes before any decoder, ours or the platform's,
// sees it: the platform's decoders trust the sizes a file declares, and fail badly
// (faults, hangs, leftover memory shown as pixels) when they are huge or the data short.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

enum class DeclaredSizes {
  Readable,  // nothing declares more than the library decodes, or nothing the check reads
  // An icon or cursor some of whose entries declare too much: the library's own icon
  // reader may read it, skipping those entries; no other decoder may see it whole.
  OwnIconReaderOnly,
  // Declares more pixels than the library decodes, a BMP or TIFF more bytes than it
  // holds, a PNG more chunks than any real one or more data than it needs, a JPEG more
  // scans, a metafile records or bitmaps that do not fit; or an icon directory is damaged.
  Refused,
};

// Judges PNG, GIF, ICO/CUR, BMP, JPEG, TIFF and metafile sources, a metafile record by
// record; a metafile's size in pixels depends on the screen's `pixelsPerInch`.
DeclaredSizes CheckDeclaredSizes(std::span<const std::uint8_t> source, std::int32_t pixelsPerInch);

// False when `data` begins a PNG whose header declares more pixels than the library
// decodes; true for anything else.
bool PngWithinPixelLimit(std::span<const std::uint8_t> data);

// False when `data` begins a PNG too large, of too many chunks, or whose compressed
// chunks inflate to too much; true for anything else.
bool PngWithinBounds(std::span<const std::uint8_t> data);

}  // namespace imaging
