/*
 * Decides a build's ending once from its step outcomes: built when none failed and the last
 * outcome is the list's last step, unsaved when the save failed, otherwise failed with a message.
 */
#include "frontend/packaging/build_steps.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace frontend {
namespace {

// Matches by name; an outcome naming no known step gives nullptr and is passed over.
const BuildStep* stepNamed(std::string_view name) {
  for (const BuildStep* step : kBuildSteps)
    if (step->name == name) return step;
  return nullptr;
}

// The line a skipped step never showed stays as it was.
std::string captionShownAt(const std::vector<core::StepOutcome>& outcomes, std::size_t last) {
  std::string caption;
  // Walks up to and including the failed step, keeping the latest caption; a failure in package
  // named, which shows no line, reports package signed's caption if that step ran.
  for (std::size_t i = 0; i <= last; ++i) {
    const BuildStep* step = stepNamed(outcomes[i].name);
    if (step != nullptr && step->progress != nullptr && outcomes[i].state != core::StepState::skipped)
      caption = step->progress->caption;
  }
  return caption;
}

}  // namespace

BuildEnding buildEnding(std::vector<core::StepOutcome> outcomes) {
  BuildEnding ending{.end = BuildEnd::failed, .message = {}, .steps = std::move(outcomes)};
  const std::vector<core::StepOutcome>& steps = ending.steps;
  const auto failed = std::find_if(steps.begin(), steps.end(), [](const core::StepOutcome& outcome) {
    return outcome.state == core::StepState::failed;
  });
  if (failed == steps.end()) {
    // Built only by a list that ran to its last step.
    if (!steps.empty() && steps.back().name == kBuildSteps[std::size(kBuildSteps) - 1]->name) {
      ending.end = BuildEnd::built;
    } else {
      ending.message = buildFailureMessage({}, "the build ended before its last step");
    }
    return ending;
  }
  // A failed save leaves the message empty, since the save has already told the author itself.
  if (failed->name == kProjectSaved.name) {
    ending.end = BuildEnd::unsaved;
    return ending;
  }
  const std::string reason = failed->why.empty() ? std::string("a step failed") : failed->why.front();
  ending.message = buildFailureMessage(captionShownAt(steps, failed - steps.begin()), reason);
  return ending;
}

}  // namespace frontend
