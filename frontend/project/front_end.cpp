#include "frontend/project/front_end.h"

#include <windows.h>

namespace frontend {

std::string programFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  const std::size_t slash = folder.find_last_of('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

core::cTaskDialog& taskDialog() {
  static core::cTaskDialog dialog;
  return dialog;
}

}  // namespace frontend
