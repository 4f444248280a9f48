// How a removal without a person ends: its exit code from what it did, and the report's last
// line that says it.
#pragma once

#include <string>

namespace uninstaller {

struct QuietOutcome {
  bool stopped = false;         // a step stopped the removal half way; what is left stays removable
  bool somethingStays = false;  // removed, but something named in the report stays
};

// kStepFailed, kRemovedButSomethingStays or kDone.
int quietExitCode(const QuietOutcome& outcome);

// "<code> <meaning>", for the report's "ended" line.
std::string endedText(int exitCode);

}  // namespace uninstaller
