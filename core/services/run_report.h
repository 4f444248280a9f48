// A report a deployment tool can keep: one plain line per step of an unattended run,
// "<what happened>: <what>", so an administrator sees why a machine failed.
#pragma once

#include <string>
#include <string_view>

namespace core {

enum class ReportedStep {
  placed,      // a file, folder or shortcut made
  registered,  // a registry key or value written
  removed,     // something taken away
  refused,     // a switch, value, folder or package refused
  left,        // something that stays, with why
  failed,      // a step that failed, with why
  ended,       // the run's end: its exit code and what it means
};

std::string reportLine(ReportedStep step, std::string_view what);

// Where an unattended run's steps go; a run without a report writes them nowhere.
class RunReport {
 public:
  virtual ~RunReport() = default;
  virtual void add(ReportedStep step, std::string_view what) = 0;
};

class NoRunReport final : public RunReport {
 public:
  void add(ReportedStep, std::string_view) override {}
};

}  // namespace core
