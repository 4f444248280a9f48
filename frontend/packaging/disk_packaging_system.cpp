#include "frontend/packaging/disk_packaging_system.h"

#include <windows.h>

#include "core/formats/batch_file.h"
#include "core/services/directory_search.h"
#include "core/services/folder_text.h"

namespace frontend {

bool DiskPackagingSystem::writeBatchFile(const core::Path& path, const std::string& text) {
  return core::writeBatchFile(files_, path, text);
}

std::optional<std::uint64_t> DiskPackagingSystem::fileSize(const core::Path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.text().c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<std::string> DiskPackagingSystem::folderEntries(const core::Path& folder) {
  std::vector<std::string> names;
  core::listEntries(core::entriesPattern(folder), true, [&](const core::ListedEntry& entry) {
    if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    runPendingMessages();
    return true;
  });
  return names;
}

}  // namespace frontend
