// The run's folders as path values. The run's values hold them as start-up read them (the
// registry, the program's own file name); a text that is no path gives nothing, and nothing is
// then made of it.
#pragma once

#include <optional>

#include "core/services/path.h"
#include "frontend/project/front_end.h"

namespace frontend {

inline std::optional<core::Path> workspacePath(const FrontEndValues& values) {
  return core::Path::from(values.workspaceFolder);
}
inline std::optional<core::Path> frontEndPath(const FrontEndValues& values) {
  return core::Path::from(values.frontEndFolder);
}

}  // namespace frontend
