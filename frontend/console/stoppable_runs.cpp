#include "frontend/console/stoppable_runs.h"

#include <windows.h>

#include <vector>

#include "core/services/system_folder.h"
#include "core/services/system_tool.h"

namespace frontend {

StoppableRuns::StoppableRuns() : job_(CreateJobObjectA(nullptr, nullptr)) {
  if (!job_) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  // Without the limit the job would not end its processes with ours: run them without it rather than not at all.
  if (!SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) job_.reset();
}

bool StoppableRuns::runBatch(const core::Path& batchPath) {
  const std::optional<core::Path> system = core::systemFolder();
  if (stopped_ || !system) return false;
  std::string commandLine = core::batchCommand(*system, batchPath);
  std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Its own hidden console: the archiver's output stays off ours.
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                      nullptr, nullptr, &startup, &started))
    return false;
  const core::ProcessHandles child(started);
  if (job_) (void)AssignProcessToJobObject(job_.get(), child.process.get());  // unassigned, it still runs to its end
  ResumeThread(child.thread.get());
  WaitForSingleObject(child.process.get(), INFINITE);
  return !stopped_;
}

void StoppableRuns::stop() {
  stopped_ = true;
  if (job_) TerminateJobObject(job_.get(), 1);
}

}  // namespace frontend
