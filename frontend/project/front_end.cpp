/*
 * Finds the running program's folder, builds picture paths below the front end's "i" folder, and
 * hands out one shared task dialog.
 */
#include "frontend/project/front_end.h"

#include <windows.h>

#include "core/services/path.h"

namespace frontend {

std::optional<core::Path> programFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const auto program = core::Path::from(std::string_view(path, length));
  return program ? program->parent() : std::nullopt;
}

std::optional<core::Path> FrontEndValues::picture(core::FixedName name) const {
  return frontEndFolder ? std::optional(*frontEndFolder / "i" / name) : std::nullopt;
}

core::cTaskDialog& taskDialog() {
  // A function-local static: built on the first call, the same object afterwards.
  static core::cTaskDialog dialog;
  return dialog;
}

}  // namespace frontend
