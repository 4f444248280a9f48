// Own decoder of the zlib stream format (deflate inside a two-byte header), used
// to read PNG image data when zlib itself is missing or refuses the data, and to
// measure what a stream inflates to before any other decoder inflates it.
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

// The bytes the zlib stream `input` inflates to, counted without keeping them and up to
// `limit` + 1 at most: more than `limit` says the stream holds more. A damaged stream
// counts what it produced before the damage.
std::uint64_t InflatedSize(std::span<const std::uint8_t> input, std::uint64_t limit);

}  // namespace imaging
