#include "frontend/project/front_end.h"

#include <windows.h>

#include "core/services/path.h"

namespace frontend {

std::string programFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const auto program = core::Path::from(std::string_view(path, length));
  const auto folder = program ? program->parent() : std::nullopt;
  return folder ? folder->text() : std::string();
}

std::string FrontEndValues::picture(const std::string& name) const {
  const std::optional<core::Path> folder = frontEndPath(*this);
  const std::optional<core::Path> file = folder ? (*folder / "i").join(name) : std::nullopt;
  return file ? file->text() : std::string();
}

core::cTaskDialog& taskDialog() {
  static core::cTaskDialog dialog;
  return dialog;
}

}  // namespace frontend
