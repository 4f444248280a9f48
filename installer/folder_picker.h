// The Browse button's folder picker: the shell's folder dialog opened on a start
// folder under a base folder, through the prompt layer, with the chosen path
// returned; and the two path helpers it rests on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/services/path.h"

namespace installer {

// Shown above the folder tree when the caller gives no title.
inline constexpr const char* kDefaultPickerTitle = "Choose a folder";

// `path` relative to `base`: the path itself on another drive, "." when equal,
// else ".." for each part of `base` past the common ones, then the rest of `path`.
std::string PathDifference(const core::Path& base, const core::Path& path);

// `path` put onto `base`: a drive or network path stands as it is, a rooted one
// is followed from the base's root, any other from the base, ".." never above
// the root; nothing when it names no folder.
std::optional<core::Path> joinedPath(const core::Path& base, std::string_view path);

class cBrowseForFolder {
 public:
  // baseFolder: nothing when the machine names none, and the dialog then starts where it likes.
  bool Init(void* ownerWindow, const std::optional<core::Path>& baseFolder, const std::string& title);

  // The chosen folder, or nothing when the user cancelled or the dialog gave no path; on a choice
  // `path` becomes the folder relative to the base folder.
  std::optional<core::Path> ShowSelect(std::string& path);

  std::optional<core::Path> MergePaths(const std::optional<core::Path>& base, const std::string& path) const;

 private:
  void* owner_ = nullptr;
  std::optional<core::Path> baseFolder_;
  std::string title_;
};

}  // namespace installer
