// A program started on one processor beside a loop that keeps that processor busy: a start-up
// that depends on timing shows its fault there, as on a loaded machine.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "core/services/handles.h"
#include "tests/support/process_start.h"

namespace velmora::test {

// Keeps the processors of the mask busy, one thread, while it lives.
class ProcessorHog {
 public:
  explicit ProcessorHog(DWORD_PTR processors)
      : thread_([this, processors] {
          SetThreadAffinityMask(GetCurrentThread(), processors);
          while (!stop_.load(std::memory_order_relaxed)) {
          }
        }) {}
  ~ProcessorHog() {
    stop_ = true;
    thread_.join();
  }
  ProcessorHog(const ProcessorHog&) = delete;
  ProcessorHog& operator=(const ProcessorHog&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct PinnedProcess {
  core::UniqueKernelHandle process;
  DWORD id = 0;
  explicit operator bool() const { return static_cast<bool>(process); }
  // Its exit code once it ended within the time, else nothing.
  std::optional<DWORD> exitCode(DWORD milliseconds) const {
    DWORD code = 0;
    if (WaitForSingleObject(process.get(), milliseconds) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.get(), &code))
      return std::nullopt;
    return code;
  }
};

// Starts the command in the folder on the processors of the mask only, from its first instruction.
inline PinnedProcess startPinned(std::string commandLine, const std::string& folder, DWORD_PTR processors) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!velmora::test::startProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                   folder.empty() ? nullptr : folder.c_str(), &startup, &started))
    return {};
  core::UniqueKernelHandle thread(started.hThread);
  PinnedProcess pinned{core::UniqueKernelHandle(started.hProcess), started.dwProcessId};
  SetProcessAffinityMask(started.hProcess, processors);
  ResumeThread(started.hThread);
  return pinned;
}

}  // namespace velmora::test
