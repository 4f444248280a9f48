/*
 * Holds the progress bar's properties and turns each change into messages to a ProgressWindowPort.
 * Scrolling, border style, appearance, marquee and alignment rebuild the window through
 * CreateProgressWindow, which reapplies border, range, marquee, position and state. Range and
 * value setters talk to the live window. Range and value setters refuse bad values through
 * refuse(), which gives error 380 only in run mode. Setters of persisted properties set changed_
 * for takeChanged. ReadProperties and WriteProperties share the same defaults, so a written bag
 * reads back to the same values.
 */
#include "controls/common/progress_bar_model.h"

namespace core {

namespace {
constexpr std::uint32_t kChildVisible = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr std::uint32_t kSmooth = 0x01;              // PBS_SMOOTH
constexpr std::uint32_t kVertical = 0x04;            // PBS_VERTICAL
constexpr std::uint32_t kMarquee = 0x08;             // PBS_MARQUEE
constexpr std::uint32_t kBorder = 0x00800000;        // WS_BORDER
constexpr std::uint32_t kClientEdge = 0x200;         // WS_EX_CLIENTEDGE
constexpr int kAlignLeft = 3, kAlignRight = 4;
}  // namespace

// Example: 0x12345678 gives 0x1234 here and 0x5678 from pvLoWord. Negative values are read as
// their unsigned bits.
int pvHiWord(std::int32_t value) { return static_cast<int>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF); }
int pvLoWord(std::int32_t value) { return static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFFF); }
std::int32_t pvMakeLong(int low, int high) {
  // Each half is masked to 16 bits first. For example, low -1 becomes 0xFFFF, and high 70000
  // becomes 4464.
  std::uint32_t bits = (static_cast<std::uint32_t>(high & 0xFFFF) << 16) | (low & 0xFFFF);
  return static_cast<std::int32_t>(bits);
}

ProgressBarModel::ProgressBarModel(ProgressWindowPort& window, ProgressBarHost host)
    : window_(window), host_(std::move(host)) {}

PropertyResult ProgressBarModel::refuse() const {
  // A form being designed takes no error; the value is simply not taken.
  if (!host_.runMode) return std::nullopt;
  // For example, a programName of "App" gives the source "App.ctlProgressBar".
  return PropertyError{380, host_.programName + ".ctlProgressBar"};
}

void ProgressBarModel::setMarquee(bool on) {
  // An unchanged value returns early and leaves changed_ alone.
  if (on == marquee_) return;
  marquee_ = on;
  changed_ = true;
  // In design mode, or before the window exists, the value is only stored. Design mode never
  // applies the marquee style at all.
  if (!host_.runMode || !window_.exists()) return;
  CreateProgressWindow();
  // The interval is 100 ms on XP and 30 ms elsewhere.
  window_.send(kProgressSetMarquee, on ? 1 : 0, marqueeInterval());
  // Leaving marquee puts the bar back at the stored position.
  if (!on) window_.send(kProgressSetPos, static_cast<std::uintptr_t>(value_), 0);
}

void ProgressBarModel::setScrolling(int scrolling) {
  if (scrolling == scrolling_) return;
  scrolling_ = scrolling;
  CreateProgressWindow();  // a creation style
  changed_ = true;
}

void ProgressBarModel::setBorderStyle(int style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The new border takes effect through ApplyBorderStyle after the rebuild.
  CreateProgressWindow();
  changed_ = true;
}

void ProgressBarModel::setAppearance(int appearance) {
  if (appearance == appearance_) return;
  appearance_ = appearance;
  CreateProgressWindow();
  changed_ = true;
}

PropertyResult ProgressBarModel::setMax(int max) {
  if (max == max_) return std::nullopt;
  // Max may equal Min. A Max below Min is refused and Max is unchanged.
  if (max < min_) return refuse();
  max_ = max;
  ApplyRange();
  changed_ = true;
  return std::nullopt;
}

PropertyResult ProgressBarModel::setMin(int min) {
  if (min == min_) return std::nullopt;
  // The mirror of setMax: Min may equal Max but not exceed it.
  if (min > max_) return refuse();
  min_ = min;
  ApplyRange();
  changed_ = true;
  return std::nullopt;
}

PropertyResult ProgressBarModel::setValue(int value) {
  // The range check includes both ends. With 0 to 100, 100 is taken and 101 is refused. An
  // unchanged value is still sent and marks changed_.
  if (value < min_ || value > max_) return refuse();
  value_ = value;
  // In design mode the window keeps showing a full bar, so no position is sent.
  if (host_.runMode) window_.send(kProgressSetPos, static_cast<std::uintptr_t>(value_), 0);
  changed_ = true;
  return std::nullopt;
}

