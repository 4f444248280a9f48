#include "installer/folder_picker.h"

#include <optional>

#include "core/dialogs/folder_dialog.h"
#include "core/dialogs/prompts.h"
#include "core/services/path.h"

namespace installer {

namespace {

// File-system folders only, a status line, the new dialog style.
constexpr unsigned kPickerFlags = 0x45;

}  // namespace

bool cBrowseForFolder::Init(void* ownerWindow, const std::optional<core::Path>& baseFolder, const std::string& title) {
  owner_ = ownerWindow;
  baseFolder_ = baseFolder;
  title_ = title.empty() ? kDefaultPickerTitle : title;
  return true;
}

std::optional<core::Path> cBrowseForFolder::ShowSelect(std::string& path) {
  // The dialog's callback selects the start folder and shows each highlighted
  // folder's path in the status line.
  const std::optional<core::Path> start = MergePaths(baseFolder_, path);
  core::folderDialog().browseFolder = (start ? start->text() : std::string()) + '\0';
  const std::optional<core::Path> chosen = core::Path::from(
      core::prompts().browseForFolder({owner_, title_, core::folderDialog().browseFolder, kPickerFlags}));
  if (!chosen) return std::nullopt;
  path = baseFolder_ ? PathDifference(*baseFolder_, *chosen) : chosen->text();
  return chosen;
}

std::optional<core::Path> cBrowseForFolder::MergePaths(const std::optional<core::Path>& base,
                                                       const std::string& path) const {
  return base ? joinedPath(*base, path) : core::Path::from(path);
}

}  // namespace installer
