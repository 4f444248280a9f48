/*
 * Handles the folder dialog's callbacks, recording the dialog window in the shared folder-dialog
 * state on every call. On initialization it places the dialog at the saved rectangle, first
 * capturing the current one unless keepDialogPlace is set. It then selects the start folder and
 * records the first "Button" child's rectangle and its offset from the dialog's top for the
 * overlay. On each selection change it shows the chosen folder's file-system path as status text.
 */
#include "core/dialogs/folder_dialog_window.h"

#include <shlobj.h>

#include <cstring>

#include "core/dialogs/folder_dialog.h"

namespace core {

void SaveDialogRect(HWND hwnd) {
  RECT rect;
  if (!GetWindowRect(hwnd, &rect)) return;
  folderDialog().dialogRect = {rect.left, rect.top, rect.right, rect.bottom};
}

namespace {

void onInitialized(HWND hwnd) {
  FolderDialogState& state = folderDialog();
  if (!state.keepDialogPlace) SaveDialogRect(hwnd);
  const ScreenRect& r = state.dialogRect;
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  SendMessageA(hwnd, BFFM_SETSELECTIONA, 1, reinterpret_cast<LPARAM>(state.browseFolder.c_str()));

  // With these flags the first button stands in the row of OK and Cancel;
  // the overlay lines up with it.
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // Seven bytes hold "Button" and its NUL, so a longer class name is cut and only its first six
    // characters are compared.
    char name[7] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::strncmp(name, "Button", 6) != 0) continue;
    RECT button;
    GetWindowRect(child, &button);
    state.buttonRect = {button.left, button.top, button.right, button.bottom};
    state.buttonTopOffset = static_cast<short>(button.top - state.dialogRect.top);
    break;
  }
}

void onSelectionChanged(HWND hwnd, LPARAM item) {
  char path[MAX_PATH] = {};
  if (SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(item), path)) {
    SendMessageA(hwnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
  }
}

}  // namespace

int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM) {
  try {
    folderDialog().browseDialogHwnd = hwnd;
    if (uMsg == BFFM_INITIALIZED) onInitialized(hwnd);
    if (uMsg == BFFM_SELCHANGED) onSelectionChanged(hwnd, lParam);
  } catch (...) {
    // The dialog goes on without the extras.
  }
  return 0;
}

}  // namespace core
