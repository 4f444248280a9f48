/*
 * Multiplies the three drive figures in 128-bit arithmetic and writes the exact product as decimal
 * digits.
 */
#include "core/services/free_space_text.h"

#include <algorithm>

namespace core {

std::string freeBytesText(std::uint32_t sectorsPerCluster, std::uint32_t freeClusters, std::uint32_t bytesPerSector) {
  // Three 32-bit factors need up to 96 bits.
  unsigned __int128 bytes = static_cast<unsigned __int128>(sectorsPerCluster) * freeClusters;
  bytes *= bytesPerSector;
  std::string digits;
  // Digits come out lowest first and are reversed after, and the do-while makes a product of zero
  // give "0", e.g. 8 x 1000 x 512 gives "4096000".
  do {
    digits += static_cast<char>('0' + static_cast<int>(bytes % 10));
    bytes /= 10;
  } while (bytes != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace core
