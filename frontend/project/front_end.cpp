#include "frontend/project/front_end.h"

#include <windows.h>

namespace frontend {

FrontEndValues& frontEnd() {
  static FrontEndValues values;
  return values;
}

std::string frontEndSettingsKey() { return frontEnd().productRegKey + "\\Settings"; }

std::string frontEndFolder() {
  if (!frontEnd().frontEndFolder.empty()) return frontEnd().frontEndFolder;
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  const std::size_t slash = folder.find_last_of('\\');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

std::string frontEndPicture(const std::string& name) { return frontEndFolder() + "\\i\\" + name; }

core::cTaskDialog& taskDialog() {
  static core::cTaskDialog dialog;
  return dialog;
}

}  // namespace frontend
