// The progress-bar control on a form: what the window reports back.
#include "controls/common/ctl_progress_bar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "forms/form.h"
#include "tests/support/test_session.h"

namespace core {
namespace {

class PackagingForm : public forms::Form {
 public:
  PackagingForm() : Form({.caption = "Packaging", .width = 4800, .height = 1200}) {}
  FORM_CONTROL(ctlProgressBar, ProgressBar1, {.left = 120, .top = 120, .width = 3000, .height = 300, .value = 40});
};

TEST(ProgressBarControl, HoldsTheBarOverItsWholeClientAreaWithTheTablesRange) {
  forms::TestSession session;
  PackagingForm form;
  ctlProgressBar& bar = *form.ProgressBar1;
  HWND progress = bar.progressHwnd();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(GetParent(progress), bar.hwnd());
  RECT client{}, window{};
  GetClientRect(bar.hwnd(), &client);
  GetClientRect(progress, &window);
  EXPECT_EQ(window.right, client.right);
  EXPECT_EQ(window.bottom, client.bottom);
  EXPECT_EQ(SendMessageA(progress, PBM_GETRANGE, FALSE, 0), 100);
  EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 40);

  PropertyResult refused = bar.setValue(101);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->number, 380);
  EXPECT_EQ(refused->source, "controls_common_tests.ctlProgressBar");
  EXPECT_FALSE(bar.setMax(200));
  EXPECT_FALSE(bar.setValue(101));
  EXPECT_EQ(SendMessageA(progress, PBM_GETPOS, 0, 0), 101);

  bar.setAlign(3);
  EXPECT_EQ(GetWindowLongA(bar.progressHwnd(), GWL_STYLE) & PBS_VERTICAL, PBS_VERTICAL);
  EXPECT_EQ(SendMessageA(bar.progressHwnd(), PBM_GETRANGE, FALSE, 0), 200);
  form.discard();
}

}  // namespace
}  // namespace core
