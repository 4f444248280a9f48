// Event orders of the list view for synthesised clicks and keys.
#include <gtest/gtest.h>

#include "controls/listview/tests/list_view_form.h"

namespace core {
namespace {

using test::PacksForm;
using test::RecordedEvents;
using Log = std::vector<std::string>;

// Each test gets its own session and form; the recorder is attached in SetUp and detached before
// the form is discarded.
class ListViewEventsTest : public testing::Test {
 protected:
  void SetUp() override { form.List1->setEvents(&events); }
  void TearDown() override {
    form.List1->setEvents(nullptr);
    form.discard();
  }
  ctlListView& list() { return *form.List1; }
  // Mouse moves and the refits of the set-up are left out of the orders compared here.
  Log clicks() const { return events.without({"MouseEnter", "MouseLeave", "Resize"}); }

  forms::TestSession session;
  PacksForm form;
  RecordedEvents events;
};

// Clicking a label gives MouseDown, ItemClick, MouseUp and Click in that order, whether or not the
// item was already selected, and moves the selection.
TEST_F(ListViewEventsTest, ClickOnSelectedAndUnselectedItems) {
  form.fill({"one", "two"}, false);
  list().setListItemsSelected(0, true);
  events.log.clear();
  test::clickAt(list(), test::labelCentre(list(), 0));
  EXPECT_EQ(clicks(), (Log{"MouseDown(1)", "ItemClick(0)", "MouseUp(1)", "Click"}));

  events.log.clear();
  test::clickAt(list(), test::labelCentre(list(), 1));
  EXPECT_EQ(clicks(), (Log{"MouseDown(1)", "ItemClick(1)", "MouseUp(1)", "Click"}));
  EXPECT_EQ(list().SelectedItemIndex(), 1);
  EXPECT_EQ(form.clicksByName, 2);  // the form's List1_Click handler as well
}

// The right button shows as button 2 in both mouse events.
TEST_F(ListViewEventsTest, RightClickGivesRightButtonMouseUp) {
  form.fill({"one"}, false);
  list().setListItemsSelected(0, true);
  events.log.clear();
  test::clickAt(list(), test::labelCentre(list(), 0), WM_RBUTTONDOWN);
  EXPECT_EQ(clicks(), (Log{"MouseDown(2)", "ItemClick(0)", "MouseUp(2)", "Click"}));
}

// In single selection, a click on empty space stops after MouseDown; with multi-selection, MouseUp
// and Click follow.
TEST_F(ListViewEventsTest, ClickBelowTheItemsCountsOnlyInMultiSelection) {
  form.fill({"one"}, false);
  RECT client{};
  GetClientRect(list().listHwnd(), &client);
  // 40 pixels in and 10 above the bottom, below the only item's row.
  const POINT empty{40, client.bottom - 10};
  test::clickAt(list(), empty);
  EXPECT_EQ(clicks(), (Log{"MouseDown(1)"}));

  list().setMultiSelect(true);
  events.log.clear();
  test::clickAt(list(), empty);
  EXPECT_EQ(clicks(), (Log{"MouseDown(1)", "MouseUp(1)", "Click"}));
}

// Hitting the check box flips it and raises ItemCheck without MouseUp or Click, in both selection
// modes; ItemClick is left out of the comparison.
TEST_F(ListViewEventsTest, CheckBoxClickTogglesWithoutMouseUpOrClick) {
  form.fill({"one", "two"});
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multi-selection" : "single selection");
    list().setMultiSelect(multi);
    const bool before = list().ItemChecked(1);
    events.log.clear();
    test::clickAt(list(), test::checkBoxCentre(list(), 1));
    EXPECT_NE(list().ItemChecked(1), before);
    const Log log = events.without({"MouseEnter", "MouseLeave", "Resize", "ItemClick"});
    EXPECT_EQ(log, (Log{"MouseDown(1)", "ItemCheck(1)"}));
  }
}

// Space on the selected, focused item gives KeyDown first and KeyUp last, both as key 32 with
// shift 0, and KeyPress, ItemClick and ItemCheck in between; the form's named handlers also see
// the tick and the key release.
TEST_F(ListViewEventsTest, SpaceOnFocusedSelectedItemClicksAndToggles) {
  form.fill({"one", "two"});
  list().setListItemsSelected(1, true);
  SetFocus(list().listHwnd());
  events.log.clear();
  test::pressKey(list(), VK_SPACE);
  const Log log = clicks();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "KeyDown(32,0)");
  EXPECT_EQ(log.back(), "KeyUp(32,0)");
  const auto has = [&](const char* e) { return std::find(log.begin(), log.end(), e) != log.end(); };
  EXPECT_TRUE(has("KeyPress(32)"));
  EXPECT_TRUE(has("ItemClick(1)"));
  EXPECT_TRUE(has("ItemCheck(1)"));
  EXPECT_TRUE(list().ItemChecked(1));
  EXPECT_EQ(form.checkedByName, std::vector<int>{1});
  EXPECT_EQ(form.keysUpByName, std::vector<int>{VK_SPACE});
}

