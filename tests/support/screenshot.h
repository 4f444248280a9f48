// Screenshots of real windows for a person to look at: the window is shown on
// the virtual display of the screenshot run and saved to build/screenshots/.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tests/support/window_picture.h"

namespace velmora::test {

// Shows the window (and its controls) on the display, saves it as
// build/screenshots/<name>.png and returns the picture for checks. Works in
// tests whose name contains "Screenshot", which run on the display; any
// failure fails the running test. A hidden window is hidden again afterwards.
WindowPicture saveScreenshot(HWND window, const std::string& name);
// Runs the thread's messages for a while, so that painting reaches the display: Wine sends a
// window's drawing to the X server when the thread waits.
void settle(DWORD milliseconds);

// One picture in a walk through a wizard's pages: its name, the page a click at
// the pages' centre must reach, the main button's caption, and the step on.
struct PageShot {
  std::string name;
  int page;
  std::string button;
  std::function<void()> next;
};

}  // namespace velmora::test
