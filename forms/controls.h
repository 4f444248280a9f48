// The standard controls of a form: labels, text, buttons, lists, containers,
// graphics, scroll bar, timer, tab strip and progress bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/container.h"
#include "forms/control.h"
#include "forms/picture.h"

namespace forms {

// Windowless text, transparent over the container's picture unless opaque.
class Label : public Control {
 public:
  explicit Label(const ControlArgs& a);
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  void setAlignment(Alignment alignment);
  // The caption's width in pixels in the label's font, as one line.
  int captionWidth() const;
  // The caption's height in pixels as the label draws it: broken at its width when it wraps.
  int captionHeight() const;
  // The caption as drawn: whole, or cut with an ellipsis where the label has no room for it.
  const std::string& shownCaption() const { return shown_; }
  void paint(HDC dc) override;

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }
  void fitCaption() override;

 private:
  std::string caption_;
  std::string shown_;
  Alignment alignment_;
};

class TextBox : public Control {
 public:
  using Control::Control;
  std::string Text() const;
  // Fires Change when the text differs.
  void setText(const std::string& text);
  bool Locked() const { return locked_; }
  void setLocked(bool locked);
  int MaxLength() const { return design().maxLength; }
  int SelStart() const;
  void setSelStart(int position);
  int SelLength() const;
  void setSelLength(int length);
  void onCommand(int code) override;
  HBRUSH controlColor(HDC dc) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;
  Color defaultBackColor() const override { return vbWindowBackground; }

 private:
  bool locked_ = false;
  std::optional<std::string> unseenText_;
};

// Value 0 unticked, 1 ticked, 2 greyed.
class CheckBox : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  int Value() const { return value_; }
  // Fires Click when the value differs.
  void setValue(int value);
  void onCommand(int code) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  void fitCaption() override;

 private:
  std::string caption_;
  int value_ = 0;
};

// Exclusive within its container; a whole group may be unselected.
class OptionButton : public Control {
 public:
  using Control::Control;
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Value() const { return value_; }
  // True fires Click when it becomes selected and clears the group-mates
  // silently; false clears it silently.
  void setValue(bool value);
  void onCommand(int code) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  void fitCaption() override;

 private:
  void show();
  std::string caption_;
  bool value_ = false;
};

class CommandButton : public Control {
 public:
  explicit CommandButton(const ControlArgs& a) : Control(a), caption_(a.design.caption) {}
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  void onCommand(int code) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  void fitCaption() override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;

 private:
  std::string caption_;
};

// A list; in check style each item has a tick, which Selected(i) reads.
class ListBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  // Replaces the item's text only: its tick and the selection stay.
  void setList(int index, const std::string& text);
  int ListIndex() const;
  // Fires Click when the selection changes; -1 selects nothing.
  void setListIndex(int index);
  bool Selected(int index) const;
  // In check style fires ItemCheck when the tick changes.
  void setSelected(int index, bool selected);
  std::string Text() const;
  bool checkStyle() const { return design().checkStyle; }
  void onCommand(int code) override;
  bool onDrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;
  Color defaultBackColor() const override { return vbWindowBackground; }

 private:
  int checkBoxWidth() const;
  void toggle(int index);
};

class ComboBox : public Control {
 public:
  using Control::Control;
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  void setList(int index, const std::string& text);
  int ListIndex() const;
  // Fires Click when the selection changes.
  void setListIndex(int index);
  std::string Text() const;
  // Editable: sets the text (Change when it differs). Drop-down list: selects
  // the item of exactly that text, or leaves the selection as it is.
  void setText(const std::string& text);
  bool dropDownList() const { return design().comboStyle == ComboStyle::DropDownList; }
  void onCommand(int code) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) override;
  Color defaultBackColor() const override { return vbWindowBackground; }
};

