/*
 * Check boxes, option buttons and command buttons built on the BUTTON window class. Each keeps its
 * value in a member and pushes it to the window inside a CodeChange, and onCommand passes over
 * clicks while changingFromCode is true, so only user clicks and setValue calls raise
 * Event::Click. Captions are fitted leaving room for the tick or the button's edges.
 */
#include "forms/controls.h"

#include "forms/disabled_button.h"

namespace forms {
namespace {

// Room for a check box's or option button's mark and the gap after it.
int besideTick() { return GetSystemMetrics(SM_CXMENUCHECK) + 4 * GetSystemMetrics(SM_CXEDGE); }

}  // namespace

HWND CheckBox::createWindow(HWND, const RECT& rect) {
  caption_ = design().caption;
  // A design value outside 0 to 2 starts unchecked; 2 is the grey third state of a three-state
  // button.
  value_ = design().value < 0 || design().value > 2 ? 0 : design().value;
  // A plain three-state button: the runtime decides the value, not the button.
  DWORD style = BS_3STATE | BS_MULTILINE | WS_TABSTOP;
  if (design().alignment == Alignment::Right) style |= BS_LEFTTEXT | BS_RIGHT;
  HWND h = makeWindow("BUTTON", style, 0, rect, caption_);
  if (h) SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(value_), 0);
  return h;
}

void CheckBox::setCaption(const std::string& caption) {
  caption_ = caption;
  fitCaption();
}

void CheckBox::fitCaption() { fitButtonCaption(caption_, besideTick()); }

void CheckBox::setValue(int value) {
  // Out-of-range and unchanged values return before raising Click, so setting the current value
  // fires no event.
  if (value < 0 || value > 2 || value == value_) return;
  value_ = value;
  if (hwnd()) {
    CodeChange change(*this);
    SendMessageA(hwnd(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
  raise(Event::Click);
}

void CheckBox::onCommand(int code) {
  if (code != BN_CLICKED || changingFromCode()) return;
  // A user click toggles between 0 and 1; from the grey state 2 it goes to 1, not 0.
  setValue(value_ == 1 ? 0 : 1);
}

HWND OptionButton::createWindow(HWND, const RECT& rect) {
  caption_ = design().caption;
  value_ = design().value != 0;
  DWORD style = BS_RADIOBUTTON | BS_MULTILINE | WS_TABSTOP;
  if (design().alignment == Alignment::Right) style |= BS_LEFTTEXT | BS_RIGHT;
  HWND h = makeWindow("BUTTON", style, 0, rect, caption_);
  if (h) SendMessageA(h, BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
  return h;
}

void OptionButton::setCaption(const std::string& caption) {
  caption_ = caption;
  fitCaption();
}

void OptionButton::fitCaption() { fitButtonCaption(caption_, besideTick()); }

void OptionButton::show() {
  if (!hwnd()) return;
  CodeChange change(*this);
  SendMessageA(hwnd(), BM_SETCHECK, value_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Clearing raises no Click. Setting true first unchecks every other checked OptionButton among the
// container's children, then raises Click once for this button only.
void OptionButton::setValue(bool value) {
  if (!value) {
    value_ = false;
    show();
    return;
  }
  if (value_) return;
  for (Control* c : container().children()) {
    auto* mate = dynamic_cast<OptionButton*>(c);
    if (mate && mate != this && mate->value_) {
      mate->value_ = false;
      mate->show();
    }
  }
  value_ = true;
  show();
  raise(Event::Click);
}

void OptionButton::onCommand(int code) {
  if (code == BN_CLICKED && !changingFromCode()) setValue(true);
}

HWND CommandButton::createWindow(HWND, const RECT& rect) {
  return makeWindow("BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0, rect, caption_);
}

void CommandButton::setCaption(const std::string& caption) {
  caption_ = caption;
  fitCaption();
}

void CommandButton::fitCaption() { fitButtonCaption(caption_, 4 * GetSystemMetrics(SM_CXEDGE)); }

bool CommandButton::filterMessage(HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
  // Only the paint of a disabled, unthemed button is drawn here; every other message returns false
  // as unhandled.
  if (message != WM_PAINT || IsWindowEnabled(window) || themed(window)) return false;
  paintDisabledButton(window, fontHandle());
  result = 0;
  return true;
}

void CommandButton::onCommand(int code) {
  if (code == BN_CLICKED) raise(Event::Click);
}

}  // namespace forms
