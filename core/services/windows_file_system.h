// The file-system port on the real disk.
#pragma once

#include <string>
#include <vector>

#include "core/services/file_system.h"

namespace core {

// Each override maps one FileSystem operation onto ANSI Win32 or C stdio calls. A failure comes
// back as a FileChange holding the system error and its text, read right after the failing call.
class WindowsFileSystem : public FileSystem {
 protected:
  FileRead readFileAt(const Path& path) const override;
  FileChange writeFileAt(const Path& path, const std::string& bytes) override;
  FileChange replaceFileAt(const Path& path, const std::string& bytes) override;
  FileChange writeNewFileAt(const Path& path, const std::string& bytes) override;
  // Only entries that are neither folders nor hidden nor system count, and a root counts as none.
  // anyFileExistsAt also admits hidden and system files.
  bool fileExistsAt(const Path& path) const override;
  bool anyFileExistsAt(const Path& path) const override;
  bool folderExistsAt(const Path& path) const override;
  void listFolderAt(const Path& folder, const std::function<bool(const ListedEntry&)>& visit) const override;
  FileChange createFolderAt(const Path& path) override;
  FileChange copyFileAt(const Path& from, const Path& to) override;
  FileChange copyNewFileAt(const Path& from, const Path& to) override;
  FileChange moveFileAt(const Path& from, const Path& to) override;
  FileChange renameFolderAt(const Path& from, const Path& to) override;
  // A file already missing counts as deleted.
  FileChange deleteFileAt(const Path& path) override;
  FileChange setHiddenAndSystemAt(const Path& path) override;
  // Entries outside the folder's volume-local form, or under a kept folder, stay along with the
  // folders holding them. The first failure becomes the outcome's change.
  FolderRemoval removeFolderAt(const Path& path, const std::vector<Path>& kept) override;
  FileChange removeEmptyFolderAt(const Path& path) override;

  // CopyFile over an existing target; a copy that fails may leave the target cut.
  virtual bool copyBytes(const std::string& from, const std::string& to);
};

}  // namespace core
