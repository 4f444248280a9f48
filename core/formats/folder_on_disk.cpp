#include "core/formats/folder_on_disk.h"

#include <windows.h>

#include <cstdint>
#include <system_error>
#include <utility>

#include "core/services/crc.h"
#include "core/services/message_pump.h"

namespace core {

FolderOnDisk::FolderOnDisk(std::string folder) : folder_(std::move(folder)) {}

std::string FolderOnDisk::path(const std::string& relativePath) const {
  if (folder_.empty() || folder_.back() == '\\') return folder_ + relativePath;
  return folder_ + "\\" + relativePath;
}

bool FolderOnDisk::exists(const std::string& relativePath) const {
  if (relativePath.empty()) return false;
  const DWORD attributes = GetFileAttributesA(path(relativePath).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FolderOnDisk::checksum(const std::string& relativePath) const {
  if (relativePath.empty()) return {};
  clsCRC crc;
  crc.Algorithm(1);
  std::error_code error;
  std::optional<std::int32_t> value = crc.CalculateFile(path(relativePath), error);
  if (value) return checksumText(static_cast<std::uint32_t>(*value));
  // The calculator gives no value for an empty file but sets no error then.
  return error ? std::string() : std::string("0");
}

std::vector<ListedEntry> FolderOnDisk::entries() const {
  std::vector<ListedEntry> listed;
  listEntries(path("*"), true, [&listed](const ListedEntry& entry) {
    listed.push_back(entry);
    runPendingMessages();
    return true;
  });
  return listed;
}

std::optional<std::string> FolderOnDisk::bytes(const std::string& relativePath) const {
  if (relativePath.empty()) return std::nullopt;
  return disk_.readFile(path(relativePath)).bytes;
}

}  // namespace core
