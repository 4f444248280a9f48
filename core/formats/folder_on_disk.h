// The files of a folder on disk as the integrity list sees them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/integrity_list.h"
#include "core/services/directory_search.h"
#include "core/services/windows_file_system.h"

namespace core {

class FolderOnDisk final : public FolderFiles {
 public:
  explicit FolderOnDisk(std::string folder);

  // Any plain file, hidden and system ones too: the self-extractor keeps those
  // attributes, so a check that skipped them could be passed by hiding a file.
  bool exists(const std::string& relativePath) const override;
  // The CRC-32 of the bytes by clsCRC; "0" for an empty file.
  std::string checksum(const std::string& relativePath) const override;
  std::optional<std::string> bytes(const std::string& relativePath) const override;

  std::string path(const std::string& relativePath) const;
  // The folder's files and subfolders in listing order, without hidden and system
  // entries; pending window messages run once per entry, as the scan may be long.
  std::vector<ListedEntry> entries() const;

 private:
  std::string folder_;
  WindowsFileSystem disk_;
};

}  // namespace core
