// The front end's start in a process that cannot show anything: it starts over in a new one,
// which the desktop that came late serves, and never ends unseen with success.
#pragma once

#include <windows.h>

#include <optional>

namespace frontend {

// The exit code of a start that could show no window and no message.
inline constexpr int kNoWindowExitCode = 1;
// How many processes try in turn; each waits a moment before it starts the next.
inline constexpr int kStartAttempts = 4;

// Which of the attempts this process is: 1 unless an earlier one started it.
int startAttempt();

// Starts this program again with its own command line as the next attempt, in a job that ends it
// with this process, waits for it and returns its exit code; nothing when it cannot be started.
std::optional<DWORD> startOver(int attempt);

}  // namespace frontend
