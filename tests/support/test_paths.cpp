/*
 * Reads the test command's environment, joins path pieces, and makes per-test scratch folders
 * under VELMORA_TEST_TMP or the system temp folder.
 */
#include "tests/support/test_paths.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::test {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string joinPath(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  const char separator = '\\';
#else
  const char separator = '/';
#endif
  // An empty folder gives the name alone, and a folder already ending in the separator does not
  // get a second one.
  if (folder.empty() || folder.back() == separator) return folder + name;
  return folder + separator + name;
}

std::string scratchFolder(const std::string& name) {
  std::string root = environment("VELMORA_TEST_TMP");
  if (root.empty()) root = std::filesystem::temp_directory_path().string();
  std::string folder = joinPath(root, name);
  // Removing the folder first means one left from an earlier run starts empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace velmora::test
