// The archiver runs of a console build: each batch file runs without a window, its output
// read through a pipe, in a job that ends with this process, so a build stopped by Ctrl+C or
// killed leaves no archiver writing behind it.
#pragma once

#include <atomic>

#include "core/services/handles.h"
#include "core/services/path.h"
#include "frontend/project/command_starter.h"

namespace frontend {

class StoppableRuns {
 public:
  StoppableRuns();
  // Runs a batch file through the system's cmd.exe and waits for it; not started when it could
  // not be started or the build was stopped.
  BatchRun runBatch(const core::Path& batchPath);
  // Ends what runs now and refuses every later run. Safe from the console's control handler.
  void stop();
  bool stopped() const { return stopped_; }

 private:
  core::UniqueKernelHandle job_;
  std::atomic<bool> stopped_{false};
};

}  // namespace frontend
