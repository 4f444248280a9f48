#include "core/services/shell_and_wait.h"

#include <windows.h>

#include <vector>

#include "core/services/handles.h"
#include "core/services/message_pump.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"

namespace core {
namespace {

constexpr DWORD kSliceMilliseconds = 250;

// Whole seconds on a clock that a change of the wall-clock time cannot move.
ULONGLONG secondsNow() { return GetTickCount64() / 1000; }

}  // namespace

ShellAndWaitResult ShellAndWait(const std::string& commandLine, int windowStyle, int timeoutSeconds) {
  ShellAndWaitResult result;
  std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return result;
  }
  // The handle from the start stays valid after the process ends; reopening by identifier
  // could reach another process that reused it.
  const ProcessHandles child(started);

  runPendingMessages();
  const ULONGLONG start = secondsNow();
  for (;;) {
    if (WaitForSingleObject(child.process.get(), kSliceMilliseconds) != WAIT_TIMEOUT) break;
    runPendingMessages();
    if (timeoutSeconds > 0 && secondsNow() - start > static_cast<ULONGLONG>(timeoutSeconds)) {
      result.status = WaitStatus::TimedOut;
      return result;
    }
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(child.process.get(), &exitCode);
  result.status = WaitStatus::Ended;
  result.exitCode = exitCode;
  return result;
}

ShellAndWaitResult RunBatchAndWait(const Path& batch, int windowStyle) {
  const std::optional<Path> system = systemFolder();
  if (!system) return {};
  return ShellAndWait(batchCommand(*system, batch), windowStyle, 0);
}

}  // namespace core
