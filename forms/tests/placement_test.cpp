// Where controls and forms lie: the stacking of overlapping controls (the page
// a person sees is the page a click reaches), the Tab order, windows centred
// on their owner, and how a disabled text box looks.
#include <gtest/gtest.h>

#include <windows.h>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/program.h"
#include "tests/support/test_session.h"
#include "forms/tests/demo_form.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"

namespace forms::test {
namespace {

using velmora::test::clickAt;
using velmora::test::windowAt;
using velmora::test::within;

// Three pages in one place, the first shown, as a wizard stacks them; each
// with a check box at the same spot.
class PagedForm : public Form {
 public:
  // Binds only Check1_Click, which ignores its index; the tests read the boxes' Value instead.
  PagedForm() : Form({.caption = "Pages", .width = 4000, .height = 3000}) { bind(this, {FORM_HANDLER(Check1_Click)}); }
  // No left or top is given, so all three pages share one spot; only page 0 starts visible.
  FORM_CONTROL_ARRAY(PictureBox, page,
                     {{.width = 3000, .height = 2000, .border = false},
                      {.width = 3000, .height = 2000, .visible = false, .border = false},
                      {.width = 3000, .height = 2000, .visible = false, .border = false}});
  // Check1(n) sits on page n through containerIndex, at the same offset on each page, so the three
  // boxes overlap on screen.
  FORM_CONTROL_ARRAY(
      CheckBox, Check1,
      {{.container = "page", .containerIndex = 0, .left = 200, .top = 200, .width = 1500, .height = 300},
       {.container = "page", .containerIndex = 1, .left = 200, .top = 200, .width = 1500, .height = 300},
       {.container = "page", .containerIndex = 2, .left = 200, .top = 200, .width = 1500, .height = 300}});
  // Below the pages: an enabled box, a disabled one and a button, for the Tab order and the
  // disabled look.
  FORM_CONTROL(TextBox, Text1, {.left = 200, .top = 2200, .width = 1000, .height = 300});
  FORM_CONTROL(TextBox, Text2, {.left = 1400, .top = 2200, .width = 1000, .height = 300, .enabled = false});
  FORM_CONTROL(CommandButton, Command1, {.left = 2600, .top = 2200, .width = 1000, .height = 300});
  void Check1_Click(int) {}

