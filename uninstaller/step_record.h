// A step of the removal as it ended: what it removed and left, with why; the report, the end
// page and the exit codes are told from these records alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"
#include "uninstaller/removal_steps.h"

namespace uninstaller {

// The steps in the order they run; a pack step runs for each pack to remove.
enum class RemovalStep {
  registrySettings,
  appDataSettings,
  shortcuts,
  systemEntries,
  pack,
  msiProducts,
  applicationFiles,
  uninstallEntry,
  finalCleanup,
};

// "registry settings", "pack" and so on.
std::string stepName(RemovalStep step);

enum class StepResult { done, skipped, failed, stopped };

// Something a step removed, or something it was to remove that stays, as the report tells it.
struct Told {
  bool stays = false;
  std::string what;
  bool operator==(const Told&) const = default;
};

struct StepRecord {
  RemovalStep step = RemovalStep::registrySettings;
  std::string subject;  // the pack a pack step removes
  StepResult result = StepResult::done;
  std::string why;  // why it was skipped, failed or stopped
  // The folder it removed: the install folder (the publisher's when it went too), a pack's.
  std::optional<core::Path> folder;
  RemovalOutcome outcome;  // the guard's refusals and what stays, each with why
  std::vector<Told> told;  // what it removed or left, in the order it did
};

}  // namespace uninstaller
