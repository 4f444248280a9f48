// The project folder as a build for another version sees it, with every change set aside: what
// the save and the staging write below the project goes into a folder of the build's own, what
// they delete is only hidden from this view, and the project's own files stay byte for byte as
// they were. A write of the bytes a file already holds changes nothing and sets nothing aside.
// The "compiled" folder, where the package lands, and everything outside the project are the
// disk itself. Portable: it works on any file port.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/services/file_system.h"
#include "core/services/path.h"

namespace frontend {

class ProjectOverlay final : public core::FileSystem {
 public:
  // disk: the file port beneath, which outlives this view; aside: an empty folder of the build's own.
  ProjectOverlay(core::FileSystem& disk, core::Path project, core::Path aside);

  // The project's root entries the view holds in the aside folder only (files, and folders the
  // project lacks), and the project's folders with something aside below them.
  std::vector<std::string> asideEntries() const;
  std::vector<std::string> mergedFolders() const;
  const core::Path& asideFolder() const { return aside_; }

 protected:
  core::FileRead readFileAt(const core::Path& path) const override;
  core::FileChange writeFileAt(const core::Path& path, const std::string& bytes) override;
  core::FileChange replaceFileAt(const core::Path& path, const std::string& bytes) override;
  core::FileChange writeNewFileAt(const core::Path& path, const std::string& bytes) override;
  bool fileExistsAt(const core::Path& path) const override;
  bool anyFileExistsAt(const core::Path& path) const override;
  bool folderExistsAt(const core::Path& path) const override;
  void listFolderAt(const core::Path& folder,
                    const std::function<bool(const core::ListedEntry&)>& visit) const override;
  core::FileChange createFolderAt(const core::Path& path) override;
  core::FileChange copyFileAt(const core::Path& from, const core::Path& to) override;
  core::FileChange copyNewFileAt(const core::Path& from, const core::Path& to) override;
  core::FileChange moveFileAt(const core::Path& from, const core::Path& to) override;
  core::FileChange renameFolderAt(const core::Path& from, const core::Path& to) override;
  core::FileChange deleteFileAt(const core::Path& path) override;
  core::FileChange setHiddenAndSystemAt(const core::Path& path) override;
  core::FolderRemoval removeFolderAt(const core::Path& path, const std::vector<core::Path>& kept) override;
  core::FileChange removeEmptyFolderAt(const core::Path& path) override;

 private:
  enum class Mark { aside, gone };

  // The path below the project that the view stands in for, or nothing for the disk's own.
  bool overlaid(const core::Path& path) const;
  std::optional<core::Path> asidePath(const core::Path& path) const;
  // The mark of the path or of the nearest folder above it that has one.
  std::optional<Mark> markOf(const core::Path& path) const;
  bool gone(const core::Path& path) const;
  // An existence test of the disk, asked where the view finds the path.
  using ExistenceTest = bool (core::FileSystem::*)(const core::Path&) const;
  bool seen(const core::Path& path, ExistenceTest test) const;
  core::FileChange setAside(const core::Path& path, const std::string& bytes);
  core::FileChange makeAsideFolders(const core::Path& folder);
  core::FileChange hide(const core::Path& path);

  core::FileSystem& disk_;
  core::Path project_;
  core::Path compiled_;
  core::Path aside_;
  std::map<core::Path, Mark> marks_;
};

}  // namespace frontend
