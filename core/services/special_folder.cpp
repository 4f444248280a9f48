#include "core/services/special_folder.h"

#include <windows.h>

#include <shlobj.h>

#include "core/services/file_checks.h"
#include "core/services/handles.h"

namespace core {
namespace {

struct ItemIdListTraits {
  using Handle = LPITEMIDLIST;
  static Handle empty() { return nullptr; }
  static void close(Handle h) { CoTaskMemFree(h); }
};

}  // namespace

std::string GetSpecialFolder(int csidl) {
  LPITEMIDLIST raw = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &raw))) return "";
  UniqueHandle<ItemIdListTraits> idList(raw);
  char path[MAX_PATH] = {};
  if (!SHGetPathFromIDListA(idList.get(), path)) return "";
  std::string folder(path);
  // Some systems already return a root or folder with its backslash.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::string GetSpecialFolder(FolderRole role) { return GetSpecialFolder(static_cast<int>(role)); }

bool MachineFolders::folderExists(const std::string& path) const { return FolderExists(path); }

}  // namespace core
