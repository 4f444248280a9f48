#include "core/services/program_files.h"

#include <algorithm>
#include <array>

#include "core/services/file_names.h"

namespace core {

bool isProgramFileName(std::string_view name) {
  constexpr std::array<std::string_view, 28> kExtensions = {
      "exe", "dll", "msi", "msp", "msix", "appx", "sys", "drv", "ocx", "ax",   "cpl", "scr", "com", "pif",
      "bat", "cmd", "vbs", "vbe", "js",   "jse",  "wsf", "wsh", "ps1", "psm1", "hta", "msc", "jar", "efi"};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  return std::any_of(kExtensions.begin(), kExtensions.end(), [&](std::string_view known) {
    return known.size() == extension.size() && endsWithIgnoringCase(extension, known);
  });
}

}  // namespace core
