// The properties and rules of the progress-bar control, kept apart from the
// window: what it sends to the "msctls_progress32" window and when.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace core {

// The progress window as the control drives it; a recording stand-in in tests.
class ProgressWindowPort {
 public:
  virtual ~ProgressWindowPort() = default;
  // Creates the window over the host's client area; false when that fails.
  virtual bool create(std::uint32_t style) = 0;
  virtual void destroy() = 0;
  virtual bool exists() const = 0;
  virtual std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
  // Adds and removes window styles, adds extended styles, redraws the frame.
  virtual void changeStyles(std::uint32_t add, std::uint32_t remove, std::uint32_t addExtended) = 0;
  virtual void fitToHost() = 0;
  virtual void refresh() = 0;
};

// What the control needs from its host and the system.
struct ProgressBarHost {
  bool runMode = true;      // false while a host designs the form
  bool windowsXP = false;   // NT 5.1, where the marquee steps every 100 ms
  std::string programName;  // the start of an error's source text
};

// A refused property value: error 380, "Invalid property value".
struct PropertyError {
  int number = 380;
  std::string source;
};
using PropertyResult = std::optional<PropertyError>;

// Persisted properties by name; a missing name takes its default.
using PropertyBag = std::map<std::string, int>;

// The progress window's messages by value (the PBM_ macros of <commctrl.h>), so the
// model needs no Windows header; named apart from those macros so both can be included.
enum ProgressMessage : unsigned {
  kProgressSetRange = 0x401,
  kProgressSetPos = 0x402,
  kProgressSetRange32 = 0x406,
  kProgressGetRange = 0x407,
  kProgressSetMarquee = 0x40A,
  kProgressSetState = 0x410,
  kProgressGetState = 0x411,
};

class ProgressBarModel {
 public:
  ProgressBarModel(ProgressWindowPort& window, ProgressBarHost host);

  bool Marquee() const { return marquee_; }
  void setMarquee(bool on);
  int Scrolling() const { return scrolling_; }
  void setScrolling(int scrolling);
  int Max() const { return max_; }
  PropertyResult setMax(int max);
  int Min() const { return min_; }
  PropertyResult setMin(int min);
  int Value() const { return value_; }
  PropertyResult setValue(int value);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  int Appearance() const { return appearance_; }
  void setAppearance(int appearance);
  // What the window reports, not the stored value: 0 where bars have no states.
  int State();
  void setState(int state);
  void Refresh() { window_.refresh(); }

  // Rebuilds the window from the properties; true when one was created.
  bool CreateProgressWindow();
  // The host resized the control; `alignment` 3 (left) or 4 (right) is vertical.
  void resized(int alignment);
  // Applies persisted properties through the setters, Max before Min.
  PropertyResult ReadProperties(const PropertyBag& bag);
  // The properties that differ from their defaults.
  PropertyBag WriteProperties() const;
  // Whether a persisted property changed since the last call.
  bool takeChanged() { return std::exchange(changed_, false); }

 private:
  void ApplyBorderStyle();
  void ApplyRange();
  int marqueeInterval() const { return host_.windowsXP ? 100 : 30; }
  PropertyResult refuse() const;

  ProgressWindowPort& window_;
  ProgressBarHost host_;
  int appearance_ = 1;
  int borderStyle_ = 0;
  int scrolling_ = 0;
  int value_ = 0;
  int max_ = 100;
  int min_ = 0;
  bool marquee_ = false;
  int state_ = 0;
  int alignment_ = 0;
  bool changed_ = false;
};

// The high and low 16 bits of a 32-bit value, each 0 to 65535.
int pvHiWord(std::int32_t value);
int pvLoWord(std::int32_t value);
// `high` in the upper and `low` in the lower 16 bits.
std::int32_t pvMakeLong(int low, int high);

}  // namespace core
