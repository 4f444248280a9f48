// Free bytes of a drive as the decimal text the installer and the preview show.
// Pure arithmetic, so every drive size can be checked natively.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// sectorsPerCluster x freeClusters x bytesPerSector as plain decimal digits, exact for any
// inputs (no exponent notation, no separators).
std::string freeBytesText(std::uint32_t sectorsPerCluster, std::uint32_t freeClusters, std::uint32_t bytesPerSector);

}  // namespace core
