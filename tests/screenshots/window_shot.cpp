// Saves a picture of another program's first window, as the display shows it,
// for run.sh: window_shot <file.png> [seconds to wait for the window].
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/window_picture.h"

namespace {

// Larger than a tool tip or a hidden helper window.
bool isMainWindow(HWND window) {
  RECT r{};
  if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr || !GetWindowRect(window, &r)) return false;
  return r.right - r.left >= 100 && r.bottom - r.top >= 60;
}

HWND findMainWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        if (!isMainWindow(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_shot <file.png> [seconds]\n");
    return 2;
  }
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
  HWND window = nullptr;
  for (int waited = 0; window == nullptr && waited < seconds * 10; ++waited) {
    window = findMainWindow();
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "No window appeared within %d s.\n", seconds);
    return 1;
  }
  // The program paints after it shows its window; give it that moment.
  Sleep(1500);
  if (!velmora::test::hasMarlettFont())
    std::fprintf(stderr, "Warning: no Marlett font, caption buttons draw as letters.\n");
  const velmora::test::WindowPicture picture = velmora::test::captureWindow(window);
  if (!velmora::test::writePng(picture, argv[1])) {
    std::fprintf(stderr, "Cannot save the window's picture to %s.\n", argv[1]);
    return 1;
  }
  return 0;
}
