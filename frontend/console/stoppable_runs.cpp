#include "frontend/console/stoppable_runs.h"

#include <windows.h>

namespace frontend {

StoppableRuns::StoppableRuns() : job_(CreateJobObjectA(nullptr, nullptr)) {
  if (!job_) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  // Without the limit the job would not end its processes with ours: run them without it rather than not at all.
  if (!SetInformationJobObject(job_.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits)) job_.reset();
}

BatchRun StoppableRuns::runBatch(const core::Path& batchPath) {
  if (stopped_) return {};
  BatchRun run = runBatchFile(batchPath, {.visible = false, .job = job_.get(), .whileWaiting = {}});
  if (stopped_) run.started = false;
  return run;
}

void StoppableRuns::stop() {
  stopped_ = true;
  if (job_) TerminateJobObject(job_.get(), 1);
}

}  // namespace frontend
