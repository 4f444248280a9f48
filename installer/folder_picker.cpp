#include "installer/folder_picker.h"

#include <windows.h>

#include "core/dialogs/folder_dialog.h"
#include "core/dialogs/prompts.h"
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

std::string cBrowseForFolder::CanonicalPath(const std::string& path) const {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) return path;
  // A folder keeps no trailing backslash unless it is a drive root.
  return core::pathTextOrAsWritten(std::string_view(full, length));
}

}  // namespace installer
