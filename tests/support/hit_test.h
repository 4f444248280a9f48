// Where a person's click lands: the window under a point by the system's own
// hit-testing, and a click delivered there as the mouse delivers it.
#pragma once

#include <windows.h>

#include <vector>

namespace velmora::test {

// The deepest shown child of `root` under a point of root's client area, by
// ChildWindowFromPointEx (the stacking order decides); `root` when no child
// covers it. Works while the form itself is hidden, as in headless runs.
HWND windowAt(HWND root, POINT client);
// The window a click at a point of root's client area reaches on the display,
// by WindowFromPoint; `root` is shown first, without activating it, if hidden.
// For the screenshot run, whose windows are on a real display.
HWND windowOnDisplayAt(HWND root, POINT client);
// Whether the control is shown on the display and a click at its centre reaches it.
bool uncoveredOnDisplay(HWND root, HWND control);
// Whether `window` is `ancestor` or lies inside it.
bool within(HWND window, HWND ancestor);
// Which of `windows` (the pages of a wizard) is or holds `hit`; -1 when none does.
int indexHolding(HWND hit, const std::vector<HWND>& windows);
// Which of `windows` holds the window under the point; -1 when none does.
int indexUnder(HWND root, POINT client, const std::vector<HWND>& windows);
// The centre of a window in root's client coordinates.
POINT centreIn(HWND root, HWND window);
// Presses and releases the left button at the point on the window under it,
// then runs the messages that follows; returns that window.
HWND clickAt(HWND root, POINT client);

}  // namespace velmora::test
