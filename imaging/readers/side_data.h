// How much a picture may carry besides its pixels and what decoding them needs: text,
// profiles, tables, private data. Real pictures stay far below it; the platform's
// decoders read and keep all of it, some a byte at a time.
#pragma once

#include <cstdint>

namespace imaging {

inline constexpr std::uint64_t kMostSideDataBytes = 1 << 20;

}  // namespace imaging
