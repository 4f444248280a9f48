// The image object's starting capability bits, decided from the Windows version alone
// so that every version (also those that cannot run here) can be checked.
#pragma once

#include <cstdint>

namespace imaging {

struct WindowsVersion {
  std::uint32_t platformId = 0;  // 1 = Windows 9x, 2 = Windows NT
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t servicePackMajor = 0;
};

std::uint32_t CapabilityFlagsFor(const WindowsVersion& version);

}  // namespace imaging
