/*
 * Finds the folder holding the running program and builds the installer's starting state from the
 * package's settings file. A settings file that gives no bytes yields default settings.
 */
#include "installer/installer_start.h"

#include <windows.h>

#include <optional>

#include "core/services/path.h"

namespace installer {

std::optional<core::Path> programFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length equal to the buffer size means the path was cut short, so the buffer doubles (260,
    // then 520, and so on) until the path fits.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // A drive root keeps its backslash.
  const auto program = core::Path::from(path);
  return program ? program->parent() : std::nullopt;
}

core::InstallerSettings read_settings(const core::Path& packageRoot, const core::FileSystem& files) {
  const std::optional<std::string> bytes = files.readFile(packageRoot / "mainsettings.cfg").bytes;
  if (!bytes) return {};
  return core::readInstallerSettings(*bytes);
}

InstallerState initializeInstaller(const core::Path& packageRoot, const core::FileSystem& files) {
  return stateFromSettings(packageRoot, read_settings(packageRoot, files));
}

}  // namespace installer
