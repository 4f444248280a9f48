#include "core/services/run_report_file.h"

#include <windows.h>

namespace core {

std::unique_ptr<RunReportFile> RunReportFile::create(const Path& path) {
  UniqueFile file(CreateFileA(path.text().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return nullptr;
  return std::unique_ptr<RunReportFile>(new RunReportFile(std::move(file)));
}

// A line that cannot be written is lost alone: the run's work does not wait on its report.
void RunReportFile::add(ReportedStep step, std::string_view what) {
  const std::string line = reportLine(step, what);
  DWORD written = 0;
  WriteFile(file_.get(), line.data(), DWORD(line.size()), &written, nullptr);
}

}  // namespace core
