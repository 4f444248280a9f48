/*
 * Builds the installer's run state from the read settings and derives three values: the shared
 * uninstaller's path, the argument that names the application to remove, and the installed size
 * from the application and its chosen packs.
 */
#include "installer/installer_state.h"

#include <cmath>

#include "core/formats/numbers.h"
#include "core/services/path.h"

namespace installer {

core::Path sharedUninstaller(const core::Path& sharedDataFolder) { return sharedDataFolder / "uninstall.exe"; }

std::string uninstallArgument(const std::string& appName) { return "-" + appName; }

double installedSizeBytes(const std::string& appSize, const std::vector<core::PackRecord>& packs) {
  double total = core::numericValue(appSize);
  for (const core::PackRecord& pack : packs)
    if (core::packChosen(pack)) total += std::trunc(core::numericValue(pack.packageSize));
  return total;
}

InstallerState stateFromSettings(const core::Path& packageRoot, core::InstallerSettings settings) {
  InstallerState state(packageRoot);
  state.installerSettings = std::move(settings);
  state.builtInUninstallerVersion = kBuiltInUninstallerVersion;
  state.builtInUpdaterVersion = kBuiltInUpdaterVersion;
  return state;
}

}  // namespace installer
