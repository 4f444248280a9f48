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
// Whether `window` is `ancestor` or lies inside it.
bool within(HWND window, HWND ancestor);
// Which of `windows` (the pages of a wizard) holds the window under the point;
// -1 when none does.
int indexUnder(HWND root, POINT client, const std::vector<HWND>& windows);
// Whether the control is shown and a click at its centre reaches it.
bool uncovered(HWND root, HWND control);
// The centre of a window in root's client coordinates.
POINT centreIn(HWND root, HWND window);
// Presses and releases the left button at the point on the window under it,
// then runs the messages that follow; returns that window.
HWND clickAt(HWND root, POINT client);

}  // namespace velmora::test
