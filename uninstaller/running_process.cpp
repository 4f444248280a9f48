/*
 * Picks a process from a snapshot in three ways. runningApplication matches the file name alone.
 * applicationToEnd also needs the full path inside the install folder. blockingApplication lies
 * between them: a path that is not known on either side still counts as a match.
 */
#include "uninstaller/running_process.h"

#include "core/services/path.h"

namespace uninstaller {

bool mayBeApplication(const RunningProcess& process, unsigned long ownId) {
  constexpr unsigned long kIdleProcessId = 0;
  if (process.id == kIdleProcessId || process.id == ownId) return false;
  // Only a "System" entry whose path could not be read is dropped; one that came with a path is
  // kept as a possible program.
  return !(process.name == "System" && !process.path);
}

std::optional<RunningProcess> runningApplication(const std::vector<RunningProcess>& processes,
                                                 const std::string& mainExecutable) {
  for (const RunningProcess& process : processes) {
    if (core::samePathName(process.name, mainExecutable)) return process;
  }
  return std::nullopt;
}

std::optional<RunningProcess> applicationToEnd(const std::vector<RunningProcess>& processes,
                                               const std::string& mainExecutable, const core::Path& installFolder) {
  // The record's program name is outside text: one that would leave the install folder names no program of it.
  const auto wantedPath = mainExecutable.empty() ? std::nullopt : installFolder.join(mainExecutable);
  if (!wantedPath) return std::nullopt;
  for (const RunningProcess& process : processes) {
    if (core::samePathName(process.name, mainExecutable) && process.path == wantedPath) return process;
  }
  return std::nullopt;
}

std::optional<RunningProcess> blockingApplication(const std::vector<RunningProcess>& processes,
                                                  const std::string& mainExecutable, const core::Path& installFolder) {
  const auto wantedPath = installFolder.join(mainExecutable);
  for (const RunningProcess& process : processes) {
    if (!core::samePathName(process.name, mainExecutable)) continue;
    // A process path that could not be read, or a join that leaves the install folder, makes the
    // process blocking; only a path known to differ clears it.
    if (!process.path || !wantedPath || process.path == wantedPath) return process;
  }
  return std::nullopt;
}

std::string runningWarning(const std::string& appName) { return "Close " + appName + " before uninstalling."; }

}  // namespace uninstaller
