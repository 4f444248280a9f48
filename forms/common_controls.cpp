/*
 * Implements four common controls on top of Control. HScrollBar keeps value_ clamped between min_
 * and max_ in either order, and copies range and position to the native bar through apply;
 * scrolling raises Change when the value moves, dragging the thumb raises Scroll, and releasing it
 * raises Change. Timer is windowless and counts through activeClock only while it is enabled, has
 * a positive interval and sits on a loaded form. TabStrip reads its tabs and selection from the
 * native tab control, and ProgressBar keeps its value inside its range whether or not its window
 * exists yet.
 */
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "forms/clock.h"
#include "forms/controls.h"
#include "forms/form.h"

namespace forms {

// ---- HScrollBar ----

HScrollBar::HScrollBar(const ControlArgs& a)
    : Control(a),
      min_(a.design.min),
      max_(a.design.max),
      value_(0),
      small_(a.design.smallChange),
      large_(a.design.largeChange) {
  // value_ is clamped in the body, once min_ and max_ hold the design's range.
  value_ = clamp(a.design.value);
}

// std::clamp needs its lower bound first, so a reversed range still works: min 10, max 0 and v 15
// give 10.
int HScrollBar::clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

HWND HScrollBar::createWindow(HWND, const RECT& rect) {
  HWND h = makeWindow("SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0, rect, {});
  if (h) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, min_, max_, 0, value_, 0};
    SetScrollInfo(h, SB_CTL, &info, FALSE);
  }
  return h;
}

void HScrollBar::apply() {
  if (!hwnd()) return;
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, min_, max_, 0, value_, 0};
  SetScrollInfo(hwnd(), SB_CTL, &info, TRUE);
}

void HScrollBar::setMin(int v) {
  min_ = v;
  apply();
  // Re-clamps the current value into the new range, and raises Change if that moves it: value 50
  // followed by setMax(30) gives 30 and one Change.
  setValue(value_);
}

void HScrollBar::setMax(int v) {
  max_ = v;
  apply();
  setValue(value_);
}

void HScrollBar::setValue(int v) {
  const int old = value_;
  value_ = clamp(v);
  apply();
  // Only a real change raises Change, so setting the current value again is silent.
  if (value_ != old) raise(Event::Change);
}

void HScrollBar::onScroll(int code, int) {
  SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  switch (code) {
    case SB_LINELEFT:
      // setValue clamps, so a step past either end stops at the bound.
      setValue(value_ - small_);
      break;
    case SB_LINERIGHT:
      setValue(value_ + small_);
      break;
    case SB_PAGELEFT:
      setValue(value_ - large_);
      break;
    case SB_PAGERIGHT:
      setValue(value_ + large_);
      break;
    case SB_LEFT:
      setValue(min_);
      break;
    case SB_RIGHT:
      setValue(max_);
      break;
    case SB_THUMBTRACK:
      // The thumb position is read back from the bar, because the message's own position argument
      // is ignored here; Scroll is raised only when the clamped position moved.
      GetScrollInfo(hwnd(), SB_CTL, &info);
      if (clamp(info.nTrackPos) != value_) {
        value_ = clamp(info.nTrackPos);
        apply();
        raise(Event::Scroll);
      }
      break;
    case SB_THUMBPOSITION:
      GetScrollInfo(hwnd(), SB_CTL, &info);
      // Releasing the thumb raises Change even when the position equals the last Scroll value.
      value_ = clamp(info.nTrackPos);
      apply();
      raise(Event::Change);
      break;
    default:
      break;
  }
}

// ---- Timer ----

Timer::Timer(const ControlArgs& a) : Control(a), interval_(a.design.interval) {
  // Windowless, so create() makes no window for it.
  setWindowed(false);
  restart();
}

// Stopping on destruction leaves the clock no pointer to this Timer.
Timer::~Timer() { activeClock().stop(*this); }

