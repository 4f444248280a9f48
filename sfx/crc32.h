// CRC-32 (IEEE, reflected) as 7z archives store it for headers and files.
// Folded carry-less multiply where the processor has it, else eight bytes per
// table step, so checking never dominates unpacking.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sfx {

// Continues a CRC over more bytes; start with 0 and feed the pieces in order.
uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t size);

inline uint32_t crc32(const uint8_t* data, size_t size) { return crc32Update(0, data, size); }

}  // namespace sfx
