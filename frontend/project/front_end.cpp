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

std::string FrontEndValues::picture(const std::string& name) const {
  const std::optional<core::Path> file = frontEndFolder ? (*frontEndFolder / "i").join(name) : std::nullopt;
  return file ? file->text() : std::string();
}

core::cTaskDialog& taskDialog() {
  static core::cTaskDialog dialog;
  return dialog;
}

}  // namespace frontend