void Timer::restart() {
  activeClock().stop(*this);
  // The timer of an unloaded form stays still, whatever code sets on it.
  started_ = Enabled() && interval_ > 0 && form().loaded();
  if (started_) activeClock().start(*this, interval_);
}

void Timer::setInterval(int ms) {
  // A negative interval is stored as 0, which keeps the timer stopped: setInterval(-5) gives 0.
  interval_ = ms < 0 ? 0 : ms;
  restart();
}

void Timer::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  restart();
}

void Timer::destroy() {
  activeClock().stop(*this);
  started_ = false;
}

void Timer::tick() {
  // A tick that arrives after destroy() or after a stopping restart raises nothing.
  if (started_) raise(Event::Timer);
}

// ---- TabStrip ----

HWND TabStrip::createWindow(HWND, const RECT& rect) {
  HWND h = makeWindow(WC_TABCONTROLA, WS_TABSTOP | WS_CLIPSIBLINGS, 0, rect, {});
  if (!h) return h;
  // Each design caption is appended at the current count, so the tabs keep their design order.
  for (const auto& caption : design().items) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(caption.c_str());
    SendMessageA(h, TCM_INSERTITEMA, SendMessageA(h, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
  }
  return h;
}

int TabStrip::TabCount() const { return hwnd() ? static_cast<int>(SendMessageA(hwnd(), TCM_GETITEMCOUNT, 0, 0)) : 0; }

std::string TabStrip::TabCaption(int index) const {
  if (!hwnd() || index < 0 || index >= TabCount()) return {};
  char text[256] = "";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // Captions longer than the buffer come back cut to it.
  item.cchTextMax = sizeof text;
  SendMessageA(hwnd(), TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

void TabStrip::AddTab(const std::string& caption) {
  if (!hwnd()) return;
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(caption.c_str());
  SendMessageA(hwnd(), TCM_INSERTITEMA, static_cast<WPARAM>(TabCount()), reinterpret_cast<LPARAM>(&item));
}

int TabStrip::SelectedIndex() const {
  return hwnd() ? static_cast<int>(SendMessageA(hwnd(), TCM_GETCURSEL, 0, 0)) : -1;
}

void TabStrip::setSelectedIndex(int index) {
  // An index out of range, or one already selected, changes nothing and raises no Click.
  if (!hwnd() || index < 0 || index >= TabCount() || index == SelectedIndex()) return;
  {
    // The code-change scope ends before raise, so the Click handler runs outside it and this call
    // raises one Click.
    CodeChange change(*this);
    SendMessageA(hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  raise(Event::Click);
}

LRESULT TabStrip::onNotify(const NMHDR& header) {
  // Only a selection made by the user raises Click here; a change from code raises its own.
  if (header.code == static_cast<UINT>(TCN_SELCHANGE) && !changingFromCode()) raise(Event::Click);
  return 0;
}

// ---- ProgressBar ----

ProgressBar::ProgressBar(const ControlArgs& a)
    : Control(a), min_(a.design.min), max_(a.design.max), value_(a.design.value) {}

HWND ProgressBar::createWindow(HWND, const RECT& rect) {
  HWND h = makeWindow(PROGRESS_CLASSA, 0, 0, rect, {});
  if (h) {
    // PBM_SETRANGE32 takes the low end in wParam and the high end in lParam.
    SendMessageA(h, PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    SendMessageA(h, PBM_SETPOS, static_cast<WPARAM>(value_), 0);
  }
  return h;
}

void ProgressBar::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  // The stored value is pulled into the new range: value 80 with setRange(0, 50) becomes 50.
  value_ = std::clamp(value_, std::min(min, max), std::max(min, max));
  if (hwnd()) {
    SendMessageA(hwnd(), PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    SendMessageA(hwnd(), PBM_SETPOS, static_cast<WPARAM>(value_), 0);
  }
}

void ProgressBar::setValue(int value) {
  value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  // Without a window the value is only stored; createWindow sends it later.
  if (hwnd()) SendMessageA(hwnd(), PBM_SETPOS, static_cast<WPARAM>(value_), 0);
}

}  // namespace forms
