// A program's start in a process that cannot make a window (a desktop not yet ready on a busy
// machine): it starts over in a new process, which the desktop that came late serves, and never
// ends unseen as if it had done its work.
#pragma once

#include <windows.h>

#include <optional>

namespace forms {

// How many processes try in turn; each waits a moment before it starts the next.
inline constexpr int kStartAttempts = 4;

// Which of the attempts this process is: 1 unless an earlier one started it.
int startAttempt();

// Starts this program again with its own command line as the next attempt, in a job that ends it
// with this process, waits for it and returns its exit code; nothing when it cannot be started.
std::optional<DWORD> startOver(int attempt);

// Nothing when this process can make windows. Otherwise the run is over for it: the exit code of
// the next attempt, or `noWindowExitCode` when every attempt was used or the next did not start.
std::optional<int> startedOverForWindows(int noWindowExitCode);

}  // namespace forms
