#include "core/formats/integrity_list_file.h"

#include <windows.h>

#include "core/formats/folder_on_disk.h"
#include "core/services/windows_file_system.h"

namespace core {

namespace {

// Entries ending in "hsh", files and folders alike. A folder goes only when it
// is empty: whatever an author keeps in a folder of that name is not ours to
// delete. An entry that cannot be deleted stays.
void deleteOldLists(const core::FolderOnDisk& project) {
  for (const core::ListedEntry& entry : project.entries()) {
    if (entry.name == "." || entry.name == ".." || !core::endsInHsh(entry.name)) continue;
    std::string path = project.path(entry.name);
    if (entry.isFolder)
      RemoveDirectoryA(path.c_str());
    else
      DeleteFileA(path.c_str());
  }
}

}  // namespace

IntegrityListWrite writeIntegrityList(const std::string& projectFolder, const core::IntegrityListSources& sources) {
  core::FolderOnDisk project(projectFolder);
  deleteOldLists(project);

  const std::string unnamed(core::kUnnamedIntegrityList);
  std::string list = core::formatIntegrityList(core::integritySlots(project, sources));
  const FileChange written = WindowsFileSystem().writeFile(project.path(unnamed), list);
  if (!written) return {std::nullopt, written.error};
  std::string name = core::integrityListName(project.checksum(unnamed), core::Randome(1, 14).front());
  if (!MoveFileA(project.path(unnamed).c_str(), project.path(name).c_str())) return {std::nullopt, GetLastError()};
  return {std::move(name)};
}

}  // namespace core
