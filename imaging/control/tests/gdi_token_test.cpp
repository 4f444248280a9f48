#include <gtest/gtest.h>

#include "forms/controls.h"
#include "forms/form.h"
#include "tests/support/test_session.h"
#include "imaging/control/alpha_picture.h"
#include "imaging/platform/tests/recording_gdiplus.h"

namespace imaging {
namespace {

// Image objects also start and stop GDI+ briefly to test it; those count as closed.
using CountingGdiPlus = test::RecordingGdiPlus;

void pumpFor(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<int>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(5);
  }
}

// Two image controls on the form itself and one inside a picture box, whose shared
// state is a different one under the same top-level window.
class TokenForm : public forms::Form {
 public:
  TokenForm() : Form({.caption = "token", .width = 300, .height = 200, .scaleMode = forms::ScaleMode::Pixels}) {}
  FORM_CONTROL(alphaPicture, first, {.left = 0, .top = 0, .width = 50, .height = 50});
  FORM_CONTROL(alphaPicture, second, {.left = 60, .top = 0, .width = 50, .height = 50});
  FORM_CONTROL(forms::PictureBox, box,
               {.left = 120, .top = 0, .width = 150, .height = 150, .scaleMode = forms::ScaleMode::Pixels});
  FORM_CONTROL(alphaPicture, inner, {.container = "box", .width = 50, .height = 50});
};

TEST(GdiToken, StartedOnceUnderTheTopLevelWindowAndShutDownAfterIt) {
  if (!GdiPlus()) GTEST_SKIP() << "gdiplus.dll is switched off in this run";
  forms::TestSession session;
  pumpFor(100);  // earlier tests' shutdowns are due by now
  CountingGdiPlus counting;
  {
    TokenForm form;
    form.load();
    EXPECT_EQ(CountingGdiPlus::running(), 1);
    EXPECT_EQ(form.first->CrossTalkClass(), form.second->CrossTalkClass());
    EXPECT_NE(form.first->CrossTalkClass(), form.inner->CrossTalkClass());
    EXPECT_GT(form.first->CrossTalkClass()->gdiToken(), 0);
    EXPECT_EQ(form.inner->CrossTalkClass()->gdiToken(), -1);
    EXPECT_TRUE(form.first->GDIplusInitialized());
    EXPECT_TRUE(form.inner->GDIplusInitialized());
    EXPECT_NE(FindWindowExA(form.hwnd(), nullptr, "Static", "GDI+Safe Patch"), nullptr);

    form.discard();
    EXPECT_EQ(CountingGdiPlus::running(), 1);  // never from inside the window's destruction
    // Shut down from a later message; a busy machine may take a while to deliver it.
    for (int waited = 0; waited < 3000 && CountingGdiPlus::running() != 0; waited += 50) pumpFor(50);
    EXPECT_EQ(CountingGdiPlus::running(), 0);
  }
}

}  // namespace
}  // namespace imaging
