/*
 * Finds an option's descriptor and reads from a setup record whether an earlier install chose it.
 */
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
  // A shortcut counts as chosen when its path is present; a text line counts when it differs from
  // recordedWhenNotChosen, such as "n".
  if (const auto* shortcut = std::get_if<RecordPathLine>(&option.recordLine)) return (record.**shortcut).has_value();
  return record.*std::get<RecordTextLine>(option.recordLine) != option.recordedWhenNotChosen;
}

}  // namespace core
