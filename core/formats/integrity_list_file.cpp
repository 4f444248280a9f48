#include "core/formats/integrity_list_file.h"

#include "core/formats/folder_on_disk.h"
#include "core/services/windows_file_system.h"

namespace core {

namespace {

// Entries ending in "hsh", files and folders alike. A folder goes only when it
// is empty: whatever an author keeps in a folder of that name is not ours to
// delete. An entry that cannot be deleted stays.
void deleteOldLists(const core::FolderOnDisk& project, FileSystem& files) {
  for (const core::ListedEntry& entry : project.entries()) {
    if (entry.name == "." || entry.name == ".." || !core::endsInHsh(entry.name)) continue;
    const std::string path = project.path(entry.name);
    if (entry.isFolder)
      files.removeEmptyFolder(path);
    else
      files.deleteFile(path);
  }
}

}  // namespace

IntegrityListWrite writeIntegrityList(const std::string& projectFolder, const core::IntegrityListSources& sources) {
  core::FolderOnDisk project(projectFolder);
  WindowsFileSystem files;
  deleteOldLists(project, files);

  const std::string unnamed(core::kUnnamedIntegrityList);
  std::string list = core::formatIntegrityList(core::integritySlots(project, sources));
  const FileChange written = files.writeFile(project.path(unnamed), list);
  if (!written) return {std::nullopt, written.error};
  std::string name = core::integrityListName(project.checksum(unnamed), core::Randome(1, 14).front());
  const FileChange named = files.moveFile(project.path(unnamed), project.path(name));
  if (!named) return {std::nullopt, named.error};
  return {std::move(name)};
}

}  // namespace core
