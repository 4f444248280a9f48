/*
 * Turns one step's record into report lines in a fixed order: the guard's refusals, what stays, a
 * stop, then what the step told.
 */
#include "uninstaller/step_report.h"

namespace uninstaller {

using core::ReportedStep;

void reportStep(const StepRecord& record, core::RunReport& report) {
  const RemovalOutcome& outcome = record.outcome;
  for (int refusal = 0; refusal < outcome.refused; ++refusal) report.add(ReportedStep::refused, kGuardMessage);
  for (const std::string& line : outcome.stays.lines()) report.add(ReportedStep::left, line);
  // A stopped step adds one more guard refusal beyond those its outcome counts, and a failure
  // line.
  if (record.result == StepResult::stopped) {
    report.add(ReportedStep::refused, kGuardMessage);
    report.add(ReportedStep::failed,
               record.why + "; nothing more was removed, and the uninstall entry and the record stay");
  }
  for (const Told& told : record.told) {
    if (told.stays) {
      report.add(ReportedStep::left, told.what);
    } else {
      report.add(ReportedStep::removed, told.what);
    }
  }
}

}  // namespace uninstaller
