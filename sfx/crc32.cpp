/*
 * Computes the standard reflected CRC-32, building its lookup tables on the heap at startup. On
 * x86-64 processors with carry-less multiply, runs of at least 64 bytes are folded in multiples of
 * 16. Any leftover bytes then go through the eight-tables loop and finally one byte at a time.
 */
#include "sfx/crc32.h"

#include "core/services/crc32_folding.h"

namespace sfx {
namespace {

struct Tables {
  uint32_t t[8][256];
};

// Built on the heap when the module starts rather than stored in it: 8 KB
// less to ship (the module's sections keep even zeroed data in the file).
const Tables& makeTables() {
  auto* tables = new Tables;
  auto& t = tables->t;
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // One bit per step: shift right and, when the dropped bit was 1, XOR in the reflected IEEE
    // polynomial.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    t[0][i] = c;
  }
  for (uint32_t i = 0; i < 256; ++i)
    for (size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  return *tables;
}

const Tables& kTables = makeTables();

#if defined(__x86_64__)
const bool kUseFolding = core::crc32::processorHasCarrylessMultiply();
#endif

uint32_t load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

uint32_t crc32Update(uint32_t crc, const uint8_t* data, size_t size) {
  uint32_t c = ~crc;
#if defined(__x86_64__)
  if (kUseFolding && size >= 64) {
    // Rounds down to a multiple of 16: for 100 bytes, 96 are folded and the last 4 go to the byte
    // loop.
    const size_t folded = size & ~size_t(15);
    c = core::crc32::foldedUpdate(c, data, folded);
    data += folded;
    size -= folded;
  }
#endif
  const auto& t = kTables.t;
  while (size >= 8) {
    // The running CRC is XORed into the first four bytes only; the other four enter through the
    // higher-numbered tables.
    const uint32_t lo = load32(data) ^ c;
    const uint32_t hi = load32(data + 4);
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][hi & 0xFF] ^
        t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    data += 8;
    size -= 8;
  }
  while (size-- > 0) c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
  return ~c;
}

}  // namespace sfx
