/*
 * Implements label and text box controls. A label is windowless: paint draws shown_, a copy of the
 * caption fitted to its pixel box, while caption_ keeps the full text for measuring. A text box
 * wraps a native EDIT window and keeps set text in unseenText_ while it has none. setText changes
 * the window text inside a CodeChange scope so onCommand ignores the EN_CHANGE this causes;
 * setText then raises Change once, and only when the text differs.
 */
#include "forms/controls.h"

#include <algorithm>

#include "core/services/handles.h"
#include "core/services/window_helpers.h"
#include "forms/caption_fit.h"
#include "forms/form.h"

namespace forms {

Label::Label(const ControlArgs& a)
    : Control(a), caption_(a.design.caption), shown_(a.design.caption), alignment_(a.design.alignment) {
  // Marks the label windowless, so it shows only through paint.
  setWindowed(false);
}

void Label::setCaption(const std::string& caption) {
  caption_ = caption;
  fitCaption();
  invalidate();
}

// Starts from the whole caption, so with no font or a zero-width box the caption shows unfitted.
// Otherwise a word-wrapping label is fitted as one broken block, and any other label line by line.
void Label::fitCaption() {
  shown_ = caption_;
  if (!fontHandle()) return;
  const RECT box = pixelRect();
  const int width = box.right - box.left;
  if (width <= 0) return;
  // A box lower than one line still shows that line, as the label drew it before it was fitted.
  const int height = std::max<int>(box.bottom - box.top, lineHeight(fontHandle()));
  const FittedText fitted = design().wordWrap
                                ? fitBrokenCaption(fontHandle(), caption_, SIZE{width, height}, DT_NOPREFIX)
                                : fitCaptionLines(fontHandle(), caption_, width);
  shown_ = fitted.shown;
  // Passes the full caption when the shown text was cut, and an empty string when it fits.
  showCut(fitted.cut ? caption_ : std::string());
}

void Label::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  invalidate();
}

void Label::paint(HDC dc) {
  RECT r = pixelRect();
  if (design().opaque) fillSolid(dc, r, resolvedBackColor());
  UINT format = alignment_ == Alignment::Right ? DT_RIGHT : alignment_ == Alignment::Center ? DT_CENTER : DT_LEFT;
  // Outside text is shown as it stands: an ampersand is no access key.
  format |= DT_NOPREFIX;
  if (design().wordWrap) format |= DT_WORDBREAK;
  SetTextColor(dc, toColorRef(Enabled() ? resolvedForeColor() : Color{0x80000011u}));
  DrawTextA(dc, shown_.c_str(), static_cast<int>(shown_.size()), &r, format);
}

// Measures the whole caption, not the fitted text, as a single line in the label's font on a
// screen device context.
int Label::captionWidth() const {
  const core::WindowDc screen(nullptr);
  const core::SelectedObject font(screen.get(), fontHandle());
  SIZE size{};
  GetTextExtentPoint32A(screen.get(), caption_.c_str(), static_cast<int>(caption_.size()), &size);
  return size.cx;
}

int Label::captionHeight() const {
  const core::WindowDc screen(nullptr);
  const core::SelectedObject font(screen.get(), fontHandle());
  const RECT box = pixelRect();
  // The rectangle starts at the box's width and zero height; DT_CALCRECT sets its bottom to the
  // height the text needs, wrapped the same way paint wraps it.
  RECT r{0, 0, box.right - box.left, 0};
  DrawTextA(screen.get(), caption_.c_str(), static_cast<int>(caption_.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (design().wordWrap ? DT_WORDBREAK : 0u));
  return r.bottom - r.top;
}

HWND TextBox::createWindow(HWND, const RECT& rect) {
  const ControlDesign& s = design();
  DWORD style = WS_TABSTOP;
  if (s.multiLine) {
    // A multi-line box keeps Enter as a newline and scrolls down as text grows; horizontal scroll
    // bars also turn on sideways scrolling.
    style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
    if (s.scrollBars == ScrollBars::Horizontal || s.scrollBars == ScrollBars::Both) style |= ES_AUTOHSCROLL;
    if (s.scrollBars == ScrollBars::Vertical || s.scrollBars == ScrollBars::Both) style |= WS_VSCROLL;
    if (s.scrollBars == ScrollBars::Horizontal || s.scrollBars == ScrollBars::Both) style |= WS_HSCROLL;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (s.alignment == Alignment::Center) style |= ES_CENTER;
  if (s.alignment == Alignment::Right) style |= ES_RIGHT;
  locked_ = s.locked;
  if (locked_) style |= ES_READONLY;
  HWND h = makeWindow("EDIT", style, s.border ? WS_EX_CLIENTEDGE : 0, rect, s.caption);
  // The limit holds for typing only; text set from code may be longer.
  if (h && s.maxLength > 0) SendMessageA(h, EM_SETLIMITTEXT, static_cast<WPARAM>(s.maxLength), 0);
  return h;
}

// A box without a window (its form loaded without windows, or the program ended) keeps its text
// itself.
std::string TextBox::Text() const {
  if (!hwnd()) return unseenText_.value_or(design().caption);
  return core::WindowText(hwnd());
}

void TextBox::setText(const std::string& text) {
  // Returning early on equal text is why repeating a value raises no Change.
  if (text == Text()) return;
  if (!hwnd()) {
    unseenText_ = text;
    // With no window, Change fires only once the form is loaded.
    if (form().loaded()) raise(Event::Change);
    return;
  }
  {
    // While this scope is open, onCommand treats the edit's EN_CHANGE as a code change and ignores
    // it; Change is raised once after the scope closes.
    CodeChange change(*this);
    SetWindowTextA(hwnd(), text.c_str());
  }
  raise(Event::Change);
}

// Disabled, it looks as Windows draws a disabled box: grey text on the face colour.
HBRUSH TextBox::controlColor(HDC dc) {
  if (Enabled()) return Control::controlColor(dc);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void TextBox::setLocked(bool locked) {
  locked_ = locked;
  if (hwnd()) SendMessageA(hwnd(), EM_SETREADONLY, locked ? TRUE : FALSE, 0);
}

int TextBox::SelStart() const {
  DWORD start = 0;
  if (hwnd()) SendMessageA(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TextBox::setSelStart(int position) {
  if (hwnd()) SendMessageA(hwnd(), EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position));
}

int TextBox::SelLength() const {
  DWORD start = 0, end = 0;
  if (hwnd()) SendMessageA(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TextBox::setSelLength(int length) {
  // The new end is counted from the current start: start 2 with length 3 selects up to 5.
  const int start = SelStart();
  if (hwnd()) SendMessageA(hwnd(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
}

void TextBox::onCommand(int code) {
  // Here only changes not made from code raise Change, such as typing or native messages; code
  // changes already raised it in setText.
  if (code == EN_CHANGE && !changingFromCode()) raise(Event::Change);
}

bool TextBox::filterMessage(HWND, UINT message, WPARAM wp, LPARAM, LRESULT& result) {
  return wantsEnter(message, wp, result);
}

}  // namespace forms
