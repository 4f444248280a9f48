// The real progress window: styles and range as the window reports them.
#include "controls/common/progress_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace core {
namespace {

class ProgressWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // An invisible popup of 200 by 20 gives the progress window a parent to fill.
    host =
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override { DestroyWindow(host); }

  HWND host = nullptr;
};

LONG style(const Win32ProgressWindow& window) { return GetWindowLongA(window.hwnd(), GWL_STYLE); }

TEST_F(ProgressWindowTest, StylesAndRangeReadBackFromTheWindow) {
  Win32ProgressWindow window(host);
  ProgressBarModel bar{window, {}};
  ASSERT_TRUE(bar.CreateProgressWindow());
  RECT rect{};
  GetWindowRect(window.hwnd(), &rect);
  // The bar is made to the host's full width.
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(GetParent(window.hwnd()), host);
  EXPECT_EQ(style(window) & (PBS_SMOOTH | PBS_VERTICAL | WS_BORDER), 0);

  // 70000 and 65536 do not fit in 16 bits, so the read-back shows the 32-bit range reached the
  // window.
  ASSERT_FALSE(bar.setMax(70000));
  ASSERT_FALSE(bar.setMin(-5));
  ASSERT_FALSE(bar.setValue(65536));
  EXPECT_EQ(SendMessageA(window.hwnd(), PBM_GETRANGE, FALSE, 0), 70000);
  EXPECT_EQ(SendMessageA(window.hwnd(), PBM_GETRANGE, TRUE, 0), -5);
  EXPECT_EQ(SendMessageA(window.hwnd(), PBM_GETPOS, 0, 0), 65536);

  bar.setScrolling(1);
  // Appearance 0 and border 1 below should appear as the client edge and WS_BORDER.
  bar.setAppearance(0);
  bar.setBorderStyle(1);
  EXPECT_EQ(style(window) & (PBS_SMOOTH | WS_BORDER | WS_CHILD | WS_VISIBLE),
            PBS_SMOOTH | WS_BORDER | WS_CHILD | WS_VISIBLE);
  EXPECT_EQ(GetWindowLongA(window.hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  // A rebuilt window keeps range and position.
  EXPECT_EQ(SendMessageA(window.hwnd(), PBM_GETRANGE, FALSE, 0), 70000);
  EXPECT_EQ(SendMessageA(window.hwnd(), PBM_GETPOS, 0, 0), 65536);

  // Alignment 3 makes the bar vertical.
  bar.resized(3);
  EXPECT_EQ(style(window) & PBS_VERTICAL, PBS_VERTICAL);
  bar.setMarquee(true);
  EXPECT_EQ(style(window) & PBS_MARQUEE, PBS_MARQUEE);
}

}  // namespace
}  // namespace core
