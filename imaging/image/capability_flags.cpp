#include "imaging/image/capability_flags.h"

#include "imaging/image/image_kind.h"

namespace imaging {

namespace {
constexpr std::uint32_t kPlatformWin9x = 1;
constexpr std::uint32_t kPlatformNt = 2;
}  // namespace

std::uint32_t CapabilityFlagsFor(const WindowsVersion& version) {
  if (version.platformId == kPlatformWin9x) {
    // Windows 95 has neither a usable AlphaBlend nor GDI+.
    return version.minor != 0 ? cfAlphaBlendSystem | cfWin9x : cfNoGdiPlusSystem;
  }
  if (version.platformId == kPlatformNt) {
    if (version.major > 4) return cfUseAlphaBlend | cfAlphaBlendSystem;
    // NT 4 runs GDI+ only from service pack 6 on.
    return version.servicePackMajor >= 6 ? 0u : cfNoGdiPlusSystem;
  }
  return 0;
}

}  // namespace imaging
