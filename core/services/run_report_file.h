// The run report in a file named on the command line: created afresh when the run starts,
// each line written through as it comes, so a run that is killed leaves the steps it took.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/services/handles.h"
#include "core/services/path.h"
#include "core/services/run_report.h"

namespace core {

class RunReportFile final : public RunReport {
 public:
  // Null when the file cannot be created (the caller refuses the switch that named it).
  static std::unique_ptr<RunReportFile> create(const Path& path);
  void add(ReportedStep step, std::string_view what) override;

 private:
  explicit RunReportFile(UniqueFile file) : file_(std::move(file)) {}
  UniqueFile file_;
};

}  // namespace core
