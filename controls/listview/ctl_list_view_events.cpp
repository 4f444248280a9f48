// How the list view control turns the messages of its two windows into events.
#include <string>

#include "controls/listview/ctl_list_view.h"
#include "forms/container.h"
#include "forms/form.h"

namespace core {
namespace {

// Space and the arrows (the consecutive codes VK_LEFT to VK_DOWN) skip the Tab check in onKeyDown
// and so always raise KeyDown.
bool isArrowOrSpace(WPARAM key) { return key == VK_SPACE || (key >= VK_LEFT && key <= VK_DOWN); }

// The forms dialog manager navigates with Tab unless the focused control asks
// for it; that is the one key the container takes from the list.
bool containerTakesKey(HWND list, WPARAM key, LPARAM lParam) {
  if (key != VK_TAB) return false;
  // The message is built as the dialog manager would pass it, so the list answers WM_GETDLGCODE
  // for this very key.
  MSG msg{list, WM_KEYDOWN, key, lParam, 0, {0, 0}};
  const LRESULT wants = SendMessageA(list, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
  if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  // A held Shift reads as negative. If the focus does not move, the key goes on to be raised as a
  // KeyDown.
  return forms::moveFocusByTab(list, GetKeyState(VK_SHIFT) < 0);
}

}  // namespace

// Acts only in the pass before the default procedure. It leaves handled false except when a label
// edit is accepted, so the window still does its own processing after each event.
void ctlListView::HookWindowProcedure(bool before, bool& handled, LRESULT& result, HWND window, UINT message,
                                      WPARAM wParam, LPARAM lParam, LONG&) {
  if (!before) return;
  switch (message) {
    case WM_SETFOCUS:
      // The forms have no in-place activation to give up; the list keeps the focus.
      ::SetFocus(list_);
      break;
    case WM_MOUSEACTIVATE:
      if (GetFocus() != list_) ::SetFocus(hwnd());
      break;
    case WM_KEYDOWN:
      onKeyDown(wParam, lParam);
      break;
    case WM_KEYUP:
      raiseKey(forms::Event::KeyUp, static_cast<int>(wParam & 0x7FFF));
      break;
    case WM_CHAR: {
      raiseKey(forms::Event::KeyPress, static_cast<int>(wParam & 0x7FFF));
      if (wParam == VK_SPACE) {
        // Starting at -1 searches every item for one that is both focused and selected. A result
        // of -1 means there is none, and then no ItemClick is raised.
        const int item = static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED | LVNI_SELECTED));
        if (item >= 0) raiseItemClick(item);
      }
      break;
    }
    case WM_NOTIFY:
      onNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam, handled, result);
      break;
    case WM_LBUTTONDOWN:
      onButtonDown(forms::vbLeftButton);
      break;
    case WM_RBUTTONDOWN:
      onButtonDown(forms::vbRightButton);
      break;
    case WM_MBUTTONDOWN:
      onButtonDown(forms::vbMiddleButton);
      break;
    case WM_MOUSEMOVE:
      onMouseMove(window);
      break;
    case WM_MOUSELEAVE:
      mouseOver_ = false;
      if (events_) events_->MouseLeave();
      lastX_ = lastY_ = -1;
      break;
    default:
      break;
  }
}

void ctlListView::onKeyDown(WPARAM wParam, LPARAM lParam) {
  if (!isArrowOrSpace(LOWORD(wParam)) && containerTakesKey(list_, wParam, lParam)) return;
  raiseKey(forms::Event::KeyDown, static_cast<int>(wParam & 0x7FFF));
}

