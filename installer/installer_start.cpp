#include "installer/installer_start.h"

#include <windows.h>

namespace installer {

std::string programFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return {};
  // A drive root keeps its backslash.
  return path.substr(0, slash == 2 ? 3 : slash);
}

core::InstallerSettings read_settings(const std::string& packageRoot, const core::FileSystem& files) {
  const std::optional<std::string> bytes = files.readFile(packageRoot + "\\mainsettings.cfg").bytes;
  if (!bytes) return {};
  return core::readInstallerSettings(*bytes);
}

InstallerState initializeInstaller(const std::string& packageRoot, const core::FileSystem& files) {
  return stateFromSettings(packageRoot, read_settings(packageRoot, files));
}

}  // namespace installer
