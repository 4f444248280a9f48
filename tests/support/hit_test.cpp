/*
 * Locates and clicks windows by the system's own hit-testing. windowAt walks down the shown child
 * windows, and within, indexUnder, uncovered and clickAt build on it, with centreIn giving the
 * point to test.
 */
#include "tests/support/hit_test.h"

namespace velmora::test {

HWND windowAt(HWND root, POINT client) {
  HWND current = root;
  POINT local = client;
  for (;;) {
    HWND child = ChildWindowFromPointEx(current, local, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // A null child means the point lies outside current; current itself means no shown child
    // covers the point.
    if (!child || child == current) return current;
    // Each step converts the point into the child's client coordinates before descending.
    MapWindowPoints(current, child, &local, 1);
    current = child;
  }
}

bool within(HWND window, HWND ancestor) { return window && (window == ancestor || IsChild(ancestor, window)); }

int indexUnder(HWND root, POINT client, const std::vector<HWND>& windows) {
  HWND hit = windowAt(root, client);
  for (std::size_t i = 0; i < windows.size(); ++i)
    if (within(hit, windows[i])) return static_cast<int>(i);
  return -1;
}

bool uncovered(HWND root, HWND control) {
  // Only the control's own WS_VISIBLE bit is read, so a shown control on a hidden form still
  // counts.
  return (GetWindowLongPtrA(control, GWL_STYLE) & WS_VISIBLE) &&
         within(windowAt(root, centreIn(root, control)), control);
}

POINT centreIn(HWND root, HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  MapWindowPoints(window, root, &centre, 1);
  return centre;
}

HWND clickAt(HWND root, POINT client) {
  HWND target = windowAt(root, client);
  POINT local = client;
  MapWindowPoints(root, target, &local, 1);
  const LPARAM at = MAKELPARAM(local.x, local.y);
  SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The button-down handler may destroy the target, so the release goes only to a window that
  // still exists.
  if (IsWindow(target)) SendMessageA(target, WM_LBUTTONUP, 0, at);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return target;
}

}  // namespace velmora::test
