#include "core/services/windows_version.h"

#include <windows.h>

namespace core {

std::string WindowsVersionName() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // Deprecated but deliberate: the programs must see the version an unmanifested program sees.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&info);
#pragma GCC diagnostic pop
  return windowsVersionNameFor(info.dwMajorVersion, info.dwMinorVersion);
}

}  // namespace core