int ProgressBarModel::State() {
  // With no window, the result is 0 whatever state was set.
  if (!window_.exists()) return 0;
  return static_cast<int>(window_.send(kProgressGetState, 0, 0));
}

void ProgressBarModel::setState(int state) {
  if (state == state_) return;
  // Sent even when no window exists. The stored state is what a rebuilt window receives.
  window_.send(kProgressSetState, static_cast<std::uintptr_t>(state), 0);
  state_ = state;
}

bool ProgressBarModel::CreateProgressWindow() {
  // The old window goes first, so a failed create leaves no window, and refresh then does nothing.
  window_.destroy();
  std::uint32_t style = kChildVisible;
  if (alignment_ == kAlignLeft || alignment_ == kAlignRight) style |= kVertical;
  // Smooth and marquee styles are left out in design mode.
  if (host_.runMode) {
    if (scrolling_ == 1) style |= kSmooth;
    if (marquee_) style |= kMarquee;
  }
  bool created = window_.create(style);
  if (created) {
    ApplyBorderStyle();
    if (host_.runMode) {
      ApplyRange();
      if (marquee_) window_.send(kProgressSetMarquee, 1, marqueeInterval());
      window_.send(kProgressSetPos, static_cast<std::uintptr_t>(value_), 0);
      // A state of 1 is not sent, so the new window keeps its own initial state.
      if (state_ != 1) window_.send(kProgressSetState, static_cast<std::uintptr_t>(state_), 0);
    } else {
      // A form being designed shows a full bar.
      window_.send(kProgressSetPos, static_cast<std::uintptr_t>(max_), 0);
    }
  }
  window_.refresh();
  return created;
}

void ProgressBarModel::ApplyBorderStyle() {
  // Only these four combinations change anything. Appearance 0 adds the client edge, and
  // appearance 1 with border 0 removes WS_BORDER.
  if (appearance_ == 0 && borderStyle_ == 0) window_.changeStyles(0, 0, kClientEdge);
  if (appearance_ == 0 && borderStyle_ == 1) window_.changeStyles(kBorder, 0, kClientEdge);
  if (appearance_ == 1 && borderStyle_ == 0) window_.changeStyles(0, kBorder, 0);
  if (appearance_ == 1 && borderStyle_ == 1) window_.changeStyles(kBorder, 0, 0);
}

void ProgressBarModel::ApplyRange() {
  if (!window_.exists()) return;
  // Sets the 32-bit range, then reads back the high limit (wParam 0) and the low limit (wParam 1)
  // to see whether the bar accepted it.
  window_.send(kProgressSetRange32, static_cast<std::uintptr_t>(min_), max_);
  auto upper = window_.send(kProgressGetRange, 0, 0);
  auto lower = window_.send(kProgressGetRange, 1, 0);
  if (upper == max_ && lower == min_) return;
  // A bar that knows only 16-bit ranges.
  window_.send(kProgressSetRange, 0, pvMakeLong(pvLoWord(min_), pvLoWord(max_)));
}

void ProgressBarModel::resized(int alignment) {
  // The window always fits the new size. It is rebuilt only when the alignment changes.
  window_.fitToHost();
  if (alignment == alignment_) return;
  alignment_ = alignment;
  CreateProgressWindow();
}

PropertyResult ProgressBarModel::ReadProperties(const PropertyBag& bag) {
  auto read = [&bag](const char* name, int fallback) {
    auto found = bag.find(name);
    return found == bag.end() ? fallback : found->second;
  };
  // Going through the setters applies each value to the window and checks the range.
  setScrolling(read("Scrolling", 0));
  setAppearance(read("Appearance", 1));
  setBorderStyle(read("BorderStyle", 0));
  setMarquee(read("Marquee", 0) != 0);
  // Max first: it is checked against the Min in force, then Min against it.
  PropertyResult error = setMax(read("Max", 100));
  // Only the first error is returned, but later properties are still applied. For example, Min 150
  // and Max 200 are both taken: Max 200 passes against Min 0, then 150 passes against 200. Min
  // first would be refused against Max 100.
  if (PropertyResult e = setMin(read("Min", 0)); e && !error) error = e;
  if (PropertyResult e = setValue(read("Value", 0)); e && !error) error = e;
  return error;
}

PropertyBag ProgressBarModel::WriteProperties() const {
  PropertyBag bag;
  auto write = [&bag](const char* name, int value, int fallback) {
    // Only values different from the defaults are written. The defaults match those ReadProperties
    // uses.
    if (value != fallback) bag[name] = value;
  };
  write("Appearance", appearance_, 1);
  write("BorderStyle", borderStyle_, 0);
  write("Marquee", marquee_ ? 1 : 0, 0);
  write("Max", max_, 100);
  write("Min", min_, 0);
  write("Scrolling", scrolling_, 0);
  write("Value", value_, 0);
  return bag;
}

}  // namespace core
