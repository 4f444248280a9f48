// Own decoder of the zlib stream format (deflate inside a two-byte header), used
// to read PNG image data when zlib itself is missing or refuses the data.
#pragma once

#include <cstdint>
#include <span>

namespace imaging {

// Inflates `input` (a zlib stream) into `output`, which the caller has sized and
// zero-filled. The header is skipped unchecked and the Adler-32 is not read.
// True when the stream decoded without error, also when it holds more than the
// output takes (the rest is not read); bytes the stream did not reach keep their
// zeros.
bool InflateData(std::span<std::uint8_t> output, std::span<const std::uint8_t> input);

}  // namespace imaging
