/*
 * Maps a reported major and minor version to a name; for example 5.1 and 5.2 both give "Windows
 * XP", and 6.3 gives "Windows 7".
 */
#include "core/services/windows_version.h"

namespace core {

std::string windowsVersionNameFor(unsigned long major, unsigned long minor) {
  if (major == 5) {
    if (minor == 0) return "Windows 2000";
    if (minor <= 2) return "Windows XP";
    return "";
  }
  if (major == 6) return minor == 0 ? "Windows Vista" : "Windows 7";
  return "Windows old";
}

}  // namespace core
