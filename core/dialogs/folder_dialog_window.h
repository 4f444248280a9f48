// The Win32 side of the folder dialog: the callback the real dialog reports
// to, and the saving of the dialog's rectangle.
#pragma once

#include <windows.h>

namespace core {

void SaveDialogRect(HWND hwnd);
int CALLBACK BrowseCallbackProc(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

}  // namespace core
