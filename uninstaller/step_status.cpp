/*
 * Maps each step to the status line shown as it starts.
 */
#include "uninstaller/step_status.h"

namespace uninstaller {

std::string uninstallingStatus(const std::string& appName) { return "Currently uninstalling " + appName + "..."; }

const char* stepStatus(RemovalStep step) {
  switch (step) {
    case RemovalStep::registrySettings:
      return "Removing registry and/or appdata settings...";
    case RemovalStep::shortcuts:
      return "Removing shortcuts...";
    case RemovalStep::pack:
      return "Removing packages files...";
    case RemovalStep::msiProducts:
    case RemovalStep::applicationFiles:
      return "Removing application files...";
    // The remaining steps get nullptr, and the line shown before them stays, so a caller tests for
    // null first.
    default:
      return nullptr;
  }
}

}  // namespace uninstaller
