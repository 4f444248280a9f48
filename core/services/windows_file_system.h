// The file-system port on the real disk.
#pragma once

#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace core {

class WindowsFileSystem : public FileSystem {
 public:
  FileRead readFile(const std::string& path) const override;
  FileChange writeFile(const std::string& path, const std::string& bytes) override;
  FileChange writeNewFile(const std::string& path, const std::string& bytes) override;
  bool fileExists(const std::string& path) const override;
  bool anyFileExists(const std::string& path) const override;
  bool folderExists(const std::string& path) const override;
  void listFolder(const std::string& folder, const std::function<bool(const ListedEntry&)>& visit) const override;
  FileChange createFolder(const std::string& path) override;
  FileChange copyFile(const std::string& from, const std::string& to) override;
  FileChange copyNewFile(const std::string& from, const std::string& to) override;
  FileChange moveFile(const std::string& from, const std::string& to) override;
  FileChange renameFolder(const std::string& from, const std::string& to) override;
  FileChange deleteFile(const std::string& path) override;
  FileChange setHiddenAndSystem(const std::string& path) override;
  using FileSystem::removeFolder;
  FileChange removeFolder(const std::string& path, const std::vector<std::string>& kept) override;
  FileChange removeEmptyFolder(const std::string& path) override;

 protected:
  // CopyFile over an existing target; a copy that fails may leave the target cut.
  virtual bool copyBytes(const std::string& from, const std::string& to);
};

}  // namespace core
