/*
 * Runs the steps in order and records each outcome before the step runs. skipped and failed,
 * called by the running step, therefore change the last outcome.
 */
#include "core/services/step_list.h"

#include <algorithm>

namespace core {

void StepList::run() {
  if (running_) return;
  running_ = true;
  while (!ended()) {
    const Step& step = steps_[next_++];
    // Recorded as done first, so the step's own skipped or failed calls have an outcome to change.
    outcomes_.push_back({.name = step.name, .state = StepState::done, .why = {}});
    const StepEnd end = step.run();
    if (end == StepEnd::stop) stopped_ = true;
    if (end != StepEnd::next) break;
  }
  running_ = false;
}

void StepList::skipped() {
  if (!running_ || outcomes_.empty()) return;
  StepOutcome& current = outcomes_.back();
  // A failure already noted stays failed.
  if (current.state == StepState::done) current.state = StepState::skipped;
}

void StepList::failed(std::string why) {
  if (!running_ || outcomes_.empty()) return;
  StepOutcome& current = outcomes_.back();
  current.state = StepState::failed;
  current.why.push_back(std::move(why));
}

bool StepList::anyFailed() const {
  return std::any_of(outcomes_.begin(), outcomes_.end(),
                     [](const StepOutcome& outcome) { return outcome.state == StepState::failed; });
}

}  // namespace core
