// The list view's members on a real list window: columns, items, selection,
// check boxes, text limits, styles and the font.
#include "controls/listview/ctl_list_view.h"

#include <gtest/gtest.h>

#include "controls/listview/tests/list_view_form.h"

namespace core {
namespace {

using test::PacksForm;

// Columns and items are added, cleared and removed, and the test checks how selection and focus
// follow.
TEST(ListViewControl, ColumnsItemsAndSelection) {
  forms::TestSession session;
  PacksForm form;
  ctlListView& list = *form.List1;
  ASSERT_NE(list.listHwnd(), nullptr);
  EXPECT_EQ(GetParent(list.listHwnd()), list.hwnd());

  list.ColumnHeadersAdd(0, "tester", 200);
  EXPECT_EQ(list.ColumnHeadersCount(), 1);
  list.ColumnHeadersAdd(1, "size", 80);
  list.ColumnHeadersClear();
  EXPECT_EQ(list.ColumnHeadersCount(), 0);
  // Removing a column that does not exist answers 0.
  EXPECT_EQ(list.ColumnHeadersRemove(3), 0);

  list.ColumnHeadersAdd(0, "tester", 200);
  list.setView(1);
  EXPECT_EQ(list.View(), 1);
  EXPECT_EQ(list.ListItemsAdd(0, "a"), 0);
  EXPECT_EQ(list.ListItemsAdd(1, "b"), 1);
  EXPECT_EQ(list.ListItemsAdd(7, "c"), 2);  // past the end: appended
  EXPECT_EQ(list.ListItemsCount(), 3);
  EXPECT_EQ(list.ListItemsText(1), "b");
  // An index past the end reads as empty text.
  EXPECT_EQ(list.ListItemsText(9), "");
  EXPECT_EQ(list.SelectedItemIndex(), -1);
  EXPECT_EQ(list.SelectedItemText(), "");

  list.setListItemsSelected(1, true);
  EXPECT_EQ(list.SelectedItemIndex(), 1);
  EXPECT_EQ(list.SelectedItemText(), "b");
  EXPECT_TRUE(list.ListItemsSelected(1));
  // Selecting by code also moves the focus to that item.
  EXPECT_EQ(SendMessageA(list.listHwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
  // Index -1 with false leaves no item selected.
  list.setListItemsSelected(-1, false);
  EXPECT_EQ(list.SelectedItemIndex(), -1);
  // Clearing the selection leaves the focus where it was.
  EXPECT_EQ(SendMessageA(list.listHwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);

  EXPECT_TRUE(list.ListItemsRemove(0));
  // Removing past the end answers false, and item 0 then holds the former item 1.
  EXPECT_FALSE(list.ListItemsRemove(5));
  EXPECT_EQ(list.ListItemsText(0), "b");
  list.ListItemsClear();
  EXPECT_EQ(list.ListItemsCount(), 0);
  form.discard();
}

// Item -1 sets the check box of every item; reading item -1 or an index past the end answers
// false.
TEST(ListViewControl, CheckBoxesOfItemsAndOfAllItems) {
  forms::TestSession session;
  PacksForm form;
  form.fill({"one", "two", "three"});
  ctlListView& list = *form.List1;
  EXPECT_FALSE(list.ItemChecked(0));
  list.setItemChecked(0, true);
  EXPECT_TRUE(list.ItemChecked(0));
  list.setItemChecked(0, false);
  EXPECT_FALSE(list.ItemChecked(0));
  EXPECT_FALSE(list.ItemChecked(3));

  list.setItemChecked(-1, true);
  EXPECT_TRUE(list.ItemChecked(0));
  EXPECT_TRUE(list.ItemChecked(2));
  EXPECT_FALSE(list.ItemChecked(-1));
  form.discard();
}

TEST(ListViewControl, TextReadersCutAtTheirBuffers) {
  forms::TestSession session;
  PacksForm form;
  // The 1100 characters are more than either reader's buffer holds.
  form.fill({std::string(1100, 'x')});
  ctlListView& list = *form.List1;
  // The item text reader keeps 1023 of the 1100 characters.
  EXPECT_EQ(list.ListItemsText(0), std::string(1023, 'x'));
  // The sub-item reader's buffer holds 254 characters with the NUL.
  EXPECT_EQ(list.SubItems(0, 0), std::string(253, 'x'));
  list.ColumnHeadersAdd(1, "size", 80);
  list.setSubItems(0, 1, "12 MB");
  EXPECT_EQ(list.SubItems(0, 1), "12 MB");
  // A row that does not exist reads as empty.
  EXPECT_EQ(list.SubItems(4, 1), "");
  form.discard();
}

// After destroy, the list members answer 0, -1, false or empty, while stored properties such as
// MultiSelect keep their values.
TEST(ListViewControl, WithoutListWindowMembersAnswerNothing) {
  forms::TestSession session;
  PacksForm form;
  ctlListView& list = *form.List1;
  list.setMultiSelect(true);
  list.destroy();
  EXPECT_EQ(list.listHwnd(), nullptr);
  // Adding without a list also answers 0, the index a first item would get, so only the count
  // shows that nothing was added.
  EXPECT_EQ(list.ListItemsAdd(0, "a"), 0);
  EXPECT_EQ(list.ListItemsCount(), 0);
  EXPECT_FALSE(list.ItemChecked(0));
  EXPECT_EQ(list.ColumnHeadersCount(), 0);
  EXPECT_EQ(list.SelectedItemIndex(), -1);
  list.setView(1);
  EXPECT_EQ(list.View(), 0);  // View stores nothing without a list
  EXPECT_TRUE(list.MultiSelect());
  EXPECT_FALSE(list.InitializeImageListSmall(16, 16));
  form.discard();
}

// The setters change the live list's styles, while the getters report the control's stored fields.
TEST(ListViewControl, StoredPropertiesAreNotTheListsState) {
  forms::TestSession session;
  PacksForm form;
  ctlListView& list = *form.List1;
  const auto style = [&] { return GetWindowLongPtrA(list.listHwnd(), GWL_STYLE); };
  const auto exStyle = [&] { return SendMessageA(list.listHwnd(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); };
  // The list starts as created, whatever the fields say.
  EXPECT_FALSE(list.MultiSelect());
  EXPECT_NE(style() & LVS_SINGLESEL, 0);
  // LabelWrap reads false, yet the list lacks LVS_NOLABELWRAP.
  EXPECT_FALSE(list.LabelWrap());
  EXPECT_EQ(style() & LVS_NOLABELWRAP, 0);

  list.setMultiSelect(true);
  EXPECT_EQ(style() & LVS_SINGLESEL, 0);
  list.setLabelEdit(true);
  EXPECT_NE(style() & LVS_EDITLABELS, 0);
  list.setHideSelection(true);
  // HideSelection true is applied by dropping LVS_SHOWSELALWAYS.
  EXPECT_EQ(style() & LVS_SHOWSELALWAYS, 0);
  list.setGridLines(true);
  list.setFullRowSelect(true);
  EXPECT_EQ(exStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list.setGridLines(false);
  // Clearing one extended style leaves the other one set.
  EXPECT_EQ(exStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT), LVS_EX_FULLROWSELECT);

  list.setBackColor(0x80000005u);  // the window colour, a system colour
  // The expected colour is GetSysColor(COLOR_WINDOW), resolved at the time the colour is set.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list.listHwnd(), LVM_GETBKCOLOR, 0, 0)), GetSysColor(COLOR_WINDOW));
  list.setForeColor(0x0000FFu);
  EXPECT_EQ(SendMessageA(list.listHwnd(), LVM_GETTEXTCOLOR, 0, 0), 0x0000FF);
  list.setTextBackground(0x80FFFFFFu);  // no such system colour
  // An unknown system colour reaches the list as CLR_NONE, while the property keeps the value it
  // was given.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list.listHwnd(), LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
  EXPECT_EQ(list.TextBackground(), 0x80FFFFFFu);
  EXPECT_TRUE(list.InitializeImageListSmall(16, 16));
  EXPECT_NE(SendMessageA(list.listHwnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  list.setEnabled(false);
  EXPECT_FALSE(list.Enabled());
  form.discard();
}

// The list view would destroy the image list it holds with its window; the control's
// owner destroys it too, so closing the window must leave it to the owner alone.
TEST(ListViewControl, SmallImageListReplacedThenWindowClosedIsDestroyedOnceByItsOwner) {
  forms::TestSession session;
  PacksForm form;
  ctlListView& list = *form.List1;
  ASSERT_TRUE(list.InitializeImageListSmall(16, 16));
  // The second call replaces the first list, so the list window ends up holding the 32-pixel one.
  ASSERT_TRUE(list.InitializeImageListSmall(32, 32));
  const auto held = reinterpret_cast<HIMAGELIST>(SendMessageA(list.listHwnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  int width = 0, height = 0;
  ASSERT_TRUE(ImageList_GetIconSize(held, &width, &height));
  EXPECT_EQ(width, 32);
  // Discarding the form destroys the list window and clears listHwnd.
  form.discard();
  EXPECT_EQ(list.listHwnd(), nullptr);
  // Still alive after the window went: only the control's owner lets it go, with the control.
  EXPECT_TRUE(ImageList_GetIconSize(held, &width, &height));
  EXPECT_EQ(height, 32);
}

// Border style 2 gives the outer window a client edge, refits the inner list and ends with Resize;
// style 1 swaps this for a static edge.
TEST(ListViewControl, SunkenBorderRefitsTheListAndRaisesResize) {
  forms::TestSession session;
  PacksForm form;
  test::RecordedEvents events;
  ctlListView& list = *form.List1;
  list.setEvents(&events);
  list.setBorderStyle(2);
  const LONG_PTR ex = GetWindowLongPtrA(list.hwnd(), GWL_EXSTYLE);
  EXPECT_NE(ex & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(ex & WS_EX_STATICEDGE, 0);
  RECT client{}, inner{};
  GetClientRect(list.hwnd(), &client);
  GetWindowRect(list.listHwnd(), &inner);
  // The inner list fills the outer window's client area exactly.
  EXPECT_EQ(inner.right - inner.left, client.right);
  EXPECT_EQ(inner.bottom - inner.top, client.bottom);
  ASSERT_FALSE(events.log.empty());
  EXPECT_EQ(events.log.back(), "Resize");
  list.setBorderStyle(1);
  EXPECT_EQ(GetWindowLongPtrA(list.hwnd(), GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), WS_EX_STATICEDGE);
  list.setEvents(nullptr);
  form.discard();
}

TEST(ListViewControl, ChangingTheHeldFontChangesTheListAtOnce) {
  forms::TestSession session;
  PacksForm form;
  ctlListView& list = *form.List1;
  const auto listWeight = [&] {
    LOGFONTA lf{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(list.listHwnd(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfWeight;
  };
  // The control holds the font as a shared object, so a change made through Font() reaches the
  // list at once.
  auto font = std::make_shared<ListViewFont>();
  font->setName("Tahoma");
  list.setFont(font);
  EXPECT_EQ(listWeight(), FW_NORMAL);
  list.Font()->setBold(true);
  EXPECT_EQ(listWeight(), FW_BOLD);
  // A font the control no longer holds changes nothing.
  list.setFont(std::make_shared<ListViewFont>());
  // Toggling the dropped font twice must leave the list's weight untouched.
  font->setBold(false);
  font->setBold(true);
  EXPECT_EQ(listWeight(), FW_NORMAL);
  form.discard();
}

}  // namespace
}  // namespace core
