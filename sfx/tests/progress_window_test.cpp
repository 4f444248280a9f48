#include "sfx/progress_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace sfx {
namespace {

HWND progressWindow() { return FindWindowW(L"VelmoraSetupProgress", nullptr); }

// Reports progress, as the unpacking does, for this long.
void unpackFor(ProgressWindow& progress, ULONGLONG milliseconds) {
  const ULONGLONG start = GetTickCount64();
  for (ULONGLONG now = start; now - start < milliseconds; now = GetTickCount64()) {
    progress.unpacked(now - start, milliseconds);
    Sleep(10);
  }
}

HWND waitForWindow() {
  for (int waited = 0; waited < 5000; waited += 10, Sleep(10))
    if (HWND window = progressWindow(); window && IsWindowVisible(window)) return window;
  return nullptr;
}

// The window comes from a thread of its own: it shows once unpacking has taken half a second,
// moves its bar, and is gone, its thread ended, when the unpacking is.
TEST(ProgressWindow, ShowsAfterHalfASecondFollowsTheUnpackingAndGoesWithIt) {
  {
    ProgressWindow progress(true);
    unpackFor(progress, 300);
    EXPECT_EQ(progressWindow(), nullptr) << "shown before half a second";
    unpackFor(progress, 700);
    HWND window = waitForWindow();
    ASSERT_NE(window, nullptr);
    HWND bar = FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
    ASSERT_NE(bar, nullptr);
    unpackFor(progress, 200);
    int position = 0;
    for (int waited = 0; waited < 5000 && position == 0; waited += 10, Sleep(10))
      position = int(SendMessageW(bar, PBM_GETPOS, 0, 0));
    EXPECT_GT(position, 0);
  }
  EXPECT_EQ(progressWindow(), nullptr);
}

TEST(ProgressWindow, AQuietRunShowsNone) {
  ProgressWindow progress(false);
  unpackFor(progress, 700);
  Sleep(100);
  EXPECT_EQ(progressWindow(), nullptr);
}

}  // namespace
}  // namespace sfx
