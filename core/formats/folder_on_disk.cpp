/*
 * Gives the integrity list a view of files below one folder: their paths, whether they exist,
 * their bytes and their CRC-32. All reads go through the caller's FileSystem.
 */
#include "core/formats/folder_on_disk.h"

#include <cstdint>

#include "core/services/crc.h"
#include "core/services/path.h"

namespace core {

// When the folder text is no path, folder_ stays empty and every lookup below finds nothing.
FolderOnDisk::FolderOnDisk(const FileSystem& files, const std::string& folder)
    : files_(files), folder_(Path::from(folder)) {}

std::optional<Path> FolderOnDisk::pathOf(const std::string& relativePath) const {
  return folder_ ? folder_->join(relativePath) : std::nullopt;
}

std::string FolderOnDisk::path(const std::string& relativePath) const {
  const auto joined = pathOf(relativePath);
  return joined ? joined->text() : std::string();
}

bool FolderOnDisk::exists(const std::string& relativePath) const {
  // An empty entry would name the folder itself, so it is refused here as a file.
  const auto file = relativePath.empty() ? std::nullopt : pathOf(relativePath);
  return file && files_.anyFileExists(*file);
}

std::string FolderOnDisk::checksum(const std::string& relativePath) const {
  const std::optional<std::string> read = bytes(relativePath);
  // A file that cannot be read gives an empty checksum.
  if (!read) return {};
  clsCRC crc;
  crc.Algorithm(1);
  return checksumText(static_cast<std::uint32_t>(crc.CalculateString(*read)));
}

std::optional<std::string> FolderOnDisk::bytes(const std::string& relativePath) const {
  const auto file = relativePath.empty() ? std::nullopt : pathOf(relativePath);
  // An empty entry, a path that leaves the folder, or a failed read each give nothing.
  return file ? files_.readFile(*file).bytes : std::nullopt;
}

}  // namespace core
