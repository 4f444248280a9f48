#include "installer/folder_picker.h"

#include <optional>

#include "core/dialogs/folder_dialog.h"
#include "core/dialogs/prompts.h"
#include "core/services/full_path.h"
#include "core/services/path.h"

namespace installer {

namespace {

// File-system folders only, a status line, the new dialog style.
constexpr unsigned kPickerFlags = 0x45;

}  // namespace

bool cBrowseForFolder::Init(void* ownerWindow, const std::string& baseFolder, const std::string& title) {
  owner_ = ownerWindow;
  baseFolder_ = baseFolder;
  title_ = title.empty() ? kDefaultPickerTitle : title;
  return true;
}

std::string cBrowseForFolder::ShowSelect(std::string& path) {
  // The dialog's callback selects the start folder and shows each highlighted
  // folder's path in the status line.
  core::folderDialog().browseFolder = MergePaths(baseFolder_, path) + '\0';
  const std::string chosen =
      core::prompts().browseForFolder({owner_, title_, core::folderDialog().browseFolder, kPickerFlags});
  if (chosen.empty()) return {};
  path = PathDifference(baseFolder_, chosen);
  return chosen;
}

std::string cBrowseForFolder::MergePaths(const std::string& base, const std::string& path) const {
  return CanonicalPath(joinedPath(base, path));
}

// A folder keeps no trailing backslash unless it is a drive root.
std::string cBrowseForFolder::CanonicalPath(const std::string& path) const {
  const std::optional<core::Path> full = core::fullPathOf(path);
  return full ? full->text() : path;
}

}  // namespace installer
