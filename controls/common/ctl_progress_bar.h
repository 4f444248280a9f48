// The progress-bar control of the forms: a window of its own holding the
// common "msctls_progress32" bar, with range, position, styles and states.
#pragma once

#include "controls/common/progress_bar_model.h"
#include "controls/common/progress_window.h"
#include "forms/control.h"

namespace core {

class ctlProgressBar : public forms::Control {
 public:
  explicit ctlProgressBar(const forms::ControlArgs& args);
  ~ctlProgressBar() override;

  bool Marquee() const { return model_.Marquee(); }
  void setMarquee(bool on) { model_.setMarquee(on); }
  int Scrolling() const { return model_.Scrolling(); }
  void setScrolling(int scrolling) { model_.setScrolling(scrolling); }
  // The progress window's handle.
  HWND progressHwnd() const { return window_.hwnd(); }
  int Max() const { return model_.Max(); }
  PropertyResult setMax(int max) { return model_.setMax(max); }
  int Min() const { return model_.Min(); }
  PropertyResult setMin(int min) { return model_.setMin(min); }
  int Value() const { return model_.Value(); }
  // Error 380 for a value outside Min to Max; the value stays.
  PropertyResult setValue(int value) { return model_.setValue(value); }
  int BorderStyle() const { return model_.BorderStyle(); }
  void setBorderStyle(int style) { model_.setBorderStyle(style); }
  int Appearance() const { return model_.Appearance(); }
  void setAppearance(int appearance) { model_.setAppearance(appearance); }
  int State() { return model_.State(); }
  void setState(int state) { model_.setState(state); }
  void Refresh() { model_.Refresh(); }
  // The host's alignment: 3 (left) or 4 (right) makes the bar vertical.
  void setAlign(int align);

  void destroy() override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;

 private:
  Win32ProgressWindow window_;
  ProgressBarModel model_;
  core::UniqueModule shell_;
  int align_ = 0;
};

}  // namespace core
