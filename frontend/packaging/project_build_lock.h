// One build of a project at a time, across programs and sessions: a named mutex keyed on the
// project folder's identity on its volume, so every spelling of its path (a short name, another
// drive letter for the same share) meets the same lock, and a killed build's lock ends with it.
#pragma once

#include <optional>

#include "core/services/handles.h"
#include "core/services/path.h"
#include "frontend/packaging/package_build.h"

namespace frontend {

class ProjectBuildLock {
 public:
  ProjectBuildLock() = default;
  ProjectBuildLock(const ProjectBuildLock&) = delete;
  ProjectBuildLock& operator=(const ProjectBuildLock&) = delete;
  // Released here: a mutex stays its thread's until released, whoever closes the handle.
  ~ProjectBuildLock();

  // Takes the lock of the project folder, or says why not.
  ProjectHold take(const core::Path& projectFolder);

 private:
  core::UniqueKernelHandle mutex_;  // held when set
};

}  // namespace frontend
