#include "core/formats/folder_on_disk.h"

#include <cstdint>
#include <utility>

#include "core/services/crc.h"
#include "core/services/path.h"

namespace core {

FolderOnDisk::FolderOnDisk(const FileSystem& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

// No folder: the entries are read as written, against the current folder.
std::string FolderOnDisk::path(const std::string& relativePath) const {
  return folder_.empty() ? relativePath : joinedPathText(folder_, relativePath);
}

bool FolderOnDisk::exists(const std::string& relativePath) const {
  return !relativePath.empty() && files_.anyFileExists(path(relativePath));
}

std::string FolderOnDisk::checksum(const std::string& relativePath) const {
  const std::optional<std::string> read = bytes(relativePath);
  if (!read) return {};
  clsCRC crc;
  crc.Algorithm(1);
  return checksumText(static_cast<std::uint32_t>(crc.CalculateString(*read)));
}

std::optional<std::string> FolderOnDisk::bytes(const std::string& relativePath) const {
  if (relativePath.empty()) return std::nullopt;
  return files_.readFile(path(relativePath)).bytes;
}

}  // namespace core
