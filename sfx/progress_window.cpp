/*
 * Shows unpacking progress in a window made on its own thread only once unpacking has run past
 * kShowAfterMs. unpacked() throttles calls to one per kUpdateEveryMs, starts the thread lazily on
 * the first call past the delay, and posts the bar's position. The window thread builds the
 * window, publishes its handles through the atomics, signals created_ and runs the message loop.
 * The destructor waits on created_ before posting kCloseMessage, then joins the thread.
 */
#include "sfx/progress_window.h"

#include <commctrl.h>

namespace sfx {
namespace {

constexpr ULONGLONG kShowAfterMs = 500;
constexpr ULONGLONG kUpdateEveryMs = 50;
// A range of 1000 gives positions in tenths of a percent.
constexpr int kBarRange = 1000;
constexpr wchar_t kClassName[] = L"VelmoraSetupProgress";
// Asks the window thread to close its window and end.
constexpr UINT kCloseMessage = WM_APP + 1;

// Only kCloseMessage destroys the window; WM_DESTROY then posts the quit message that ends
// windowThread's loop.
LRESULT CALLBACK progressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      return 0;  // unpacking cannot be interrupted halfway
    case kCloseMessage:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

ProgressWindow::ProgressWindow(bool enabled) : enabled_(enabled), started_(GetTickCount64()) {}

ProgressWindow::~ProgressWindow() {
  if (!thread_) return;
  // Waiting first makes window_ final: a post while the window was still being made would find
  // null, and the thread would loop forever.
  WaitForSingleObject(created_.get(), INFINITE);
  if (HWND window = window_.load()) PostMessageW(window, kCloseMessage, 0, 0);
  WaitForSingleObject(thread_.get(), INFINITE);
}

DWORD WINAPI ProgressWindow::windowThread(void* self) {
  auto* progress = static_cast<ProgressWindow*>(self);
  progress->create();
  const bool shown = progress->window_.load() != nullptr;
  SetEvent(progress->created_.get());
  // If creation failed there is no loop, so the thread ends and the destructor's join returns.
  if (!shown) return 0;
  MSG message;
  // GetMessageW returns -1 on error and 0 on quit; both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

void ProgressWindow::create() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = progressProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // IDC_APPSTARTING
  windowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);

  RECT frame{0, 0, 360, 90};
  const DWORD style = WS_POPUP | WS_CAPTION;
  AdjustWindowRect(&frame, style, FALSE);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window =
      CreateWindowExW(0, kClassName, L"Setup", style, x, y, width, height, nullptr, nullptr, instance, nullptr);
  if (!window) return;
  HWND label = CreateWindowExW(0, L"STATIC", L"Unpacking the setup files...", WS_CHILD | WS_VISIBLE, 16, 16, 328, 20,
                               window, nullptr, instance, nullptr);
  SendMessageW(label, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 16, 46, 328, 20, window, nullptr,
                             instance, nullptr);
  SendMessageW(bar, PBM_SETRANGE32, 0, kBarRange);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  // Handles are published last, after the window is shown, so unpacked() only posts to a finished
  // bar.
  bar_ = bar;
  window_ = window;
}

void ProgressWindow::unpacked(uint64_t done, uint64_t total) {
  if (!enabled_) return;
  const ULONGLONG now = GetTickCount64();
  // This throttle also spaces out the show-delay check and the attempts to start the thread.
  if (now - lastUpdate_ < kUpdateEveryMs) return;
  lastUpdate_ = now;
  if (!thread_) {
    if (now - started_ < kShowAfterMs) return;
    // A manual-reset event, so it stays signaled for the destructor's wait.
    created_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (created_) thread_.reset(CreateThread(nullptr, 0, &ProgressWindow::windowThread, this, 0, nullptr));
    // If either the event or the thread cannot be made, enabled_ is cleared and every later call
    // returns at once.
    if (!thread_) {
      created_.reset();
      enabled_ = false;
      return;
    }
  }
  // Posted, not sent: the window thread takes it when it is ready, and a bar not made yet
  // simply shows the next position.
  if (HWND bar = bar_.load(); bar && total != 0) PostMessageW(bar, PBM_SETPOS, WPARAM(done * kBarRange / total), 0);
}

}  // namespace sfx
