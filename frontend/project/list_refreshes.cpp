/*
 * Rebuilds the font list and the application's file and folder lists from the project's "fonts"
 * and "files" subfolders, as bare names or as paths relative to "files".
 */
#include "frontend/project/list_refreshes.h"

#include "core/services/dir_recurse.h"
#include "core/services/directory_search.h"
#include "frontend/project/save_rules.h"

namespace frontend {

std::vector<std::string> fontFiles(const std::string& projectFolder) {
  std::vector<std::string> names;
  core::listEntries(projectFolder + "\\fonts\\*", true, [&names](const core::ListedEntry& entry) {
    // The dot entries and names isFontEntry rejects are skipped; returning true lets the listing
    // go on.
    if (entry.name != "." && entry.name != ".." && isFontEntry(entry.name)) names.push_back(entry.name);
    return true;
  });
  return names;
}

std::vector<std::string> appFiles(const std::string& projectFolder) {
  const std::string root = projectFolder + "\\files";
  std::vector<std::string> paths;
  core::FindFilesRecursive(paths, root, "*.*");
  // Each found path is rewritten in place relative to the "files" folder.
  for (std::string& path : paths) path = relativeToRoot(path, root);
  return paths;
}

std::vector<std::string> appFolders(const std::string& projectFolder) {
  const std::string root = projectFolder + "\\files";
  std::vector<std::string> paths;
  core::ListFoldersRecursive(paths, root + "\\");
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::string rest = relativeToRoot(path, root);
    // A result that relativeToRoot gives back as the root string itself is left out of the list.
    if (rest != root) folders.push_back(std::move(rest));
  }
  return folders;
}

}  // namespace frontend
