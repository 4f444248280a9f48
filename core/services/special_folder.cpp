#include "core/services/special_folder.h"

#include <windows.h>

#include <shlobj.h>

#include "core/services/file_checks.h"
#include "core/services/handles.h"

namespace core {

std::string GetSpecialFolder(int csidl) {
  UniqueCoTaskMem<LPITEMIDLIST> idList;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, idList.put()))) return "";
  char path[MAX_PATH] = {};
  if (!SHGetPathFromIDListA(idList.get(), path)) return "";
  std::string folder(path);
  // Some systems already return a root or folder with its backslash.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::string GetSpecialFolder(FolderRole role) { return GetSpecialFolder(static_cast<int>(role)); }

}  // namespace core
