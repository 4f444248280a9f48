#include "core/formats/integrity_list_file.h"

#include <vector>

#include "core/formats/folder_on_disk.h"

namespace core {

namespace {

// Entries ending in "hsh", files and folders alike. A folder goes only when it
// is empty: whatever an author keeps in a folder of that name is not ours to
// delete. An entry that cannot be deleted stays.
void deleteOldLists(FileSystem& files, const FolderOnDisk& project, const std::function<void()>& afterEachEntry) {
  const auto folder = project.pathOf("");
  if (!folder) return;
  std::vector<ListedEntry> lists;
  files.listFolder(*folder, [&](const ListedEntry& entry) {
    if (endsInHsh(entry.name)) lists.push_back(entry);
    afterEachEntry();
    return true;
  });
  for (const ListedEntry& entry : lists) {
    const auto path = folder->join(entry.name);
    if (!path) continue;  // a listed name no path holds names nothing to delete
    if (entry.isFolder)
      (void)files.removeEmptyFolder(*path);  // an author's folder with anything in it stays, as said
    else
      (void)files.deleteFile(*path);  // an entry that cannot be deleted stays, as said
  }
}

}  // namespace

IntegrityListWrite writeIntegrityList(FileSystem& files, const std::string& projectFolder,
                                      const IntegrityListSources& sources,
                                      const std::function<void()>& afterEachEntry) {
  const FolderOnDisk project(files, projectFolder);
  const auto unnamedPath = project.pathOf(std::string(kUnnamedIntegrityList));
  if (!unnamedPath) return {std::nullopt, kInvalidName};  // a project folder text that is no path
  deleteOldLists(files, project, afterEachEntry);

  const std::string unnamed(kUnnamedIntegrityList);
  const std::string list = formatIntegrityList(integritySlots(project, sources));
  const FileChange written = files.writeFile(*unnamedPath, list);
  if (!written) return {std::nullopt, written.error};
  std::string name = integrityListName(project.checksum(unnamed), Randome(1, 14).front());
  const auto namedPath = project.pathOf(name);
  if (!namedPath) return {std::nullopt, kInvalidName};
  const FileChange named = files.moveFile(*unnamedPath, *namedPath);
  if (!named) return {std::nullopt, named.error};
  return {std::move(name)};
}

}  // namespace core
