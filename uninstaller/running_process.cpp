#include "uninstaller/running_process.h"

#include "core/services/path.h"

namespace uninstaller {

std::optional<RunningProcess> runningApplication(const std::vector<RunningProcess>& processes,
                                                 const std::string& mainExecutable) {
  for (const RunningProcess& process : processes) {
    if (core::samePathName(process.name, mainExecutable)) return process;
  }
  return std::nullopt;
}

std::optional<RunningProcess> applicationToEnd(const std::vector<RunningProcess>& processes,
                                               const std::string& mainExecutable, const std::string& installFolder) {
  if (mainExecutable.empty() || installFolder.empty()) return std::nullopt;
  const auto folder = core::Path::from(installFolder);
  const auto wantedPath = folder ? folder->join(mainExecutable) : std::nullopt;
  if (!wantedPath) return std::nullopt;
  for (const RunningProcess& process : processes) {
    if (core::samePathName(process.name, mainExecutable) && core::Path::from(process.path) == wantedPath)
      return process;
  }
  return std::nullopt;
}

std::optional<RunningProcess> blockingApplication(const std::vector<RunningProcess>& processes,
                                                  const std::string& mainExecutable, const std::string& installFolder) {
  const auto folder = core::Path::from(installFolder);
  const auto wantedPath = folder ? folder->join(mainExecutable) : std::nullopt;
  for (const RunningProcess& process : processes) {
    if (!core::samePathName(process.name, mainExecutable)) continue;
    if (process.path.empty() || !wantedPath || core::Path::from(process.path) == wantedPath) return process;
  }
  return std::nullopt;
}

std::string runningWarning(const std::string& appName) { return "Close " + appName + " before uninstalling."; }

}  // namespace uninstaller
