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
  FolderOnDisk(const FileSystem& files, const std::string& folder);

  // Any plain file, hidden and system ones too: the self-extractor keeps those
  // attributes, so a check that skipped them could be passed by hiding a file.
  bool exists(const std::string& relativePath) const override;
  // The CRC-32 of the bytes by clsCRC, the file read whole first; "0" for an empty file.
  std::string checksum(const std::string& relativePath) const override;
  std::optional<std::string> bytes(const std::string& relativePath) const override;

  // The entry's path below the folder (an empty entry names the folder); nothing for an entry that
  // would leave it or below a folder text that is no path.
  std::optional<Path> pathOf(const std::string& relativePath) const;
  // The same as text; empty text, which names no file, where there is no path.
  std::string path(const std::string& relativePath) const;

 private:
  const FileSystem& files_;
  std::optional<Path> folder_;
};

}  // namespace core
