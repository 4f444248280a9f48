// Runs a command line and waits for it in 250 ms slices while the caller's windows keep
// running; an optional time limit stops the wait but never the process.
#pragma once

#include <string>

#include "core/services/path.h"

namespace core {

enum class [[nodiscard]] WaitStatus{NotStarted, Ended, TimedOut};

// How the wait ended; callers are free to ignore it. exitCode is set only for Ended.
struct [[nodiscard]] ShellAndWaitResult {
  WaitStatus status = WaitStatus::NotStarted;
  unsigned long exitCode = 0;
};

// windowStyle is a ShowWindow value (0 hidden, 1 normal); timeoutSeconds 0 or below waits for
// as long as the process runs, a positive value stops waiting once more whole seconds passed.
ShellAndWaitResult ShellAndWait(const std::string& commandLine, int windowStyle, int timeoutSeconds);

// Runs a batch file through the system folder's cmd.exe and waits for it as long as it runs.
ShellAndWaitResult RunBatchAndWait(const Path& batch, int windowStyle);

}  // namespace core
