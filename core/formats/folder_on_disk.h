// The files of a folder as the integrity list sees them, read through the caller's file port.
#pragma once

#include <optional>
#include <string>

#include "core/formats/integrity_list.h"
#include "core/services/file_system.h"
#include "core/services/path.h"

namespace core {

class FolderOnDisk final : public FolderFiles {
 public:
  // files: the port the caller was given, which outlives this view.
  FolderOnDisk(const FileSystem& files, Path folder);

  // Any plain file, hidden and system ones too: the self-extractor keeps those
  // attributes, so a check that skipped them could be passed by hiding a file.
  bool exists(const std::string& relativePath) const override;
  // The CRC-32 of the bytes by clsCRC, the file read whole first; "0" for an empty file.
  std::string checksum(const std::string& relativePath) const override;
  std::optional<std::string> bytes(const std::string& relativePath) const override;

  // The folder itself.
  const Path& folder() const { return folder_; }
  // The entry's path below the folder; nothing for an entry that would leave it or holds a name
  // no file may have.
  std::optional<Path> path(const std::string& relativePath) const;

 private:
  const FileSystem& files_;
  Path folder_;
};

}  // namespace core
