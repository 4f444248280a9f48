/*
 * Implements ProgressWindowPort over a real progress control that is a child of its host window
 * and fills the host's client area. It forwards messages, changes styles, fits and redraws the
 * control, and every operation but create does nothing while no window exists. IsWindowsXP decides
 * the marquee interval the model uses.
 */
#include "controls/common/progress_window.h"

#include <commctrl.h>

namespace core {

bool Win32ProgressWindow::create(std::uint32_t style) {
  // Registers the common control classes so the progress class exists before creation.
  InitCommonControls();
  RECT client{};
  GetClientRect(host_, &client);
  // A client rectangle starts at 0, 0, so right and bottom are the host's width and height.
  window_ = CreateWindowExA(0, PROGRESS_CLASSA, "", style, 0, 0, client.right, client.bottom, host_, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  return window_ != nullptr;
}

void Win32ProgressWindow::destroy() {
  if (window_ == nullptr) return;
  ShowWindow(window_, SW_HIDE);
  SetParent(window_, nullptr);
  DestroyWindow(window_);
  window_ = nullptr;
}

std::intptr_t Win32ProgressWindow::send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Without a window the message reaches nothing, as a send to no window does.
  if (window_ == nullptr) return 0;
  return SendMessageA(window_, message, wParam, lParam);
}

void Win32ProgressWindow::changeStyles(std::uint32_t add, std::uint32_t remove, std::uint32_t addExtended) {
  if (window_ == nullptr) return;
  LONG style = GetWindowLongA(window_, GWL_STYLE);
  // Added styles are applied before removed ones, so a bit in both ends up cleared.
  SetWindowLongA(window_, GWL_STYLE, static_cast<LONG>((style | add) & ~remove));
  LONG extended = GetWindowLongA(window_, GWL_EXSTYLE);
  SetWindowLongA(window_, GWL_EXSTYLE, static_cast<LONG>(extended | addExtended));
  // Only SWP_FRAMECHANGED matters here. It makes the new border styles take effect without moving,
  // sizing or reordering the window.
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void Win32ProgressWindow::fitToHost() {
  if (window_ == nullptr) return;
  RECT client{};
  GetClientRect(host_, &client);
  MoveWindow(window_, 0, 0, client.right, client.bottom, TRUE);
}

void Win32ProgressWindow::refresh() {
  if (window_ == nullptr) return;
  // Invalidates, erases and repaints the bar and its children at once instead of waiting for the
  // next paint.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool IsWindowsXP() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  // If the version cannot be read, this counts as not XP.
  if (!GetVersionExA(&info)) return false;
  // Exactly NT 5.1. Later NT versions are not XP.
  return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion == 5 && info.dwMinorVersion == 1;
}

}  // namespace core
