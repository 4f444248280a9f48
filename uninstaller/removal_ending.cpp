#include "uninstaller/removal_ending.h"

#include "core/formats/exit_codes.h"

namespace uninstaller {

namespace codes = core::exit_codes;

int RemovalEnding::exitCode() const {
  if (stopped) return codes::kStepFailed;
  return somethingStays() ? codes::kRemovedButSomethingStays : codes::kDone;
}

// The guard's refusals are told in its message as they come, and in the report: the places it
// refused are none of the application's, so the end page does not name them again.
std::string RemovalEnding::endPageLine(const std::string& appName, const core::Path& installFolder) const {
  return uninstaller::endPageLine(appName, installFolder, placedLeft, stays, entryKept);
}

RemovalEnding removalEnding(const std::vector<StepRecord>& records) {
  RemovalEnding ending;
  for (const StepRecord& record : records) {
    const RemovalOutcome& outcome = record.outcome;
    ending.stopped = ending.stopped || record.result == StepResult::stopped;
    ending.placedLeft = ending.placedLeft || outcome.leftOver || outcome.stays.keepsRecord();
    ending.refusals += outcome.refused;
    ending.stays += outcome.stays;
    if (record.step == RemovalStep::uninstallEntry) {
      // What it told as left is the entry and the record, which the ending tells by itself.
      if (record.result == StepResult::failed) ending.entryKept = record.why;
      continue;
    }
    for (const Told& told : record.told) {
      if (told.stays) ending.stays.addLeft(told.what);
    }
  }
  return ending;
}

std::string endedText(int exitCode) {
  const char* meaning = codes::meaningOf(exitCode, codes::Reporter::removal);
  return meaning ? std::to_string(exitCode) + " " + meaning : std::to_string(exitCode);
}

}  // namespace uninstaller
