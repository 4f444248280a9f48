// The Browse button's folder picker: the shell's folder dialog opened on a start
// folder under a base folder, through the prompt layer, with the chosen path
// returned as the dialog gave it; and the two path helpers it rests on.
#pragma once

#include <string>

namespace installer {

// Shown above the folder tree when the caller gives no title.
inline constexpr const char* kDefaultPickerTitle = "Choose a folder";

// `path` relative to `base`: the path itself on another drive, "." when equal,
// else ".." for each part of `base` past the common ones, then the rest of `path`.
std::string PathDifference(const std::string& base, const std::string& path);

// `path` put onto `base`: a drive or network path stands as it is, a rooted one
// is followed from the base's root, any other from the base, ".." never above
// the root; `path` as written when the base is no path.
std::string joinedPath(const std::string& base, const std::string& path);

class cBrowseForFolder {
 public:
  bool Init(void* ownerWindow, const std::string& baseFolder, const std::string& title);

  // The chosen folder's full path, or empty text when the user cancelled; on a
  // choice `path` becomes the folder relative to the base folder.
  std::string ShowSelect(std::string& path);

  std::string MergePaths(const std::string& base, const std::string& path) const;
  // The absolute form with "." and ".." resolved; `path` unchanged on failure.
  std::string CanonicalPath(const std::string& path) const;

 private:
  void* owner_ = nullptr;
  std::string baseFolder_;
  std::string title_;
};

}  // namespace installer
