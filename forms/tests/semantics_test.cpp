/*
 * Drives a demo form through code-side setters, raw window messages and the virtual clock, and
 * checks which user event handlers fire, in what order, and what state the controls end in. The
 * form records each handler call as a string in its log, which takeLog returns and empties. A
 * TestSession replaces real timers with a clock advanced by hand; the one test without it uses the
 * window system's timers. runSteps loads the form and drops the load-time entries, so each Step's
 * expected list holds only what its own action raised.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "forms/program.h"
#include "tests/support/test_session.h"
#include "forms/tests/demo_form.h"

namespace forms::test {
namespace {

using Log = std::vector<std::string>;

// One scripted action: a label printed on failure, the action on the form, and the exact log
// entries it must produce, which is empty when no event may fire.
struct Step {
  const char* what;
  std::function<void(DemoForm&)> act;
  Log expected;
};

// Runs the steps in order on one loaded form, checking each step's events.
void runSteps(DemoForm& form, const std::vector<Step>& steps) {
  form.load();
  // Drops the entries raised while loading, so they do not show up in the first step's result.
  form.takeLog();
  for (const auto& step : steps) {
    step.act(form);
    EXPECT_EQ(form.takeLog(), step.expected) << step.what;
  }
}

TEST(FormSemantics, WritingFromCodeFiresTheUsersEventOnlyOnChange) {
  TestSession session;
  DemoForm form;
  // A value equal to the current one raises nothing, as each repeated step shows, and clearing an
  // option raises nothing either. The drop-down list Combo2 accepts only text that matches an item
  // exactly: "b" selects it, "B" does nothing. A scroll value past the maximum still raises
  // Change.
  runSteps(form, {
                     {"new text", [](DemoForm& f) { f.Text1->setText("abc"); }, {"Text1_Change"}},
                     {"same text", [](DemoForm& f) { f.Text1->setText("abc"); }, {}},
                     {"tick", [](DemoForm& f) { f.Check1->setValue(1); }, {"Check1_Click"}},
                     {"same tick", [](DemoForm& f) { f.Check1->setValue(1); }, {}},
                     {"grey", [](DemoForm& f) { f.Check1->setValue(2); }, {"Check1_Click"}},
                     {"option selected", [](DemoForm& f) { f.Option2->setValue(true); }, {"Option2_Click"}},
                     {"option already selected", [](DemoForm& f) { f.Option2->setValue(true); }, {}},
                     {"option cleared", [](DemoForm& f) { f.Option2->setValue(false); }, {}},
                     {"array option", [](DemoForm& f) { f.noway[1].setValue(true); }, {"noway_Click 1"}},
                     {"list index", [](DemoForm& f) { f.List1->setListIndex(1); }, {"List1_Click"}},
                     {"same list index", [](DemoForm& f) { f.List1->setListIndex(1); }, {}},
                     {"list index none", [](DemoForm& f) { f.List1->setListIndex(-1); }, {"List1_Click"}},
                     {"combo index", [](DemoForm& f) { f.Combo1->setListIndex(0); }, {"Combo1_Click"}},
                     {"combo text", [](DemoForm& f) { f.Combo1->setText("typed"); }, {"Combo1_Change"}},
                     {"drop-down list exact text", [](DemoForm& f) { f.Combo2->setText("b"); }, {"Combo2_Click"}},
                     {"drop-down list unknown text", [](DemoForm& f) { f.Combo2->setText("B"); }, {}},
                     {"scroll value", [](DemoForm& f) { f.HScroll1->setValue(4); }, {"HScroll1_Change"}},
                     {"scroll value past max", [](DemoForm& f) { f.HScroll1->setValue(99); }, {"HScroll1_Change"}},
                     {"tab", [](DemoForm& f) { f.TabStrip1->setSelectedIndex(2); }, {"TabStrip1_Click"}},
                     {"tick in check list", [](DemoForm& f) { f.List2->setSelected(1, true); }, {"List2_ItemCheck 1"}},
                     {"same tick in check list", [](DemoForm& f) { f.List2->setSelected(1, true); }, {}},
                 });
  // Option1 and Option2 both read false because Option2 was selected and then cleared, which
  // leaves the group with none; HScroll1 reads 10 because 99 was held to its maximum.
  EXPECT_EQ(form.Text1->Text(), "abc");
  EXPECT_EQ(form.Check1->Value(), 2);
  EXPECT_FALSE(form.Option1->Value());
  EXPECT_FALSE(form.Option2->Value());
  EXPECT_EQ(form.Combo2->ListIndex(), 1);
  EXPECT_EQ(form.Combo2->Text(), "b");
  EXPECT_EQ(form.HScroll1->Value(), 10);
  EXPECT_EQ(form.TabStrip1->SelectedCaption(), "Uninstaller");
  EXPECT_TRUE(form.List2->Selected(1));
  EXPECT_FALSE(form.List2->Selected(0));
}

TEST(FormSemantics, OptionButtonsAreExclusiveWithinTheirContainer) {
  TestSession session;
  DemoForm form;
  // Option1 starts selected from the design. Selecting noway[0], on another container, leaves it
  // alone, while Option2 clears both the control's Value and the native button's check state.
  EXPECT_TRUE(form.Option1->Value());
  form.noway[0].setValue(true);
  EXPECT_TRUE(form.Option1->Value()) << "a button on another container is not a group-mate";
  form.takeLog();
  form.Option2->setValue(true);
  EXPECT_EQ(form.takeLog(), Log{"Option2_Click"}) << "the cleared mate raises nothing";
  EXPECT_FALSE(form.Option1->Value());
  EXPECT_EQ(SendMessageA(form.Option1->hwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(form.noway[0].Value());
  form.noway[1].setValue(true);
  EXPECT_FALSE(form.noway[0].Value());
}

// Real window messages, as a click or typing sends them, reach the same handlers once.
TEST(FormSemantics, NativeMessagesRaiseEachEventOnce) {
  TestSession session;
  DemoForm form;
  // BM_CLICK makes the button behave as if clicked, so the control sees the same notifications a
  // real click produces.
  const auto click = [](HWND h) { SendMessageA(h, BM_CLICK, 0, 0); };
  // Two clicks on the check box turn it on and back off, so Value is 0 at the end; a click on the
  // already selected Option2 raises nothing.
  runSteps(form, {
                     {"button click", [&](DemoForm& f) { click(f.Command1->hwnd()); }, {"Command1_Click"}},
                     {"check box click", [&](DemoForm& f) { click(f.Check1->hwnd()); }, {"Check1_Click"}},
                     {"check box click again", [&](DemoForm& f) { click(f.Check1->hwnd()); }, {"Check1_Click"}},
                     {"option click", [&](DemoForm& f) { click(f.Option2->hwnd()); }, {"Option2_Click"}},
                     {"selected option click", [&](DemoForm& f) { click(f.Option2->hwnd()); }, {}},
                     {"array option click", [&](DemoForm& f) { click(f.noway[0].hwnd()); }, {"noway_Click 0"}},
                     {"WM_SETTEXT",
                      [](DemoForm& f) { SendMessageA(f.Text1->hwnd(), WM_SETTEXT, 0, (LPARAM) "typed"); },
                      {"Text1_Change"}},
                     {"typing", [](DemoForm& f) { SendMessageA(f.Text1->hwnd(), WM_CHAR, 'x', 0); }, {"Text1_Change"}},
                     {"enter in a text box",
                      [](DemoForm& f) {
                        // Enter in the text box raises KeyDown with key code 13, and the box
                        // answers WM_GETDLGCODE with DLGC_WANTALLKEYS so dialog navigation does
                        // not take Enter away.
                        SendMessageA(f.Text1->hwnd(), WM_KEYDOWN, VK_RETURN, 0);
                        EXPECT_EQ(SendMessageA(f.Text1->hwnd(), WM_GETDLGCODE, VK_RETURN, 0) & DLGC_WANTALLKEYS,
                                  DLGC_WANTALLKEYS);
                      },
                      {"Text1_KeyDown 13"}},
                     {"typing in a combo box",
                      [](DemoForm& f) {
                        // A combo box types into an inner edit window. GetComboBoxInfo gives its
                        // handle in hwndItem, and keys sent there must come out as the combo's
                        // KeyDown and Change.
                        COMBOBOXINFO info{};
                        info.cbSize = sizeof info;
                        GetComboBoxInfo(f.Combo1->hwnd(), &info);
                        SendMessageA(info.hwndItem, WM_KEYDOWN, VK_RETURN, 0);
                        SendMessageA(info.hwndItem, WM_CHAR, 'z', 0);
                      },
                      {"Combo1_KeyDown 13", "Combo1_Change"}},
                     {"list click",
                      [](DemoForm& f) {
                        RECT item{};
                        SendMessageA(f.List1->hwnd(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
                        // A point two pixels inside the item's rectangle lands the press on item
                        // 2, which is why ListIndex reads 2 at the end.
                        const LPARAM at = MAKELPARAM(item.left + 2, item.top + 2);
                        SendMessageA(f.List1->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                        SendMessageA(f.List1->hwnd(), WM_LBUTTONUP, 0, at);
                      },
                      {"List1_Click"}},
                     {"tick box press in check list",
                      [](DemoForm& f) {
                        RECT item{};
                        SendMessageA(f.List2->hwnd(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
                        // Three pixels in from item 0's corner is on its tick box, so one press
                        // both ticks and selects the item.
                        const LPARAM at = MAKELPARAM(item.left + 3, item.top + 3);
                        SendMessageA(f.List2->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                        SendMessageA(f.List2->hwnd(), WM_LBUTTONUP, 0, at);
                        // List implementations differ in whether the selection follows the press or the release.
                        std::sort(f.log.begin(), f.log.end());
                      },
                      {"List2_Click", "List2_ItemCheck 0"}},
                     {"scroll arrow",
                      [](DemoForm& f) {
                        // Scroll bars notify their parent, so WM_HSCROLL goes to the container
                        // window with the bar's handle in lParam; one SB_LINERIGHT step leaves
                        // Value at 1, as checked below.
                        SendMessageA(f.HScroll1->container().containerWindow(), WM_HSCROLL, SB_LINERIGHT,
                                     reinterpret_cast<LPARAM>(f.HScroll1->hwnd()));
                      },
                      {"HScroll1_Change"}},
                 });
  EXPECT_EQ(form.Check1->Value(), 0);
  EXPECT_TRUE(form.Option2->Value());
  EXPECT_FALSE(form.Option1->Value());
  EXPECT_EQ(form.Text1->Text(), "xtyped") << "setting the text leaves the caret at the start";
  EXPECT_EQ(form.List1->ListIndex(), 2);
  EXPECT_TRUE(form.List2->Selected(0));
  EXPECT_EQ(form.HScroll1->Value(), 1);
}

TEST(FormSemantics, MouseReachesWindowlessControlsInTheContainersScale) {
  TestSession session;
  DemoForm form;
  form.load();
  const auto press = [](HWND h, int x, int y) {
    // Shift is held through both messages, so the handlers report vbShiftMask along with the left
    // button.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(x, y));
    SendMessageA(h, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(x, y));
  };
  const RECT label = form.Label1->pixelRect();
  form.takeLog();
  // The label has no window, so the press goes to the form's window four pixels inside the label.
  // The form passes it to the label and reports x from the label's corner, in the container's
  // units.
  press(form.hwnd(), label.left + 4, label.top + 2);
  EXPECT_EQ(form.takeLog(), (Log{"Label1_MouseDown", "Label1_MouseUp", "Label1_Click"}));
  EXPECT_EQ(form.lastMouse.button, vbLeftButton);
  EXPECT_EQ(form.lastMouse.shift, vbShiftMask);
  EXPECT_NEAR(form.lastMouse.x, form.Label1->container().toUnits(4), 0.01) << "twips from the label's corner";

  form.Label1->setEnabled(false);
  // Once the label is disabled, the same point goes to no label: the form raises its own
  // MouseDown, with x measured from the form's origin.
  press(form.hwnd(), label.left + 4, label.top + 2);
  EXPECT_EQ(form.takeLog(), Log{"Form_MouseDown"}) << "a disabled label gets no mouse events";
  EXPECT_NEAR(form.lastMouse.x, form.Label1->container().toUnits(label.left + 4), 0.01);

  // The picture box counts in pixels.
  press(form.Picture1->hwnd(), 150, 50);
  EXPECT_EQ(form.takeLog(), Log{"Picture1_MouseDown"});
  EXPECT_FLOAT_EQ(form.lastMouse.x, 150);
  EXPECT_FLOAT_EQ(form.lastMouse.y, 50);
}

TEST(FormSemantics, ListsEditWithoutSideEffects) {
  TestSession session;
  DemoForm form;
  ListBox& list = *form.List2;
  list.setSelected(1, true);
  list.setListIndex(1);
  form.takeLog();
  // List2 starts with two items. Renaming item 1, appending z and inserting first at 0 gives four
  // items, and the tick and ListIndex both follow renamed from 1 to 2 without raising any event.
  list.setList(1, "renamed");
  list.AddItem("z");
  list.AddItem("first", 0);
  EXPECT_EQ(form.takeLog(), Log{});
  EXPECT_EQ(list.ListCount(), 4);
  EXPECT_EQ(list.List(0), "first");
  EXPECT_EQ(list.List(2), "renamed");
  EXPECT_TRUE(list.Selected(2)) << "the tick moves with its item";
  EXPECT_EQ(list.Text(), "renamed");
  // An index past the end reads as an empty string.
  EXPECT_EQ(list.List(9), "");
  // Removing the selected item leaves no selection, so ListIndex becomes -1 and Text becomes
  // empty.
  list.RemoveItem(2);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(form.takeLog(), Log{});

  ComboBox& combo = *form.Combo2;
  combo.setListIndex(0);
  form.takeLog();
  // Renaming the selected item of the drop-down list updates its Text too, and again raises no
  // event.
  combo.setList(0, "A");
  EXPECT_EQ(combo.Text(), "A");
  EXPECT_EQ(form.takeLog(), Log{});
}

TEST(FormSemantics, TextBoxLimitsTypingOnlyAndKeepsSelection) {
  TestSession session;
  DemoForm form;
  TextBox& text = *form.Text1;
  text.setText("0123456789AB");
  EXPECT_EQ(text.Text(), "0123456789AB") << "code may exceed MaxLength";
  text.setText("0123456");
  text.setSelStart(7);
  // These results imply a limit of 8: 'x' makes eight characters and 'y' is refused, because the
  // limit applies only to typed characters.
  SendMessageA(text.hwnd(), WM_CHAR, 'x', 0);
  SendMessageA(text.hwnd(), WM_CHAR, 'y', 0);
  EXPECT_EQ(text.Text(), "0123456x") << "typing stops at MaxLength";
  text.setSelStart(2);
  text.setSelLength(3);
  EXPECT_EQ(text.SelStart(), 2);
  EXPECT_EQ(text.SelLength(), 3);
  // A locked box ignores typed characters, so 'q' leaves the text unchanged.
  text.setLocked(true);
  form.takeLog();
  SendMessageA(text.hwnd(), WM_CHAR, 'q', 0);
  EXPECT_EQ(text.Text(), "0123456x");
  // Multi-line text and a button caption both keep their CR LF line breaks as written.
  EXPECT_EQ(form.Text2->Text(), "line 1\r\nline 2");
  EXPECT_EQ(form.Command1->Caption(), "Manage packages \r\n2 package(s)");
}

TEST(FormSemantics, AKeyHandlerThatZeroesKeyCodeSwallowsTheKey) {
  TestSession session;
  DemoForm form;
  form.Text1->setText("abc");
  form.Text1->setSelStart(3);
  // With swallowKeys set, the demo's KeyDown handler zeroes the key code, and the edit must then
  // never receive the key, so the caret stays at 3.
  form.swallowKeys = true;
  SendMessageA(form.Text1->hwnd(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(form.Text1->SelStart(), 3) << "the edit never saw the arrow key";
  form.swallowKeys = false;
  SendMessageA(form.Text1->hwnd(), WM_KEYDOWN, VK_LEFT, 0);
  // Without swallowing, VK_LEFT reaches the edit and moves the caret from 3 to 2.
  EXPECT_EQ(form.Text1->SelStart(), 2);
}

// Outside tests timers run on the window system's timers.
TEST(FormSemantics, TimersTickOnRealWindowTimersWithoutATestSession) {
  DemoForm form;
  form.load();
  form.Timer1->setInterval(10);
  form.takeLog();
  const DWORD start = GetTickCount();
  // Waits up to five seconds for the first tick. Each pass sleeps until input arrives or 50 ms
  // pass, then lets DoEvents dispatch the pending messages.
  while (form.log.empty() && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    DoEvents();
  }
  EXPECT_EQ(form.takeLog().at(0), "Timer1_Timer");
  // Discarding this test's only form ends the program, as programEnded confirms.
  form.discard();
  EXPECT_TRUE(programEnded());
}

TEST(FormSemantics, TimersTickOnTheVirtualClockAndRestartWhenSet) {
  TestSession session;
  DemoForm form;
  form.load();
  const auto ticks = [&] {
    const auto log = form.takeLog();
    return std::count(log.begin(), log.end(), "Timer1_Timer");
  };
  form.takeLog();
  // Three ticks in 350 ms match a 100 ms interval.
  session.advance(350);
  EXPECT_EQ(ticks(), 3) << "the form is loaded but hidden";
  session.advance(40);
  form.Timer1->setEnabled(true);  // restarts the count: next tick 100 ms from now
  // Enabling at 390 puts the next tick at 490: none by 480, and one after the next 10 ms.
  session.advance(90);
  EXPECT_EQ(ticks(), 0);
  session.advance(10);
  EXPECT_EQ(ticks(), 1);
  // Changing the interval also restarts the count, so the tick comes at exactly 500 ms and not at
  // 499.
  form.Timer1->setInterval(500);
  session.advance(499);
  EXPECT_EQ(ticks(), 0);
  session.advance(1);
  EXPECT_EQ(ticks(), 1);
  form.Timer1->setEnabled(false);
  session.advance(5000);
  EXPECT_EQ(ticks(), 0);
}

TEST(FormSemantics, ControlsAreFoundByNameAndIndex) {
  TestSession session;
  DemoForm form;
  EXPECT_EQ(form.controlByName("noway", 1), &form.noway[1]);
  EXPECT_EQ(form.controlByName("noway"), nullptr) << "an array element needs its index";
  EXPECT_EQ(form.controlByName("Text1"), &*form.Text1);
  EXPECT_EQ(form.controlByName("Nothing"), nullptr);
  // Image1 sits inside Picture1, so its container is the picture box itself.
  EXPECT_EQ(&form.Image1->container(), static_cast<Container*>(&*form.Picture1));
  EXPECT_EQ(form.allControls().size(), 23u);
}

}  // namespace
}  // namespace forms::test
