#include "core/services/special_folder.h"

#include <windows.h>

#include <shlobj.h>

#include "core/services/file_checks.h"
#include "core/services/folder_text.h"

namespace core {

// The path straight from the shell, with no item list to free: under Wine the list's
// allocator library costs a program's start more than the look-up itself.
std::string GetSpecialFolder(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) || path[0] == '\0') return "";
  return closedFolderText(path);
}

std::string GetSpecialFolder(FolderRole role) { return GetSpecialFolder(static_cast<int>(role)); }

std::optional<Path> GetSpecialFolderPath(int csidl) { return Path::from(GetSpecialFolder(csidl)); }

std::optional<Path> GetSpecialFolderPath(FolderRole role) { return GetSpecialFolderPath(static_cast<int>(role)); }

}  // namespace core
