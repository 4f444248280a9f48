/*
 * Wraps the platform list box and combo box controls behind item-list properties: adding, removing
 * and reading items by index, the selected index and the shown text. Writes made by code run
 * inside a CodeChange, so onCommand ignores the notifications they cause, and the setters raise
 * Click or Change themselves only when the value really changed. A list box with the check style
 * draws its own rows with a check box in front and keeps each row's tick in its item data, toggled
 * by a press on the box or by the space key. The combo box also subclasses its inner edit window
 * and leaves its message filtering to wantsEnter.
 */
#include "forms/controls.h"

#include <commctrl.h>

#include "core/services/window_helpers.h"
#include "forms/caption_fit.h"

namespace forms {
namespace {

// Asks for the length first and sizes the buffer one larger for the terminating null, then trims
// it to the count the copy reported; a negative length or count gives an empty string.
std::string itemText(HWND list, UINT lengthMessage, UINT textMessage, int index) {
  const LRESULT length = SendMessageA(list, lengthMessage, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT got =
      SendMessageA(list, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got < 0 ? 0 : static_cast<size_t>(got));
  return text;
}

}  // namespace

// ---- ListBox ----

HWND ListBox::createWindow(HWND, const RECT& rect) {
  // LBS_NOINTEGRALHEIGHT keeps the box at exactly the designed height instead of rounding it to
  // whole rows.
  DWORD style = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
  // The check style draws its rows itself but still keeps the strings in the control, so List can
  // read them back with LB_GETTEXT.
  if (checkStyle()) style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
  HWND h = makeWindow("LISTBOX", style, WS_EX_CLIENTEDGE, rect, {});
  if (!h) return h;
  // The row height is the font's line height plus 2, and onDrawItem sizes the check box from it.
  if (checkStyle()) SendMessageA(h, LB_SETITEMHEIGHT, 0, lineHeight(fontHandle()) + 2);
  for (const auto& item : design().items) {
    // Index -1 appends, so the rows keep the design order.
    SendMessageA(h, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
  }
  return h;
}

void ListBox::AddItem(const std::string& item, int index) {
  if (!hwnd()) return;
  const LRESULT at =
      SendMessageA(hwnd(), LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
  // A new row starts unticked, because Selected reads item data 0 as cleared.
  if (at >= 0) SendMessageA(hwnd(), LB_SETITEMDATA, static_cast<WPARAM>(at), 0);
}

void ListBox::RemoveItem(int index) {
  if (hwnd()) SendMessageA(hwnd(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ListBox::Clear() {
  if (hwnd()) SendMessageA(hwnd(), LB_RESETCONTENT, 0, 0);
}

int ListBox::ListCount() const { return hwnd() ? static_cast<int>(SendMessageA(hwnd(), LB_GETCOUNT, 0, 0)) : 0; }

std::string ListBox::List(int index) const {
  if (!hwnd() || index < 0 || index >= ListCount()) return {};
  return itemText(hwnd(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

void ListBox::setList(int index, const std::string& text) {
  if (!hwnd() || index < 0 || index >= ListCount()) return;
  // Deleting and reinserting a row loses its item data and selection, so the tick and the
  // selection are saved first and restored afterwards; CodeChange marks the reshuffle as the
  // code's own, so onCommand raises no Click from it.
  CodeChange change(*this);
  const LRESULT tick = SendMessageA(hwnd(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  const int selected = ListIndex();
  SendMessageA(hwnd(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageA(hwnd(), LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageA(hwnd(), LB_SETITEMDATA, static_cast<WPARAM>(index), tick);
  if (selected == index) SendMessageA(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ListBox::ListIndex() const {
  if (!hwnd()) return -1;
  const LRESULT at = SendMessageA(hwnd(), LB_GETCURSEL, 0, 0);
  return at == LB_ERR ? -1 : static_cast<int>(at);
}

void ListBox::setListIndex(int index) {
  // -1 is accepted and clears the selection, and an unchanged index returns without raising
  // anything. Click is raised once, after the CodeChange block has closed.
  if (!hwnd() || index < -1 || index >= ListCount() || index == ListIndex()) return;
  {
    CodeChange change(*this);
    SendMessageA(hwnd(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  raise(Event::Click);
}

bool ListBox::Selected(int index) const {
  if (!hwnd() || index < 0 || index >= ListCount()) return false;
  // Without the check style a row counts as selected only when it is the current row; with it, the
  // row's tick stored in the item data decides.
  if (!checkStyle()) return index == ListIndex();
  return SendMessageA(hwnd(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0) != 0;
}

void ListBox::setSelected(int index, bool selected) {
  if (!hwnd() || index < 0 || index >= ListCount()) return;
  // Without check boxes a tick maps onto the selection: setting one selects the row, and clearing
  // one deselects only if that row is the current one.
  if (!checkStyle()) {
    if (selected) {
      setListIndex(index);
    } else if (ListIndex() == index) {
      setListIndex(-1);
    }
    return;
  }
  // An unchanged tick returns early, so ItemCheck fires only on a real change.
  if (Selected(index) == selected) return;
  SendMessageA(hwnd(), LB_SETITEMDATA, static_cast<WPARAM>(index), selected ? 1 : 0);
  RECT item{};
  if (hwnd() &&
      SendMessageA(hwnd(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
    // Only this row's rectangle is invalidated, so onDrawItem redraws its check box with the new
    // state.
    InvalidateRect(hwnd(), &item, TRUE);
  }
  EventArgs args;
  args.item = index;
  raise(Event::ItemCheck, args);
}

std::string ListBox::Text() const { return List(ListIndex()); }

void ListBox::toggle(int index) { setSelected(index, !Selected(index)); }

// The check box area is the row height plus 2 pixels wide, and filterMessage treats presses to the
// left of that as hits on the box.
int ListBox::checkBoxWidth() const { return static_cast<int>(SendMessageA(hwnd(), LB_GETITEMHEIGHT, 0, 0)) + 2; }

void ListBox::onCommand(int code) {
  if (code == LBN_SELCHANGE && !changingFromCode()) raise(Event::Click);
}

bool ListBox::filterMessage(HWND window, UINT message, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (!checkStyle() || window != hwnd()) return false;
  if (message == WM_LBUTTONDOWN) {
    // The mouse coordinates are signed 16-bit values, so the casts keep negative positions
    // negative.
    const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    raiseMouse(Event::MouseDown, vbLeftButton, wp, p);
    // The hit test runs before the default handling; a high word of 0 means the point lies on an
    // item, and the low word is that item's index.
    const LRESULT hit = SendMessageA(window, LB_ITEMFROMPOINT, 0, lp);
    // The default handling runs first, so the press moves the selection before the tick toggles.
    // hwnd() is checked again below because the MouseDown handler ran in between. Returning true
    // reports the message as handled with this result.
    result = DefSubclassProc(window, message, wp, lp);
    // A press on the box ticks it; the selection follows the press as usual.
    if (hwnd() && HIWORD(hit) == 0 && p.x < checkBoxWidth()) toggle(LOWORD(hit));
    return true;
  }
  // Space toggles the current row's tick, but false is returned, so the default key handling still
  // runs.
  if (message == WM_KEYDOWN && wp == VK_SPACE && ListIndex() >= 0) toggle(ListIndex());
  return false;
}

bool ListBox::onDrawItem(const DRAWITEMSTRUCT& item) {
  // An itemID of -1 means there is no item to draw; the message is still reported as handled.
  if (item.itemID == static_cast<UINT>(-1)) return true;
  const int index = static_cast<int>(item.itemID);
  RECT r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The box is a square 2 pixels shorter than the row and inset by 1. For example, an 18-pixel row
  // gives a 16-pixel box from left+1 to left+17, and the text starts at left+20.
  const int box = r.bottom - r.top - 2;
  RECT check{r.left + 1, r.top + 1, r.left + 1 + box, r.top + 1 + box};
  // The tick comes from Selected (the item data), independently of the highlight colour, which
  // follows ODS_SELECTED.
  DrawFrameControl(item.hDC, &check, DFC_BUTTON, DFCS_BUTTONCHECK | (Selected(index) ? DFCS_CHECKED : 0));
  RECT text = r;
  text.left = check.right + 3;
  const std::string caption = List(index);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
  return true;
}

// ---- ComboBox ----

HWND ComboBox::createWindow(HWND, const RECT& rect) {
  DWORD style = WS_VSCROLL | WS_TABSTOP | CBS_AUTOHSCROLL;
  switch (design().comboStyle) {
    case ComboStyle::DropDownCombo:
      style |= CBS_DROPDOWN;
      break;
    case ComboStyle::SimpleCombo:
      style |= CBS_SIMPLE;
      break;
    case ComboStyle::DropDownList:
      style |= CBS_DROPDOWNLIST;
      break;
  }
  RECT withList = rect;
  // The drop-down styles need the window taller than the edit field, so the list has 200 pixels to
  // open into.
  if (design().comboStyle != ComboStyle::SimpleCombo) withList.bottom += 200;  // room for the drop-down list
  HWND h = makeWindow("COMBOBOX", style, 0, withList, {});
  if (!h) return h;
  for (const auto& item : design().items) {
    SendMessageA(h, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
  }
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // The inner edit window of the editable styles is subclassed as well, so messages sent to it
  // also pass through filterMessage.
  if (GetComboBoxInfo(h, &info) && info.hwndItem && info.hwndItem != h) subclass(info.hwndItem);
  // A drop-down list has no editable text; the other styles start with the design caption.
  if (!dropDownList()) SetWindowTextA(h, design().caption.c_str());
  return h;
}

void ComboBox::AddItem(const std::string& item, int index) {
  if (hwnd()) SendMessageA(hwnd(), CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::RemoveItem(int index) {
  if (hwnd()) SendMessageA(hwnd(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ComboBox::Clear() {
  if (hwnd()) SendMessageA(hwnd(), CB_RESETCONTENT, 0, 0);
}

int ComboBox::ListCount() const { return hwnd() ? static_cast<int>(SendMessageA(hwnd(), CB_GETCOUNT, 0, 0)) : 0; }

std::string ComboBox::List(int index) const {
  if (!hwnd() || index < 0 || index >= ListCount()) return {};
  return itemText(hwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

void ComboBox::setList(int index, const std::string& text) {
  if (!hwnd() || index < 0 || index >= ListCount()) return;
  CodeChange change(*this);
  const int selected = ListIndex();
  // The shown text is saved and written back afterwards, so that replacing a row leaves an
  // editable combo's text as it was.
  const std::string shown = Text();
  SendMessageA(hwnd(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageA(hwnd(), CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str()));
  if (selected == index) SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (!dropDownList()) SetWindowTextA(hwnd(), shown.c_str());
}

int ComboBox::ListIndex() const {
  if (!hwnd()) return -1;
  const LRESULT at = SendMessageA(hwnd(), CB_GETCURSEL, 0, 0);
  return at == CB_ERR ? -1 : static_cast<int>(at);
}

void ComboBox::setListIndex(int index) {
  if (!hwnd() || index < -1 || index >= ListCount() || index == ListIndex()) return;
  {
    CodeChange change(*this);
    SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  raise(Event::Click);
}

std::string ComboBox::Text() const {
  if (!hwnd()) return {};
  // A drop-down list's text is its selected item, and is empty when none is selected; an editable
  // combo's text is whatever its edit field holds.
  if (dropDownList()) return List(ListIndex());
  return core::WindowText(hwnd());
}

void ComboBox::setText(const std::string& text) {
  if (!hwnd()) return;
  if (dropDownList()) {
    // A drop-down list accepts only an existing item: the first exact match is selected through
    // setListIndex, which raises Click, and unknown text is ignored.
    for (int i = 0; i < ListCount(); ++i) {
      if (List(i) == text) {
        setListIndex(i);
        return;
      }
    }
    return;
  }
  // Identical text returns early, so Change fires only on a real change, once, after the
  // CodeChange block closes.
  if (text == Text()) return;
  {
    CodeChange change(*this);
    SetWindowTextA(hwnd(), text.c_str());
  }
  raise(Event::Change);
}

void ComboBox::onCommand(int code) {
  // Notifications caused by code's own writes are dropped, because the setters raise their events
  // themselves.
  if (changingFromCode()) return;
  if (code == CBN_SELCHANGE) raise(Event::Click);
  if (code == CBN_EDITCHANGE) raise(Event::Change);
}

bool ComboBox::filterMessage(HWND, UINT message, WPARAM wp, LPARAM, LRESULT& result) {
  return wantsEnter(message, wp, result);
}

}  // namespace forms
