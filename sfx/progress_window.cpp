#include "sfx/progress_window.h"

#include <commctrl.h>

namespace sfx {
namespace {

constexpr ULONGLONG kShowAfterMs = 500;
constexpr ULONGLONG kUpdateEveryMs = 50;
constexpr int kBarRange = 1000;
constexpr wchar_t kClassName[] = L"VelmoraSetupProgress";

LRESULT CALLBACK progressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;  // unpacking cannot be interrupted halfway
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ProgressWindow::ProgressWindow(bool enabled) : enabled_(enabled), started_(GetTickCount64()) {}

ProgressWindow::~ProgressWindow() {
  if (window_) DestroyWindow(window_);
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
  window_ = CreateWindowExW(0, kClassName, L"Setup", style, x, y, width, height, nullptr, nullptr, instance, nullptr);
  if (!window_) return;
  HWND label = CreateWindowExW(0, L"STATIC", L"Unpacking the setup files...", WS_CHILD | WS_VISIBLE, 16, 16, 328, 20,
                               window_, nullptr, instance, nullptr);
  SendMessageW(label, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  bar_ = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 16, 46, 328, 20, window_, nullptr,
                         instance, nullptr);
  SendMessageW(bar_, PBM_SETRANGE32, 0, kBarRange);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

void ProgressWindow::unpacked(uint64_t done, uint64_t total) {
  if (!enabled_) return;
  const ULONGLONG now = GetTickCount64();
  if (now - lastUpdate_ < kUpdateEveryMs) return;
  lastUpdate_ = now;
  if (!window_) {
    if (now - started_ < kShowAfterMs) return;
    create();
    if (!window_) {
      enabled_ = false;
      return;
    }
  }
  if (total != 0) SendMessageW(bar_, PBM_SETPOS, WPARAM(done * kBarRange / total), 0);
  // Unpacking runs on this thread: let the window paint and move between chunks.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace sfx
