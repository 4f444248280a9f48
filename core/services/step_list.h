// A run as one ordered list of named steps, each recording its outcome as it happens: done,
// skipped, or failed with why. What starts the list (pages, a run without a person, a console)
// only runs it and reads the outcomes; a step that waits for something outside (a timer) is
// resumed where it left off.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace core {

enum class StepState { done, skipped, failed };

struct StepOutcome {
  std::string name;
  StepState state = StepState::done;
  std::vector<std::string> why;  // each failure, one line, in the order it happened

  bool operator==(const StepOutcome&) const = default;
};

// What a step tells the list once it has run: go on with the next, wait to be resumed, or stop.
enum class StepEnd { next, wait, stop };

struct Step {
  std::string name;
  std::function<StepEnd()> run;
};

class StepList {
 public:
  explicit StepList(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Runs the steps from the first not yet run until one waits or stops the list, or all have run.
  // A call while a step runs, or once the list has ended, does nothing.
  void run();
  // The running step did not apply; a failure it notes later still counts.
  void skipped();
  // The running step failed at something, told in one line; it may go on with the rest.
  void failed(std::string why);

  // Each step that has run, or runs now, in the list's order.
  const std::vector<StepOutcome>& outcomes() const { return outcomes_; }
  // Every step ran, or one stopped the list.
  bool ended() const { return stopped_ || next_ == steps_.size(); }
  bool stopped() const { return stopped_; }
  bool anyFailed() const;

 private:
  std::vector<Step> steps_;
  std::vector<StepOutcome> outcomes_;
  std::size_t next_ = 0;
  bool running_ = false;
  bool stopped_ = false;
};

}  // namespace core
