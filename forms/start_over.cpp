#include "forms/start_over.h"

#include <cstdlib>
#include <string>

#include "core/services/handles.h"
#include "forms/program.h"

namespace forms {
namespace {

constexpr char kAttemptVariable[] = "VELMORA_START_ATTEMPT";
constexpr DWORD kPauseBeforeNextAttempt = 3000;

// A job whose processes end when its last handle closes: a start ended from outside takes its
// next attempt along.
core::UniqueKernelHandle jobEndingWithThisProcess() {
  core::UniqueKernelHandle job(CreateJobObjectA(nullptr, nullptr));
  if (!job) return job;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits))
    return core::UniqueKernelHandle();
  return job;
}

}  // namespace

int startAttempt() {
  char text[16] = {};
  const DWORD length = GetEnvironmentVariableA(kAttemptVariable, text, sizeof text);
  const int attempt = length > 0 && length < sizeof text ? std::atoi(text) : 0;
  return attempt >= 1 ? attempt : 1;
}

std::optional<DWORD> startOver(int attempt) {
  Sleep(kPauseBeforeNextAttempt);
  char program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return std::nullopt;
  if (!SetEnvironmentVariableA(kAttemptVariable, std::to_string(attempt).c_str())) return std::nullopt;
  // The command line as this process got it: the project named there opens in the next one.
  std::string commandLine = GetCommandLineA();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                      &startup, &started))
    return std::nullopt;
  const core::UniqueKernelHandle process(started.hProcess);
  const core::UniqueKernelHandle thread(started.hThread);
  // Without a job (a system that nests none) the next attempt still runs; it only outlives a kill.
  const core::UniqueKernelHandle job = jobEndingWithThisProcess();
  if (job) (void)AssignProcessToJobObject(job.get(), process.get());
  ResumeThread(thread.get());
  WaitForSingleObject(process.get(), INFINITE);
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.get(), &exitCode)) return std::nullopt;
  return exitCode;
}

std::optional<int> startedOverForWindows(int noWindowExitCode) {
  if (windowsCanBeMade()) return std::nullopt;
  const int attempt = startAttempt();
  if (attempt < kStartAttempts) {
    if (const std::optional<DWORD> exitCode = startOver(attempt + 1)) return static_cast<int>(*exitCode);
  }
  return noWindowExitCode;
}

}  // namespace forms
