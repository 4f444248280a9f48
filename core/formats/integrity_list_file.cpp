#include "core/formats/integrity_list_file.h"

#include <vector>

#include "core/formats/folder_on_disk.h"

namespace core {

namespace {

// Entries ending in "hsh", files and folders alike. A folder goes only when it
// is empty: whatever an author keeps in a folder of that name is not ours to
// delete. An entry that cannot be deleted stays.
void deleteOldLists(FileSystem& files, const FolderOnDisk& project, const std::function<void()>& afterEachEntry) {
  std::vector<ListedEntry> lists;
  files.listFolder(project.folder(), [&](const ListedEntry& entry) {
    if (endsInHsh(entry.name)) lists.push_back(entry);
    afterEachEntry();
    return true;
  });
  for (const ListedEntry& entry : lists) {
    // A listed name no path holds names nothing to delete.
    const std::optional<Path> path = project.path(entry.name);
    if (!path) continue;
    if (entry.isFolder)
      (void)files.removeEmptyFolder(*path);  // an author's folder with anything in it stays, as said
    else
      (void)files.deleteFile(*path);  // an entry that cannot be deleted stays, as said
  }
}

}  // namespace

IntegrityListWrite writeIntegrityList(FileSystem& files, const Path& projectFolder, const IntegrityListSources& sources,
                                      const std::function<void()>& afterEachEntry) {
  const FolderOnDisk project(files, projectFolder);
  deleteOldLists(files, project, afterEachEntry);

  const Path unnamed = projectFolder / FixedName(kUnnamedIntegrityList);
  const std::string list = formatIntegrityList(integritySlots(project, sources));
  const FileChange written = files.writeFile(unnamed, list);
  if (!written) return {std::nullopt, written.error};
  std::string name = integrityListName(project.checksum(std::string(kUnnamedIntegrityList)), Randome(1, 14).front());
  // Made of the list's symbols and its extension, the name is one plain name of the folder.
  const auto namedPath = projectFolder.join(name);
  if (!namedPath) return {std::nullopt, kInvalidName};
  const FileChange named = files.moveFile(unnamed, *namedPath);
  if (!named) return {std::nullopt, named.error};
  return {std::move(name)};
}

}  // namespace core
