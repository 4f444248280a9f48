// The folder-selection dialog of the front end, with the facts about the open
// dialog (window, rectangle, button row) that the browse button's overlay uses.
#pragma once

#include <string>

namespace core {

struct ScreenRect {
  long left = 0, top = 0, right = 0, bottom = 0;
};

// One dialog at a time, so the state is program-wide.
struct FolderDialogState {
  std::string browseFolder;          // the start folder followed by one NUL
  void* browseDialogHwnd = nullptr;  // the open dialog, as its callback last saw it
  ScreenRect dialogRect;
  ScreenRect buttonRect;  // the dialog's first "Button" child
  short buttonTopOffset = 0;
  // Once set (by a folder creation) every later dialog opens at dialogRect.
  bool keepDialogPlace = false;
  bool includeSubfolders = false;
};

FolderDialogState& folderDialog();

// The chosen folder (a drive root keeps its backslash), or empty on cancel.
std::string BrowseForFolder(const std::string& initialDir, void* ownerHwnd, const std::string& title);

}  // namespace core
