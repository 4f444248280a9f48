#include "core/formats/installer_options.h"

#include <cstdlib>

namespace core {

const InstallerOptionDescriptor<InstallerSettings>& installerOption(InstallerOption option) {
  for (const auto& descriptor : kInstallerOptions)
    if (descriptor.option == option) return descriptor;
  // Every option has its line in the table.
  std::abort();
}

bool chosenInRecord(const InstallerOptionDescriptor<InstallerSettings>& option, const SetupRecord& record) {
  return record.*option.recordLine != option.recordedWhenNotChosen;
}

}  // namespace core
