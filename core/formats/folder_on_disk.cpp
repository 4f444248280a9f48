#include "core/formats/folder_on_disk.h"

#include <cstdint>

#include "core/services/crc.h"
#include "core/services/path.h"

namespace core {

FolderOnDisk::FolderOnDisk(const FileSystem& files, const std::string& folder)
    : files_(files), asWritten_(folder.empty()), folder_(Path::from(folder)) {}

// No folder: the entries are read as written, against the current folder.
std::string FolderOnDisk::path(const std::string& relativePath) const {
  if (asWritten_) return relativePath;
  const auto joined = folder_ ? folder_->join(relativePath) : std::nullopt;
  return joined ? joined->text() : std::string();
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