// Every notification reaches WindowProcNotify first. Header notifications end after their column
// event, and only those from the list window itself reach the switch.
void ctlListView::onNotify(const NMHDR& nm, LPARAM lParam, bool& handled, LRESULT& result) {
  const int code = static_cast<int>(nm.code);
  std::string name = Msg2String(code);
  if (events_) events_->WindowProcNotify(code, name);
  HWND head = header();
  if (nm.hwndFrom == head && head != nullptr) {
    HDHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(head, &hit.pt);
    // The column comes from the cursor's current position, and is -1 when the cursor is over no
    // column.
    int column = static_cast<int>(SendMessageA(head, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (nm.code == HDN_ITEMCLICKA) {
      if (events_) events_->ColumnClick(column);
    } else if (nm.code == NM_RCLICK) {
      if (events_) events_->ColumnRightClick(column);
    }
    return;
  }
  if (nm.hwndFrom != list_ || list_ == nullptr) return;
  switch (nm.code) {
    case LVN_ITEMCHANGED: {
      const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
      // With a non-zero old state, ItemCheck is raised only when bits above 0xFFF differ, which is
      // where the state image lives. Image 1 (0x1000) going to image 2 (0x2000) XORs to 0x3000,
      // while a plain selection change XORs to low bits only.
      if (change.uOldState != 0) {
        if ((change.uNewState ^ change.uOldState) & 0xFFFFF000u) raiseItemCheck(change.iItem);
      } else if (change.uNewState & LVIS_SELECTED) {
        raiseItemClick(change.iItem);
      }
      break;
    }
    case NM_CLICK:
    case NM_RCLICK: {
      int item = -1;
      UINT flags = 0;
      const bool onItem = listHitsItem(item, flags);
      // With MultiSelect, any click except one on the check box counts, empty space included.
      // Otherwise only a hit on the item's icon, label or body counts.
      const bool counts = multiSelect_ ? flags != LVHT_ONITEMSTATEICON : onItem;
      if (counts) {
        raiseMouseEvent(forms::Event::MouseUp, nm.code == NM_CLICK ? forms::vbLeftButton : forms::vbRightButton);
        if (events_) events_->Click();
        raise(forms::Event::Click);
      }
      break;
    }
    case NM_DBLCLK:
      if (events_) events_->DblClick();
      raise(forms::Event::DblClick);
      break;
    case LVN_BEGINLABELEDITA: {
      int cancel = 0;
      if (events_) events_->BeforeLabelEdit(cancel);
      if (cancel != 0) {
        // A non-zero Cancel sends WM_KILLFOCUS to the edit control the list has opened.
        SendMessageA(reinterpret_cast<HWND>(send(LVM_GETEDITCONTROL)), WM_KILLFOCUS, 0, 0);
      }
      break;
    }
    case LVN_ENDLABELEDITA: {
      const auto& info = *reinterpret_cast<const NMLVDISPINFOA*>(lParam);
      std::string text;
      // A null pszText, as when the user cancels the edit, leaves the text empty. Otherwise
      // reading stops at the first NUL or after cchTextMax - 1 characters.
      if (info.item.pszText != nullptr && info.item.cchTextMax > 0) {
        text.assign(info.item.pszText, strnlen(info.item.pszText, static_cast<size_t>(info.item.cchTextMax - 1)));
      }
      int cancel = 0;
      if (events_) events_->AfterLabelEdit(cancel, text);
      // Returning TRUE accepts the new label, and handled keeps the default procedure from
      // replacing that result. Any change the sink makes to the text is not written back.
      if (cancel == 0) {
        result = TRUE;
        handled = true;
      }
      break;
    }
    default:
      break;
  }
}

// This runs before the default procedure sees the button, so the focused-or-selected test reads
// the item's state from before this click changes it.
void ctlListView::onButtonDown(int button) {
  raiseMouseEvent(forms::Event::MouseDown, button);
  int item = -1;
  UINT flags = 0;
  if (listHitsItem(item, flags) &&
      send(LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_FOCUSED | LVIS_SELECTED) != 0) {
    raiseItemClick(item);
  }
}

void ctlListView::onMouseMove(HWND window) {
  // When leave tracking is on, the first move after entering arms one WM_MOUSELEAVE. That case
  // clears mouseOver_ and sets lastX_ and lastY_ to -1, so re-entry raises MouseEnter again and
  // its first move is compared against -1 rather than the old position.
  if (!mouseOver_) {
    mouseOver_ = true;
    if (leaveTracking_) {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
      trackMouse_(&track);
    }
    if (events_) events_->MouseEnter();
  }
  float x = 0, y = 0;
  cursorUnits(x, y);
  if (x == lastX_ && y == lastY_) return;
  lastX_ = x;
  lastY_ = y;
  // Only one button is reported, tested in the order left, right, middle: with left and right both
  // held, the value is vbLeftButton.
  const int button = GetAsyncKeyState(VK_LBUTTON) < 0   ? forms::vbLeftButton
                     : GetAsyncKeyState(VK_RBUTTON) < 0 ? forms::vbRightButton
                     : GetAsyncKeyState(VK_MBUTTON) < 0 ? forms::vbMiddleButton
                                                        : 0;
  raiseMouseEvent(forms::Event::MouseMove, button);
}

int ctlListView::shiftState() const {
  int shift = 0;
  if (GetAsyncKeyState(VK_SHIFT) < 0) shift |= forms::vbShiftMask;
  if (GetAsyncKeyState(VK_CONTROL) < 0) shift |= forms::vbCtrlMask;
  if (GetAsyncKeyState(VK_MENU) < 0) shift |= forms::vbAltMask;
  return shift;
}

POINT ctlListView::cursorInList() const {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(list_, &p);
  return p;
}

void ctlListView::cursorUnits(float& x, float& y) const {
  const POINT p = cursorInList();
  x = static_cast<float>(container().toUnits(p.x));
  y = static_cast<float>(container().toUnits(p.y));
}

bool ctlListView::listHitsItem(int& item, UINT& flags) const {
  LVHITTESTINFO hit{};
  hit.pt = cursorInList();
  item = static_cast<int>(send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  flags = hit.flags;
  // The flags must equal one of the three values exactly, so a hit on the check box alone returns
  // false even though item holds its index.
  return flags == LVHT_ONITEMICON || flags == LVHT_ONITEMLABEL || flags == LVHT_ONITEM;
}

void ctlListView::raiseMouseEvent(forms::Event event, int button) {
  forms::EventArgs args;
  args.button = button;
  args.shift = shiftState();
  cursorUnits(args.x, args.y);
  if (events_) {
    // The sink gets copies, so any change it makes to them never reaches the form's handlers.
    int b = args.button, s = args.shift;
    float x = args.x, y = args.y;
    if (event == forms::Event::MouseDown) events_->MouseDown(b, s, x, y);
    if (event == forms::Event::MouseMove) events_->MouseMove(b, s, x, y);
    if (event == forms::Event::MouseUp) events_->MouseUp(b, s, x, y);
  }
  raise(event, args);
}

void ctlListView::raiseKey(forms::Event event, int keyCode) {
  forms::EventArgs args;
  args.keyCode = keyCode;
  args.shift = event == forms::Event::KeyPress ? 0 : shiftState();
  if (events_) {
    int code = args.keyCode, shift = args.shift;
    if (event == forms::Event::KeyDown) events_->KeyDown(code, shift);
    if (event == forms::Event::KeyUp) events_->KeyUp(code, shift);
    if (event == forms::Event::KeyPress) events_->KeyPress(code);
  }
  raise(event, args);
}

void ctlListView::raiseItemCheck(int item) {
  int ref = item;
  if (events_) events_->ItemCheck(ref);
  forms::EventArgs args;
  args.item = item;
  raise(forms::Event::ItemCheck, args);
}

void ctlListView::raiseItemClick(int item) {
  // ItemClick goes to the sink alone; the form gets no event for it.
  if (events_) events_->ItemClick(item);
}

}  // namespace core
