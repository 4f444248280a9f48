#include "uninstaller/running_process.h"

#include <algorithm>

namespace uninstaller {
namespace {

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

std::optional<RunningProcess> runningApplication(const std::vector<RunningProcess>& processes,
                                                 const std::string& mainExecutable) {
  const std::string wanted = lowered(mainExecutable);
  for (const RunningProcess& process : processes) {
    if (lowered(process.name) == wanted) return process;
  }
  return std::nullopt;
}

std::optional<RunningProcess> applicationToEnd(const std::vector<RunningProcess>& processes,
                                               const std::string& mainExecutable, const std::string& installFolder) {
  if (mainExecutable.empty() || installFolder.empty()) return std::nullopt;
  const std::string wantedName = lowered(mainExecutable);
  const std::string wantedPath = lowered(installFolder + "\\" + mainExecutable);
  for (const RunningProcess& process : processes) {
    if (lowered(process.name) == wantedName && lowered(process.path) == wantedPath) return process;
  }
  return std::nullopt;
}

std::string runningWarning(const std::string& appName) { return "Close " + appName + " before uninstalling."; }

}  // namespace uninstaller
