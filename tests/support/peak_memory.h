// For the benchmark programs: the largest peak memory a side's processes
// reached over its rounds. Read while each process runs: once it has ended,
// Wine no longer knows its counters.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>

namespace velmora::bench {

class PeakMemory {
 public:
  // Waits for the process to end, reading its counters every few milliseconds.
  void waitFor(HANDLE process) {
    while (WaitForSingleObject(process, 5) == WAIT_TIMEOUT) take(process);
  }
  void print(const char* what, const char* side) const {
    std::printf("%-28s peak memory of %s: working set %.1f MiB, committed %.1f MiB\n", what, side,
                double(workingSet_) / (1 << 20), double(committed_) / (1 << 20));
  }

 private:
  void take(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return;
    workingSet_ = std::max<SIZE_T>(workingSet_, counters.PeakWorkingSetSize);
    committed_ = std::max<SIZE_T>(committed_, counters.PeakPagefileUsage);
  }

  SIZE_T workingSet_ = 0;
  SIZE_T committed_ = 0;
};

}  // namespace velmora::bench
