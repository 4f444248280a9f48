#include "forms/disabled_button.h"

#include <string>

#include "core/services/handles.h"
#include "core/services/window_helpers.h"

namespace forms {
namespace {

// What the embossing bitmap holds beside the text on each side, for letters reaching past it.
constexpr int kOverhangRoom = 4;

BOOL CALLBACK drawCaption(HDC dc, LPARAM text, WPARAM textWidth, int, int cy) {
  RECT place{kOverhangRoom, 0, kOverhangRoom + static_cast<int>(textWidth), cy};
  DrawTextA(dc, reinterpret_cast<const char*>(text), -1, &place, DT_CENTER | DT_WORDBREAK | DT_NOCLIP);
  return TRUE;
}

}  // namespace

bool themed(HWND button) {
  // Themes come with common controls 6, which load the theme library; without it no theme draws.
  // Looked up, never loaded: it is no known system library, and one beside the program must not load.
  HMODULE library = GetModuleHandleA("uxtheme.dll");
  if (library == nullptr) return false;
  using GetWindowThemeFunction = HANDLE(WINAPI*)(HWND);
  const auto getWindowTheme =
      reinterpret_cast<GetWindowThemeFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetWindowTheme")));
  return getWindowTheme != nullptr && getWindowTheme(button) != nullptr;
}

void paintDisabledButton(HWND button, HFONT font) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(button, &ps);
  RECT frame{};
  GetClientRect(button, &frame);
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
  const std::string caption = core::WindowText(button);
  if (!caption.empty()) {
    const core::SelectedObject selected(dc, font);
    RECT label = frame;
    InflateRect(&label, -2, -2);
    RECT text{0, 0, label.right - label.left, 0};
    DrawTextA(dc, caption.c_str(), -1, &text, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    const int width = text.right - text.left, height = text.bottom - text.top;
    const int left = label.left + (label.right - label.left - width) / 2;
    const int top = label.top + (label.bottom - label.top - height) / 2;
    DrawStateA(dc, nullptr, &drawCaption, reinterpret_cast<LPARAM>(caption.c_str()), static_cast<WPARAM>(width),
               left - kOverhangRoom, top, width + 2 * kOverhangRoom, height, DST_COMPLEX | DSS_DISABLED);
  }
  EndPaint(button, &ps);
}

}  // namespace forms
