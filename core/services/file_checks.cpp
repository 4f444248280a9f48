#include "core/services/file_checks.h"

#include "core/services/directory_search.h"

namespace core {
namespace {

bool anyEntry(const std::string& path, bool includeFolders) {
  bool found = false;
  listEntries(path, includeFolders, [&found](const ListedEntry&) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace

bool FileExists(const std::string& path) { return anyEntry(path, false); }

bool FolderExists(const std::string& path) { return anyEntry(path, true); }

}  // namespace core
