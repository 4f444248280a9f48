#include "uninstaller/step_report.h"

namespace uninstaller {

using core::ReportedStep;

bool reportStep(const StepRecord& record, core::RunReport& report) {
  bool somethingStays = false;
  const auto left = [&](const std::string& what) {
    somethingStays = true;
    report.add(ReportedStep::left, what);
  };
  const RemovalOutcome& outcome = record.outcome;
  for (int refusal = 0; refusal < outcome.refused; ++refusal) {
    somethingStays = true;
    report.add(ReportedStep::refused, kGuardMessage);
  }
  for (const std::string& line : outcome.stays.lines()) left(line);
  if (record.result == StepResult::stopped) {
    report.add(ReportedStep::refused, kGuardMessage);
    report.add(ReportedStep::failed,
               record.why + "; nothing more was removed, and the uninstall entry and the record stay");
  }
  for (const Told& told : record.told) {
    if (told.stays) {
      left(told.what);
    } else {
      report.add(ReportedStep::removed, told.what);
    }
  }
  return somethingStays;
}

}  // namespace uninstaller
