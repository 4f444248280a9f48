// The file-system port on the real disk.
#pragma once

#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace core {

class WindowsFileSystem : public FileSystem {
 protected:
  FileRead readFileAt(const std::string& path) const override;
  FileChange writeFileAt(const std::string& path, const std::string& bytes) override;
  FileChange writeNewFileAt(const std::string& path, const std::string& bytes) override;
  bool fileExistsAt(const std::string& path) const override;
  bool anyFileExistsAt(const std::string& path) const override;
  bool folderExistsAt(const std::string& path) const override;
  void listFolderAt(const std::string& folder, const std::function<bool(const ListedEntry&)>& visit) const override;
  FileChange createFolderAt(const std::string& path) override;
  FileChange copyFileAt(const std::string& from, const std::string& to) override;
  FileChange copyNewFileAt(const std::string& from, const std::string& to) override;
  FileChange moveFileAt(const std::string& from, const std::string& to) override;
  FileChange renameFolderAt(const std::string& from, const std::string& to) override;
  FileChange deleteFileAt(const std::string& path) override;
  FileChange setHiddenAndSystemAt(const std::string& path) override;
  FileChange removeFolderAt(const std::string& path, const std::vector<std::string>& kept) override;
  FileChange removeEmptyFolderAt(const std::string& path) override;

  // CopyFile over an existing target; a copy that fails may leave the target cut.
  virtual bool copyBytes(const std::string& from, const std::string& to);
};

}  // namespace core
