// Whether the application's main executable runs: the match by file name that flags it on the
// welcome page, and the match by name and full path that picks the process the button ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/services/path.h"

namespace uninstaller {

struct RunningProcess {
  std::string name;  // the executable's file name
  unsigned long id = 0;
  std::optional<core::Path> path;  // the executable's full path; nothing when the process cannot be asked
};

// Whether a snapshot's entry can be a program of the application: the system's idle process
// (identifier 0) and its kernel process ("System", which runs no image file) are none, nor is
// this program itself. Judged by what the entry is, never by where the snapshot lists it.
bool mayBeApplication(const RunningProcess& process, unsigned long ownId);

// The first process whose name equals the main executable's, letter case aside.
std::optional<RunningProcess> runningApplication(const std::vector<RunningProcess>& processes,
                                                 const std::string& mainExecutable);

// The first process that runs the executable of the install folder itself: a program of the same
// name elsewhere is never ended.
std::optional<RunningProcess> applicationToEnd(const std::vector<RunningProcess>& processes,
                                               const std::string& mainExecutable, const core::Path& installFolder);

// The process that keeps a removal without a person from starting: one of the main executable's
// name, as the welcome page flags it, unless it is known to run a program of that name elsewhere.
std::optional<RunningProcess> blockingApplication(const std::vector<RunningProcess>& processes,
                                                  const std::string& mainExecutable, const core::Path& installFolder);

std::string runningWarning(const std::string& appName);

}  // namespace uninstaller
