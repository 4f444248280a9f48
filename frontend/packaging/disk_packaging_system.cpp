#include "frontend/packaging/disk_packaging_system.h"

#include <windows.h>

#include "core/formats/batch_file.h"
#include "core/services/folder_text.h"

namespace frontend {

ProjectHold DiskPackagingSystem::holdFolder(const std::optional<core::Path>& projectFolder) {
  return projectFolder ? lock_.take(*projectFolder) : ProjectHold::held;
}

bool DiskPackagingSystem::writeBatchFile(const core::Path& path, const std::string& text) {
  return core::writeBatchFile(files_, path, text);
}

// cmd reads a batch file in the OEM code page; a folder with a letter that code page lacks is
// named by its short form, which Windows makes of such letters.
core::Path DiskPackagingSystem::batchReadable(const core::Path& folder) {
  if (core::oemText(folder.text())) return folder;
  char shortForm[MAX_PATH + 1] = {};
  const DWORD length = GetShortPathNameA(folder.text().c_str(), shortForm, sizeof shortForm);
  if (length == 0 || length > MAX_PATH) return folder;
  const std::optional<core::Path> path = core::Path::from(std::string_view(shortForm, length));
  return path && core::oemText(path->text()) ? *path : folder;
}

std::optional<std::uint64_t> DiskPackagingSystem::fileSize(const core::Path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.text().c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> DiskPackagingSystem::folderEntries(const core::Path& folder) {
  std::vector<std::string> names;
  // Through the build's own view of the folder: a build for another version names the list its
  // save set aside, not the one the project folder holds.
  files_.listFolder(folder, [&](const core::ListedEntry& entry) {
    names.push_back(entry.name);
    runPendingMessages();
    return true;
  });
  return names;
}

}  // namespace frontend
