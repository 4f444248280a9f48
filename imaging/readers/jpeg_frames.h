// The frame sizes and scan counts a JPEG declares, read the way the platform's decoders
// find them, so that a frame too large or too costly for the library never reaches one.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// False when `data` begins a JPEG any of whose frame headers (baseline, progressive
// and every other SOFn) declares more pixels than the library decodes, or any of whose
// frames has more scans than real encoders write, or whose segments other than the
// scans' (tables, comments, application data) hold more than a picture's side data may;
// true for anything else, also for a JPEG cut short or damaged before such a header.
bool JpegFramesWithinBounds(std::span<const std::uint8_t> data);

}  // namespace imaging
