// The Windows version name by which the programs choose task dialogs or message boxes,
// pin to the taskbar and register the update service.
#pragma once

#include <string>

namespace core {

// "Windows 2000", "Windows XP", "" (other 5.x), "Windows Vista", "Windows 7" (any later 6.x)
// or "Windows old" (any other major version).
std::string windowsVersionNameFor(unsigned long major, unsigned long minor);

struct WindowsVersion {
  unsigned long major = 0;
  unsigned long minor = 0;
};

// The version that GetVersionExA reports to this program.
WindowsVersion reportedWindowsVersion();

// The name for the version that GetVersionExA reports to this program.
std::string WindowsVersionName();

}  // namespace core
