// The first bytes of a program as the uninstaller judges one: an executable image whose DOS header
// points at its PE header, or an installer package.
#pragma once

#include <cstddef>
#include <string>

namespace velmora::test {

// A 32-bit image (optional header magic 0x10B, 0x20B for a 64-bit one) with its PE header at peAt.
inline std::string programImage(std::size_t peAt = 0x80, unsigned magic = 0x10B) {
  std::string image(peAt + 64, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  for (std::size_t i = 0; i < 4; ++i) image[0x3C + i] = static_cast<char>((peAt >> (8 * i)) & 0xFF);
  image.replace(peAt, 4, std::string("PE\0\0", 4));
  image[peAt + 24] = static_cast<char>(magic & 0xFF);
  image[peAt + 25] = static_cast<char>(magic >> 8);
  return image;
}

// The compound-file signature an .msi starts with, and a little of what follows.
inline std::string installerPackage() { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "package"; }

}  // namespace velmora::test
