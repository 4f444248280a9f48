// Table-driven CRC kernels: slicing-by-8 for CRC-32 and the classic byte step for CRC-16;
// on x86-64 with carry-less multiply, CRC-32 folds 64 bytes per step instead.
#include "core/services/crc32_update.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/services/crc32_folding.h"

namespace core {
namespace {

static_assert(std::endian::native == std::endian::little, "slicing reads words little-endian");

constexpr std::uint32_t kCrc32Polynomial = 0xEDB88320u;
constexpr std::uint32_t kCrc16Polynomial = 0x1021u;

using Crc32Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 holds the reflected CRC-32 step for each single byte, built from eight shift-and-XOR
// steps. Table k gives the effect of that byte followed by k zero bytes, got by pushing the entry
// from table k - 1 through one more byte step.
constexpr Crc32Tables makeCrc32Tables() {
  Crc32Tables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t reg = i;
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 1u) ? (reg >> 1) ^ kCrc32Polynomial : reg >> 1;
    tables[0][i] = reg;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::size_t i = 0; i < 256; ++i) tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
  return tables;
}

// CRC-16 runs most significant bit first: the byte enters the high half of the 16-bit register and
// shifts left, and the cast keeps 16 bits.
constexpr std::array<std::uint16_t, 256> makeCrc16Table() {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t reg = i << 8;
    for (int bit = 0; bit < 8; ++bit) reg = (reg & 0x8000u) ? (reg << 1) ^ kCrc16Polynomial : reg << 1;
    table[i] = static_cast<std::uint16_t>(reg);
  }
  return table;
}

constexpr Crc32Tables kCrc32 = makeCrc32Tables();
constexpr std::array<std::uint16_t, 256> kCrc16 = makeCrc16Table();

std::uint32_t crc32Sliced(std::uint32_t reg, const std::uint8_t* data, std::size_t size) {
  while (size >= 8) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, data, 4);
    std::memcpy(&high, data + 4, 4);
    // The register is folded into the first four little-endian bytes. Each of the eight bytes then
    // indexes the table for how many bytes follow it, so byte 0 uses table 7 and byte 7 uses table
    // 0.
    low ^= reg;
    reg = kCrc32[7][low & 0xFFu] ^ kCrc32[6][(low >> 8) & 0xFFu] ^ kCrc32[5][(low >> 16) & 0xFFu] ^
          kCrc32[4][low >> 24] ^ kCrc32[3][high & 0xFFu] ^ kCrc32[2][(high >> 8) & 0xFFu] ^
          kCrc32[1][(high >> 16) & 0xFFu] ^ kCrc32[0][high >> 24];
    data += 8;
    size -= 8;
  }
  // Fewer than 8 bytes remain here, and they take the single-table step.
  return crc32UpdateBytewise(reg, data, size);
}

#if defined(__x86_64__)

// This is probed once during static initialization, and every crc32Update call reads it
// afterwards.
const bool kUseFolding = crc32::processorHasCarrylessMultiply();

#endif

}  // namespace

std::uint32_t crc32UpdateBytewise(std::uint32_t reg, const std::uint8_t* data, std::size_t size) {
  // The low register byte XOR the input byte selects the entry, and the register shifts right by
  // 8.
  for (std::size_t i = 0; i < size; ++i) reg = (reg >> 8) ^ kCrc32[0][(reg ^ data[i]) & 0xFFu];
  return reg;
}

std::uint32_t crc32Update(std::uint32_t reg, const std::uint8_t* data, std::size_t size) {
#if defined(__x86_64__)
  if (kUseFolding && size >= 64) {
    // foldedUpdate needs a multiple of 16 that is at least 64, so size is rounded down to 16. For
    // example, 100 bytes fold 96, and the last 4 go through crc32Sliced.
    const std::size_t folded = size & ~static_cast<std::size_t>(15);
    reg = crc32::foldedUpdate(reg, data, folded);
    data += folded;
    size -= folded;
  }
#endif
  return crc32Sliced(reg, data, size);
}

std::uint32_t crc16Update(std::uint32_t reg, const std::uint8_t* data, std::size_t size) {
  // The high register byte XOR the input byte selects the entry, and the mask keeps the register
  // within 16 bits.
  for (std::size_t i = 0; i < size; ++i) reg = ((reg << 8) ^ kCrc16[((reg >> 8) ^ data[i]) & 0xFFu]) & 0xFFFFu;
  return reg;
}

}  // namespace core
