/*
 * Lists a folder's tree with the Windows find-file calls, keeping a stack of folders still to list
 * as paths relative to the root, so each entry reaches visit as it is listed.
 */
#include "installer/folder_tree.h"

#include <windows.h>

#include <vector>

#include "core/services/handles.h"
#include "core/services/folder_text.h"
#include "core/services/path.h"

namespace installer {

void walkTree(const core::Path& folder,
              const std::function<bool(const std::string& relative, unsigned long attributes)>& visit) {
  // The empty path is the root itself; taken from the back, the folder listed last is walked
  // first.
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string relative = pending.back();
    pending.pop_back();
    // The walk adds only names the listing gave below the folder.
    const auto below = folder.join(relative);
    if (!below) continue;
    WIN32_FIND_DATAA found{};
    const core::UniqueFindHandle search(FindFirstFileA(core::entriesPattern(*below).c_str(), &found));
    if (!search) continue;
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      const std::string entry = relative + name + (isFolder ? "\\" : "");
      // A false return drops every folder still pending.
      if (!visit(entry, found.dwFileAttributes)) return;
      if (isFolder) pending.push_back(entry);
    } while (FindNextFileA(search.get(), &found));
  }
}

}  // namespace installer
