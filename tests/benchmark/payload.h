// What the benchmarks package and how they start the programs they time: an
// application's files made on the disk directly, outside the clock, as a test's
// fixture is, and a process run to its end.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/peak_memory.h"

namespace velmora::bench {

inline constexpr char kMainExecutable[] = "velmorabench.exe";

// The main executable and `files` files of about `size` bytes, text-like so that they
// compress as program files and documents do, spread over `folders` folders of `folder`.
void writePayload(const std::string& folder, int files, int folders, std::size_t size);

// Starts `command` and waits; its exit code, or -1 when it did not start. Its peak
// memory goes to `memory`.
DWORD runAndWait(std::string command, PeakMemory* memory = nullptr);

// As runAndWait, with its output and error output sent to NUL, where writing costs nothing, in a
// hidden console of its own, as the front end starts its batch files: under Wine a batch whose
// archivers find no console runs 15-25% slower, and that is no cost of where the output goes.
DWORD runQuietly(std::string command);

// A console program's run with its output read as it comes: each line with the seconds since
// the start at which it arrived, and the whole run's seconds.
struct TimedLine {
  double seconds;
  std::string text;
};
struct TimedRun {
  DWORD exitCode = DWORD(-1);
  double seconds = 0;
  std::vector<TimedLine> lines;
  // When the first line holding `part` arrived; -1 when none did.
  double at(const std::string& part) const;
};
TimedRun runReadingLines(std::string command);

// The system's figure of how busy the machine is (the load average under Wine).
std::string machineLoad();

}  // namespace velmora::bench
