#include "installer/installer_state.h"

#include <cmath>

#include "core/formats/numbers.h"
#include "core/services/path.h"

namespace installer {

std::string sharedUninstaller(const std::string& sharedDataFolder) {
  return core::joinedPathText(sharedDataFolder, "uninstall.exe");
}

std::string uninstallArgument(const std::string& appName) { return "-" + appName; }

double installedSizeBytes(const std::string& appSize, const std::vector<core::PackRecord>& packs) {
  double total = core::numericValue(appSize);
  for (const core::PackRecord& pack : packs)
    if (core::packChosen(pack)) total += std::trunc(core::numericValue(pack.packageSize));
  return total;
}

InstallerState stateFromSettings(const std::string& packageRoot, core::InstallerSettings settings) {
  InstallerState state;
  state.installerSettings = std::move(settings);
  state.builtInUninstallerVersion = kBuiltInUninstallerVersion;
  state.builtInUpdaterVersion = kBuiltInUpdaterVersion;
  state.packageRoot = packageRoot;
  return state;
}

}  // namespace installer
