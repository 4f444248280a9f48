/*
 * Asks the shell for a CSIDL folder's path, giving an empty string when the call fails.
 */
#include "tests/support/special_folders.h"

#include <windows.h>
#include <shlobj.h>

namespace velmora::test {

std::string folderOf(int csidl) {
  char path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, 0, path))) return {};
  return path;
}

}  // namespace velmora::test
