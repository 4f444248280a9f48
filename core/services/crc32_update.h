// Register updates of the two checksums over a run of bytes, shared by clsCRC.
// CRC-32 takes the fastest kernel the processor offers; every kernel gives the same value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// Feeds bytes through the reflected CRC-32 register (no initial value, no final complement).
std::uint32_t crc32Update(std::uint32_t reg, const std::uint8_t* data, std::size_t size);

// Feeds bytes through the CRC-16/XMODEM register; only the low 16 bits are meaningful.
std::uint32_t crc16Update(std::uint32_t reg, const std::uint8_t* data, std::size_t size);

// The one-byte-at-a-time CRC-32 step, kept visible so the fast kernels can be checked against it.
std::uint32_t crc32UpdateBytewise(std::uint32_t reg, const std::uint8_t* data, std::size_t size);

}  // namespace core
