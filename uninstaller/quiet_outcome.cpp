#include "uninstaller/quiet_outcome.h"

#include "core/formats/exit_codes.h"

namespace uninstaller {
namespace {

namespace codes = core::exit_codes;

struct Meaning {
  int code;
  const char* text;
};

constexpr Meaning kMeanings[] = {
    {codes::kDone, "everything removed"},
    {codes::kNothingDone, "nothing removed: the application, its record or its uninstall entry cannot be read"},
    {codes::kSwitchRefused, "a switch or the report file is refused: nothing removed"},
    {codes::kBlockedByProgram, "a running program of the application blocks the removal: nothing removed"},
    {codes::kStepFailed, "a step failed: what it did not remove stays, with the uninstall entry and the record"},
    {codes::kRemovedButSomethingStays, "removed, but something stays, as the lines above say"},
    {codes::kAnotherRunActive, "another installation or removal is running: nothing removed"},
};

}  // namespace

int quietExitCode(const QuietOutcome& outcome) {
  if (outcome.stopped) return codes::kStepFailed;
  return outcome.somethingStays ? codes::kRemovedButSomethingStays : codes::kDone;
}

std::string endedText(int exitCode) {
  for (const Meaning& meaning : kMeanings)
    if (meaning.code == exitCode) return std::to_string(exitCode) + " " + meaning.text;
  return std::to_string(exitCode);
}

}  // namespace uninstaller
