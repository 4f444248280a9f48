/*
 * Keeps the program-wide folder-dialog state in one function-local static. It starts a browse by
 * storing the start folder plus one NUL there and passing it, with fixed flags, to the active
 * prompt layer.
 */
#include "core/dialogs/folder_dialog.h"

#include "core/dialogs/prompts.h"

namespace core {

namespace {
// BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT
constexpr unsigned kBrowseFlags = 1 | 2 | 4;
}  // namespace

FolderDialogState& folderDialog() {
  static FolderDialogState state;
  return state;
}

std::string BrowseForFolder(const std::string& initialDir, void* ownerHwnd, const std::string& title) {
  folderDialog().browseFolder = initialDir + '\0';
  FolderDialogRequest request{ownerHwnd, title, folderDialog().browseFolder, kBrowseFlags};
  return prompts().browseForFolder(request);
}

}  // namespace core
