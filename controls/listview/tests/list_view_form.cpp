/*
 * Builds the test form that hosts a list view and a button, fills the list for the tests, and
 * drives it with synthesised mouse and key messages. The click and key helpers send straight to
 * the list window and then run DoEvents, so the events they raise are recorded before the helper
 * returns. The rectangle helpers ask the list for item geometry, and the click helper turns those
 * client points into screen positions for the cursor.
 */
#include "controls/listview/tests/list_view_form.h"

#include <algorithm>

#include "forms/program.h"

namespace core::test {

std::vector<std::string> RecordedEvents::without(const std::vector<std::string>& names) const {
  std::vector<std::string> kept;
  for (const auto& entry : log) {
    // The name is the text before "(", or the whole entry if there is none, so "ItemClick(1)" is
    // dropped by the name "ItemClick".
    const std::string name = entry.substr(0, entry.find('('));
    if (std::find(names.begin(), names.end(), name) == names.end()) kept.push_back(entry);
  }
  return kept;
}

PacksForm::PacksForm() : Form({.caption = "Packs", .width = 4800, .height = 3600}) {
  // Binds the form's List1_ItemCheck, List1_Click and List1_KeyUp handlers.
  bind(this, {FORM_HANDLER(List1_ItemCheck), FORM_HANDLER(List1_Click), FORM_HANDLER(List1_KeyUp)});
}

void PacksForm::fill(const std::vector<std::string>& items, bool checkboxes) {
  ctlListView& list = *List1;
  list.setCheckboxes(checkboxes);
  list.ColumnHeadersAdd(0, "tester", 200);
  list.setHideColumnHeaders(true);
  list.setBorderStyle(0);
  list.setView(1);
  // Each item goes in at its own index, so the list keeps the given order.
  for (size_t i = 0; i < items.size(); ++i) list.ListItemsAdd(static_cast<int>(i), items[i]);
  list.Refresh();
}

void clickAt(ctlListView& list, POINT point, UINT down) {
  POINT screen = point;
  ClientToScreen(list.listHwnd(), &screen);
  SetCursorPos(screen.x, screen.y);
  const LPARAM at = MAKELPARAM(point.x, point.y);
  // Any press other than the left button is paired with a right-button release.
  const UINT up = down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP;
  PostMessageA(list.listHwnd(), up, 0, at);
  SendMessageA(list.listHwnd(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, at);
  forms::DoEvents();
}

namespace {

POINT centreOf(ctlListView& list, int item, int part) {
  RECT r{};
  // LVM_GETITEMRECT takes the part to measure from rect.left.
  r.left = part;
  SendMessageA(list.listHwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

POINT labelCentre(ctlListView& list, int item) { return centreOf(list, item, LVIR_LABEL); }

POINT checkBoxCentre(ctlListView& list, int item) {
  // The state image sits left of the icon area, at the row's start.
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(list.listHwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r));
  // 8 pixels in from the row's left edge, vertically centred.
  return POINT{r.left + 8, (r.top + r.bottom) / 2};
}

void pressKey(ctlListView& list, WPARAM key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
  // lParam carries repeat count 1 and the scan code in bits 16-23; the key-up also sets the
  // previous-state and transition bits (0xC0000000).
  SendMessageA(list.listHwnd(), WM_KEYDOWN, key, 1 | (scan << 16));
  // Only space is followed by a WM_CHAR.
  if (key == VK_SPACE) SendMessageA(list.listHwnd(), WM_CHAR, key, 1 | (scan << 16));
  SendMessageA(list.listHwnd(), WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000u);
  forms::DoEvents();
}

std::vector<std::string> itemTexts(ctlListView& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.ListItemsCount(); ++i) texts.push_back(list.ListItemsText(i));
  return texts;
}

}  // namespace core::test