// A captioned container.
class Frame : public Control, public Container {
 public:
  explicit Frame(const ControlArgs& a);
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  HWND containerWindow() const override { return hwnd(); }
  ScaleMode scaleMode() const override;
  Form& owningForm() override { return form(); }
  void raiseOwn(Event event, EventArgs args) override { raise(event, args); }

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  void paintDecoration(HDC dc, const RECT& client) override;
  Color containerBackColor() const override { return resolvedBackColor(); }
  HFONT containerFont() const override { return fontHandle(); }
  bool routesOwnMouse() const override { return true; }

 private:
  std::string caption_;
};

// A container page with a background picture and a scale of its own.
class PictureBox : public Control, public Container {
 public:
  explicit PictureBox(const ControlArgs& a);
  HWND containerWindow() const override { return hwnd(); }
  ScaleMode scaleMode() const override { return scaleMode_; }
  void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Form& owningForm() override { return form(); }
  void raiseOwn(Event event, EventArgs args) override { raise(event, args); }
  void setPicture(Picture picture);

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
  Color containerBackColor() const override { return resolvedBackColor(); }
  HFONT containerFont() const override { return fontHandle(); }
  bool routesOwnMouse() const override { return true; }

 private:
  ScaleMode scaleMode_;
};

// A windowless picture, at its natural size or stretched.
class Image : public Control {
 public:
  explicit Image(const ControlArgs& a);
  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);
  void paint(HDC dc) override;

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }

 private:
  Picture picture_;
};

// A windowless line from (X1, Y1) to (X2, Y2).
class Line : public Control {
 public:
  explicit Line(const ControlArgs& a);
  void setEnds(double x1, double y1, double x2, double y2);
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void paint(HDC dc) override;
  bool hitTest(POINT) const override { return false; }

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }

 private:
  double x1_, y1_, x2_, y2_;
};

class Shape : public Control {
 public:
  explicit Shape(const ControlArgs& a);
  void paint(HDC dc) override;
  bool hitTest(POINT) const override { return false; }

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }
};

class HScrollBar : public Control {
 public:
  explicit HScrollBar(const ControlArgs& a);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  int SmallChange() const { return small_; }
  int LargeChange() const { return large_; }
  void setMin(int v);
  void setMax(int v);
  // Fires Change when the value differs; kept within Min..Max.
  void setValue(int v);
  void setSmallChange(int v) { small_ = v; }
  void setLargeChange(int v) { large_ = v; }
  void onScroll(int code, int position) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;

 private:
  void apply();
  int clamp(int v) const;
  int min_, max_, value_, small_, large_;
};

// Ticks every Interval ms while enabled, also while its form is hidden.
class Timer : public Control {
 public:
  explicit Timer(const ControlArgs& a);
  ~Timer() override;
  int Interval() const { return interval_; }
  // Setting Interval or Enabled starts the count again.
  void setInterval(int ms);
  void setEnabled(bool enabled) override;
  void destroy() override;
  void tick();
  bool hitTest(POINT) const override { return false; }

 protected:
  HWND createWindow(HWND, const RECT&) override { return nullptr; }

 private:
  void restart();
  int interval_;
  bool started_ = false;
};

// Tabs over the common tab control; Click when the selected tab changes.
class TabStrip : public Control {
 public:
  using Control::Control;
  int TabCount() const;
  std::string TabCaption(int index) const;
  void AddTab(const std::string& caption);
  int SelectedIndex() const;
  std::string SelectedCaption() const { return TabCaption(SelectedIndex()); }
  // Fires Click when the selection changes.
  void setSelectedIndex(int index);
  LRESULT onNotify(const NMHDR& header) override;

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;
};

// The common progress bar.
class ProgressBar : public Control {
 public:
  explicit ProgressBar(const ControlArgs& a);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  void setRange(int min, int max);
  void setValue(int value);

 protected:
  HWND createWindow(HWND parent, const RECT& rect) override;

 private:
  int min_, max_, value_;
};

}  // namespace forms
