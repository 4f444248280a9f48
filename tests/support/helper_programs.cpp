/*
 * Builds a path in the running executable's own folder.
 */
#include "tests/support/helper_programs.h"

#include <windows.h>

namespace velmora::test {

std::string besideTestProgram(const std::string& fileName) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // With no backslash, npos + 1 wraps to 0, leaving the bare file name.
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + fileName;
}

}  // namespace velmora::test
