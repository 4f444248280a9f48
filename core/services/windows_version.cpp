#include "core/services/windows_version.h"

#include <windows.h>

namespace core {

WindowsVersion reportedWindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // Deprecated but deliberate: the programs must see the version an unmanifested program sees.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&info);
#pragma GCC diagnostic pop
  return {info.dwMajorVersion, info.dwMinorVersion};
}

std::string WindowsVersionName() {
  const WindowsVersion version = reportedWindowsVersion();
  return windowsVersionNameFor(version.major, version.minor);
}

}  // namespace core