  // The page whose window a click at the page's centre reaches; -1 for none.
  int pageUnderCentre() {
    // The pages share one place, so the centre of page 0 is the centre of each of them.
    const POINT centre = velmora::test::centreIn(hwnd(), page[0].hwnd());
    HWND hit = windowAt(hwnd(), centre);
    for (int i = 0; i < page.count(); ++i)
      if (within(hit, page[i].hwnd())) return i;
    return -1;
  }
};

TEST(FormPlacement, APageShownLaterCoversTheEarlierOneAndTakesItsClicks) {
  TestSession session;
  PagedForm form;
  form.load();
  EXPECT_EQ(form.pageUnderCentre(), 0);
  for (int next : {1, 2}) {
    form.page[next].setVisible(true);  // the earlier pages stay visible behind it
    EXPECT_EQ(form.pageUnderCentre(), next);
    const POINT box = velmora::test::centreIn(form.hwnd(), form.Check1[next].hwnd());
    // clickAt returns the window the click reached: the box on the newest page, not the one on
    // page 0 at the same spot.
    EXPECT_EQ(clickAt(form.hwnd(), box), form.Check1[next].hwnd());
    EXPECT_EQ(form.Check1[next].Value(), 1) << "page " << next;
    EXPECT_EQ(form.Check1[0].Value(), 0) << "the covered page is not clicked";
  }
  // ZOrder(0) brings page 0 to the front; ZOrder(1) below sends it to the back, which leaves page
  // 2, shown last, on top.
  form.page[0].ZOrder(0);
  EXPECT_EQ(form.pageUnderCentre(), 0) << "ZOrder brings a page to the front";
  form.page[0].ZOrder(1);
  EXPECT_EQ(form.pageUnderCentre(), 2);
}

TEST(FormPlacement, TabFollowsTheDeclarationOrderAndSkipsWhatCannotTakeTheFocus) {
  TestSession session;
  PagedForm form;
  form.load();
  HWND check = form.Check1[0].hwnd();
  // From the box on page 0, Tab goes straight to Text1.
  EXPECT_EQ(form.nextTabStop(check, false), form.Text1->hwnd());
  EXPECT_EQ(form.nextTabStop(form.Text1->hwnd(), false), form.Command1->hwnd()) << "Text2 is disabled";
  // Tab wraps from the last stop back to the first.
  EXPECT_EQ(form.nextTabStop(form.Command1->hwnd(), false), check) << "the hidden pages' boxes are skipped";
  // With true the order runs backward, wrapping from the first stop to Command1.
  EXPECT_EQ(form.nextTabStop(check, true), form.Command1->hwnd());
  SetFocus(form.Text1->hwnd());
  // moveFocusByTab moves the real focus, not only finding the next stop.
  ASSERT_TRUE(moveFocusByTab(form.Text1->hwnd(), false));
  EXPECT_EQ(GetFocus(), form.Command1->hwnd());
}

TEST(FormPlacement, AFormCentredOnItsOwnerOpensOverTheOwnerWhereverItWasMoved) {
  TestSession session;
  PlainForm owner("Owner");
  owner.load();
  // Moves the owner away from its first place, so the dialog must follow the owner's current
  // rectangle.
  owner.Move(300, 450, 9000, 7000);
  class Dialog : public Form {
   public:
    Dialog() : Form({.caption = "Dialog", .width = 3000, .height = 1500, .centeredOnOwner = true}) {}
  } dialog;
  dialog.Show(&owner);
  RECT own{}, mine{};
  GetWindowRect(owner.hwnd(), &own);
  GetWindowRect(dialog.hwnd(), &mine);
  // Centres are compared within 1 pixel because integer halving of odd sizes can differ by one.
  EXPECT_NEAR((mine.left + mine.right) / 2, (own.left + own.right) / 2, 1);
  EXPECT_NEAR((mine.top + mine.bottom) / 2, (own.top + own.bottom) / 2, 1);
}

TEST(FormPlacement, ADisabledTextBoxIsDrawnGreyAsWindowsDrawsIt) {
  TestSession session;
  PagedForm form;
  form.load();
  HDC dc = GetDC(form.Text2->hwnd());
  // Windows asks a disabled edit control's colours with WM_CTLCOLORSTATIC, so both messages must
  // give the button-face brush and set grey text on the DC.
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(form.hwnd(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(form.Text2->hwnd())));
    EXPECT_EQ(brush, GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT));
  }
  form.Text2->setEnabled(true);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(form.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(form.Text2->hwnd())));
  // Once enabled, the box no longer gets the button-face brush.
  EXPECT_NE(brush, GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(form.Text2->hwnd(), dc);
}

TEST(FormPlacementScreenshot, TheShownPageIsUnderThePointAndADisabledBoxIsGrey) {
  TestSession session;
  PagedForm form;
  form.load();
  form.page[1].setVisible(true);
  const auto picture = velmora::test::saveScreenshot(form.hwnd(), "forms-stacked-pages");
  EXPECT_TRUE(velmora::test::uncovered(form.hwnd(), form.page[1].hwnd()));
  RECT box{};
  GetWindowRect(form.Text2->hwnd(), &box);
  // MapWindowPoints turns the RECT's two corners from screen into form client coordinates.
  MapWindowPoints(nullptr, form.hwnd(), reinterpret_cast<POINT*>(&box), 2);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // COLORREF keeps red in its low byte, while the picture's pixels are compared with red shifted
  // up by 16, so the bytes are reordered.
  const std::uint32_t grey = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  // Samples 6 pixels inside the box's right edge at mid-height, clear of the border.
  EXPECT_EQ(picture.clientPixel(box.right - 6, (box.top + box.bottom) / 2), grey);
}

}  // namespace
}  // namespace forms::test
