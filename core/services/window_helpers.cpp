/*
 * Thin wrappers over Win32 window calls, holding one piece of file-level state: the hand cursor
 * handle, which SetHandCursor loads from the system set. SetWindowIcons first walks the owner
 * chain up to the window that has no owner, then calls sendIcon once for the large size and once
 * for the small size. Each icon is loaded with LR_SHARED and is sent to both that top owner and
 * the window.
 */
#include "core/services/window_helpers.h"

namespace core {
namespace {

// Shared cursors and icons belong to the system and are never destroyed.
HCURSOR handCursor = nullptr;

void sendIcon(HWND top, HWND hwnd, const std::string& name, WPARAM which, int width, int height) {
  const auto icon = reinterpret_cast<LPARAM>(
      LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, width, height, LR_SHARED));
  if (top != nullptr) SendMessageA(top, WM_SETICON, which, icon);
  SendMessageA(hwnd, WM_SETICON, which, icon);
}

}  // namespace

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // The buffer is one longer than the reported length because GetWindowTextA counts room for the
  // terminating null. The string is then cut to the count actually copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetHandCursor() {
  handCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
  if (handCursor != nullptr) SetCursor(handCursor);
}

void DragForm(HWND window) {
  // Capture is released first so the WM_NCLBUTTONDOWN on HTCAPTION starts the system's own caption
  // drag with the mouse free.
  ReleaseCapture();
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void SetWindowIcons(HWND hwnd, const std::string& iconResourceName, bool alsoTopOwner) {
  HWND top = nullptr;
  if (alsoTopOwner) {
    top = hwnd;
    while (HWND owner = GetWindow(top, GW_OWNER)) top = owner;
  }
  sendIcon(top, hwnd, iconResourceName, ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  sendIcon(top, hwnd, iconResourceName, ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
}

}  // namespace core
