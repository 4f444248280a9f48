#include "core/services/file_checks.h"

#include "core/services/directory_search.h"

namespace core {
namespace {

// A path holds no wildcard, so the search finds the one entry of that name or none.
bool anyEntry(const Path& path, bool includeFolders) {
  bool found = false;
  listEntries(path.text(), includeFolders, [&found](const ListedEntry&) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace

bool FileExists(const Path& path) { return anyEntry(path, false); }

bool FolderExists(const Path& path) { return anyEntry(path, true); }

}  // namespace core
