/*
 * Gives each removal step the short name the report uses.
 */
#include "uninstaller/step_record.h"

namespace uninstaller {

std::string stepName(RemovalStep step) {
  switch (step) {
    case RemovalStep::registrySettings:
      return "registry settings";
    case RemovalStep::appDataSettings:
      return "application-data settings";
    case RemovalStep::shortcuts:
      return "shortcuts";
    case RemovalStep::systemEntries:
      return "system entries";
    case RemovalStep::pack:
      return "pack";
    case RemovalStep::msiProducts:
      return "MSI products";
    case RemovalStep::applicationFiles:
      return "application files";
    case RemovalStep::uninstallEntry:
      return "uninstall entry";
    case RemovalStep::finalCleanup:
      return "final clean-up";
  }
  // Reached only for a value outside the enumeration, such as one cast from a number, which gets
  // an empty name.
  return {};
}

}  // namespace uninstaller
