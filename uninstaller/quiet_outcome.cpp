/*
 * Maps a quiet removal's outcome to an exit code, where a stop wins over something staying, and
 * writes a code with its meaning for the report.
 */
#include "uninstaller/quiet_outcome.h"

#include "core/formats/exit_codes.h"

namespace uninstaller {

namespace codes = core::exit_codes;

int quietExitCode(const QuietOutcome& outcome) {
  if (outcome.stopped) return codes::kStepFailed;
  return outcome.somethingStays ? codes::kRemovedButSomethingStays : codes::kDone;
}

std::string endedText(int exitCode) {
  const char* meaning = codes::meaningOf(exitCode, codes::Reporter::removal);
  // Without a known meaning, only the number is written.
  return meaning ? std::to_string(exitCode) + " " + meaning : std::to_string(exitCode);
}

}  // namespace uninstaller
