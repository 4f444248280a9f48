#include "frontend/project/project_disk.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/services/path.h"
#include "frontend/project/save_rules.h"

namespace frontend {
namespace {

// Below a folder: a folder's files before those of its subfolders, and each folder before the
// folders inside it, as the installer creates and fills them.
struct FolderTree {
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::uint64_t bytes = 0;  // the files' sizes added up
};

void walk(const core::FileSystem& files, const core::Path& folder, const std::string& relative, FolderTree& tree) {
  std::vector<std::string> subfolders;
  files.listFolder(folder, [&](const core::ListedEntry& entry) {
    if (entry.isFolder) {
      subfolders.push_back(entry.name);
    } else {
      tree.files.push_back(relative + entry.name);
      tree.bytes += entry.size;
    }
    return true;
  });
  for (const std::string& name : subfolders) {
    tree.folders.push_back(relative + name);
    const auto subfolder = folder.join(name);
    // not a path join: `name + "\\"` the list's entry, a folder marked by its closing separator
    if (subfolder) walk(files, *subfolder, relative + name + "\\", tree);
  }
}

FolderTree treeBelow(const core::FileSystem& files, const core::Path& folder) {
  FolderTree tree;
  walk(files, folder, "", tree);
  return tree;
}

std::vector<std::string> entriesIn(const core::FileSystem& files, const core::Path& folder,
                                   const core::PackageList& list) {
  std::vector<std::string> names;
  files.listFolder(folder, [&](const core::ListedEntry& entry) {
    if (list.listed == nullptr || list.listed(entry.name)) names.push_back(entry.name);
    return true;
  });
  return names;
}

// The list's entries, with each tree walked once for all the lists it fills.
std::vector<std::string> entriesOf(const core::PackageList& list, const core::Path& folder,
                                   const core::FileSystem& files, const std::function<const FolderTree&()>& tree) {
  switch (list.source) {
    case core::ListSource::folderEntries:
      return entriesIn(files, folder, list);
    case core::ListSource::filesBelow:
      return tree().files;
    case core::ListSource::foldersBelow:
      return tree().folders;
    case core::ListSource::window:
    case core::ListSource::none:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> listOnDisk(const core::Path& projectFolder, const core::PackageList& list,
                                    const core::FileSystem& files) {
  const auto folder = projectFolder.join(list.sourceFolder);
  if (!folder) return {};
  FolderTree walked;
  return entriesOf(list, *folder, files, [&]() -> const FolderTree& { return walked = treeBelow(files, *folder); });
}

ProjectRecord recordAsSaved(ProjectRecord project, const core::FileSystem& files) {
  // A record without a folder has nothing on disk: its rebuilt lists are empty.
  const std::optional<core::Path>& projectFolder = project.projectFolder;
  std::map<core::Path, FolderTree> trees;
  const auto treeOf = [&](const core::Path& folder) -> const FolderTree& {
    auto found = trees.find(folder);
    if (found == trees.end()) found = trees.emplace(folder, treeBelow(files, folder)).first;
    return found->second;
  };
  for (const core::PackageList* list : keptLists()) {
    if (!core::rebuiltAtSave(*list)) continue;
    const std::optional<core::Path> folder = projectFolder ? projectFolder->join(list->sourceFolder) : std::nullopt;
    project.lists[std::string(list->file)] =
        folder ? entriesOf(*list, *folder, files, [&]() -> const FolderTree& { return treeOf(*folder); })
               : std::vector<std::string>{};
  }
  core::ProjectSettings& s = project.settings;
  s.appSize = std::to_string(projectFolder ? treeOf(*projectFolder / "files").bytes : 0);
  s.justRunMode = 0;
  if (clearsCleanItAll(s.defaultInstallLocation)) s.cleanItAll = 0;
  return project;
}

}  // namespace frontend
