// What the benchmarks package and how they start the programs they time: an
// application's files made on the disk directly, outside the clock, as a test's
// fixture is, and a process run to its end.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "tests/support/peak_memory.h"

namespace velmora::bench {

inline constexpr char kMainExecutable[] = "velmorabench.exe";

// The main executable and `files` files of about `size` bytes, text-like so that they
// compress as program files and documents do, spread over `folders` folders of `folder`.
void writePayload(const std::string& folder, int files, int folders, std::size_t size);

// Starts `command` and waits; its exit code, or -1 when it did not start. Its peak
// memory goes to `memory`.
DWORD runAndWait(std::string command, PeakMemory* memory = nullptr);

// The system's figure of how busy the machine is (the load average under Wine).
std::string machineLoad();

}  // namespace velmora::bench
