// The unpacked package as the integrity check reads it: the files of the package
// root, with their checksums from the installer's own CRC-32 calculator.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/formats/folder_on_disk.h"
#include "core/formats/integrity_list.h"
#include "core/services/path.h"
#include "core/services/windows_file_system.h"

namespace installer {

class PackageFolder final : public core::FolderFiles {
 public:
  explicit PackageFolder(const core::Path& packageRoot) : files_(disk_, packageRoot) {}

  bool exists(const std::string& relativePath) const override { return files_.exists(relativePath); }
  // "0" for an empty file; "" for one that is absent or unreadable.
  std::string checksum(const std::string& relativePath) const override;
  std::optional<std::string> bytes(const std::string& relativePath) const override {
    return files_.bytes(relativePath);
  }
  // The root's files and folders in listing order, hidden and system ones left out. Unlike the
  // front end's scan it lets no messages run: the check runs before the installer has a window.
  std::vector<core::ListedEntry> entries() const;

 private:
  // The check reads the package it runs from, before the installer has its ports.
  core::WindowsFileSystem disk_;
  core::FolderOnDisk files_;
};

}  // namespace installer