// Tab gives only KeyUp on the list and moves the focus to the form's button, while an arrow key
// still begins with KeyDown.
TEST_F(ListViewEventsTest, TabGoesToTheContainerButArrowsAlwaysGiveKeyDown) {
  form.fill({"one", "two"}, false);
  SetFocus(list().listHwnd());
  test::pressKey(list(), VK_TAB);
  EXPECT_EQ(clicks(), (Log{"KeyUp(9,0)"}));
  EXPECT_EQ(GetFocus(), form.Command1->hwnd());

  SetFocus(list().listHwnd());
  events.log.clear();
  test::pressKey(list(), VK_DOWN);
  ASSERT_FALSE(clicks().empty());
  EXPECT_EQ(clicks().front(), "KeyDown(40,0)");
}

// Ticking an item that is already ticked raises no second ItemCheck, for the recorder or for the
// form's handler.
TEST_F(ListViewEventsTest, TicksSetByCodeRaiseItemCheckOnlyWhenTheyChange) {
  form.fill({"one", "two"});
  events.log.clear();
  list().setItemChecked(0, true);
  EXPECT_EQ(clicks(), (Log{"ItemCheck(0)"}));
  list().setItemChecked(0, true);
  EXPECT_EQ(clicks(), (Log{"ItemCheck(0)"}));
  EXPECT_EQ(form.checkedByName, std::vector<int>{0});
}

// WindowProcNotify receives the code together with its Msg2String name.
TEST_F(ListViewEventsTest, NotificationsCarryTheirNames) {
  form.fill({"one"});
  events.notifications.clear();
  list().setItemChecked(0, true);
  EXPECT_NE(std::find(events.notifications.begin(), events.notifications.end(), "-101 LVN_ITEMCHANGED"),
            events.notifications.end());
}

// A header click notification sent to the outer window raises ColumnClick with the column under
// the cursor: x 150 lies in the second of two 100-pixel columns.
TEST_F(ListViewEventsTest, HeaderClickNamesTheColumnUnderTheCursor) {
  list().ColumnHeadersAdd(0, "name", 100);
  list().ColumnHeadersAdd(1, "size", 100);
  list().setView(1);
  HWND header = reinterpret_cast<HWND>(SendMessageA(list().listHwnd(), LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  POINT inSecond{150, 5};
  ClientToScreen(header, &inSecond);
  // The cursor is placed inside the second header item, because the column is the one under the
  // cursor.
  SetCursorPos(inSecond.x, inSecond.y);
  NMHEADERA click{};
  click.hdr = {header, 0, static_cast<UINT>(HDN_ITEMCLICKA)};
  click.iItem = 1;
  SendMessageA(list().hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(clicks(), (Log{"ColumnClick(1)"}));
  // -302 has no entry in Msg2String's table, so its name is empty.
  EXPECT_EQ(events.notifications.back(), "-302 ");
}

// Two moves give one MouseEnter; after WM_MOUSELEAVE, the next move enters again.
TEST_F(ListViewEventsTest, MouseEntersOnceAndLeavesAfterTracking) {
  form.fill({"one"}, false);
  const POINT p = test::labelCentre(list(), 0);
  SendMessageA(list().listHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  SendMessageA(list().listHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x + 1, p.y));
  SendMessageA(list().listHwnd(), WM_MOUSELEAVE, 0, 0);
  SendMessageA(list().listHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(events.without({"Resize"}), (Log{"MouseEnter", "MouseLeave", "MouseEnter"}));
}

// LVN_ENDLABELEDIT sent to the outer window passes the edited text to AfterLabelEdit; a cancel of
// 1 makes the answer 0, and a cancel of 0 makes it 1.
TEST_F(ListViewEventsTest, AfterLabelEditAnswersTrueUnlessCancelled) {
  form.fill({"old"}, false);
  struct Editor : RecordedEvents {
    int cancel = 0;
    std::string seen;
    void AfterLabelEdit(int& c, std::string& text) override {
      seen = text;
      c = cancel;
    }
  } editor;
  list().setEvents(&editor);
  for (int cancel : {1, 0}) {
    editor.cancel = cancel;
    char text[] = "new";
    NMLVDISPINFOA info{};
    info.hdr = {list().listHwnd(), 0, static_cast<UINT>(LVN_ENDLABELEDITA)};
    info.item.iItem = 0;
    info.item.pszText = text;
    // Four characters: "new" plus its NUL.
    info.item.cchTextMax = 4;
    const LRESULT answer = SendMessageA(list().hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(editor.seen, "new");
    EXPECT_EQ(answer, cancel ? 0 : 1);
  }
}

}  // namespace
}  // namespace core
