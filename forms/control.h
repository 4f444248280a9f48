// The base of every control of a form: name and index, position in the
// container's scale, common properties and events. Windowed or windowless.
#pragma once

#include <windows.h>

#include <string>

#include "core/services/handles.h"
#include "forms/control_design.h"
#include "forms/events.h"

namespace forms {

class Container;
class Form;

// What the runtime hands a control's constructor.
struct ControlArgs {
  Form& form;
  Container& container;
  std::string name;
  int index;
  const ControlDesign& design;
};

class Control {
 public:
  explicit Control(const ControlArgs& args);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Form& form() const { return form_; }
  Container& container() const { return container_; }
  HWND hwnd() const { return hwnd_; }

  bool Visible() const { return visible_; }
  virtual void setVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void setLeft(double v) { Move(v, top_, width_, height_); }
  void setTop(double v) { Move(left_, v, width_, height_); }
  void setWidth(double v) { Move(left_, top_, v, height_); }
  void setHeight(double v) { Move(left_, top_, width_, v); }
  virtual void Move(double left, double top, double width, double height);

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  virtual Color ForeColor() const { return foreColor_; }
  virtual void setForeColor(Color color);
  virtual Color BackColor() const { return backColor_; }
  virtual void setBackColor(Color color);
  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& text);
  // The tooltip the control shows: its own, or else its whole caption when the caption is cut.
  const std::string& shownToolTip() const { return toolTip_.empty() ? cutCaption_ : toolTip_; }
  // Whether the control shows its caption cut, ended with an ellipsis.
  bool captionCut() const { return !cutCaption_.empty(); }

  void SetFocus();
  // 0 brings the control to the front of its layer, 1 sends it to the back.
  void ZOrder(int position = 0);

  // ---- Used by the runtime ----
  void create();
  virtual void destroy() {}
  bool windowless() const { return !windowed_; }
  RECT pixelRect() const;
  virtual void paint(HDC) {}
  virtual bool hitTest(POINT containerPixel) const;
  virtual void onCommand(int) {}
  virtual LRESULT onNotify(const NMHDR&) { return 0; }
  virtual void onScroll(int, int) {}
  virtual bool onDrawItem(const DRAWITEMSTRUCT&) { return false; }
  virtual HBRUSH controlColor(HDC dc);
  // Handlers may write into args (KeyCode, Cancel). Controls that keep state
  // about their events (the image control's buttons) see them here first.
  virtual void raise(Event event, EventArgs& args);
  void raise(Event event) {
    EventArgs args;
    raise(event, args);
  }
  // Raises a mouse event from a message's key state and a point in pixels
  // relative to the control.
  void raiseMouse(Event event, int button, WPARAM keys, POINT pixel);
  HFONT fontHandle() const { return hfont_.get(); }
  Color resolvedForeColor() const;
  Color resolvedBackColor() const;

 protected:
  // Windowed controls create their window here and return it.
  virtual HWND createWindow(HWND parent, const RECT& rect) = 0;
  // Windowed controls see every message of their window first; return true
  // when the message was answered in `result`.
  virtual bool filterMessage(HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }
  HWND makeWindow(const char* className, DWORD style, DWORD exStyle, const RECT& rect, const std::string& text);
  // Also routes the mouse, key and focus messages of a secondary window (the
  // edit field of a combo box) to this control.
  void subclass(HWND window);
  void invalidate() const;
  void refreshFont();
  const ControlDesign& design() const { return design_; }
  void setWindowed(bool windowed) { windowed_ = windowed; }
  // Controls that show a caption fit it to their box here; called once the control has its font,
  // and again when its place or font changes.
  virtual void fitCaption() {}
  // The whole caption of a control that shows it cut, for its tooltip; empty when shown whole.
  void showCut(const std::string& wholeCaption);
  // A button's caption fitted to its window, `besideText` pixels of it kept for the box and
  // frame: on one line with an ellipsis where the button is one line high, else broken at
  // its width and closed with an ellipsis where it still does not fit.
  void fitButtonCaption(const std::string& caption, int besideText);
  virtual Color defaultBackColor() const { return vbButtonFace; }
  // Containers route their own mouse messages to their windowless children.
  virtual bool routesOwnMouse() const { return false; }

  // Set while the control changes its own window, so the notification that the
  // change causes is not raised a second time.
  class CodeChange {
   public:
    explicit CodeChange(Control& c) : c_(c), saved_(c.codeChange_) { c.codeChange_ = true; }
    ~CodeChange() { c_.codeChange_ = saved_; }

   private:
    Control& c_;
    bool saved_;
  };
  bool changingFromCode() const { return codeChange_; }

 private:
  static LRESULT CALLBACK subclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT handleMessage(HWND, UINT, WPARAM, LPARAM);
  void registerToolTip();

  Form& form_;
  Container& container_;
  std::string name_;
  int index_;
  ControlDesign design_;
  HWND hwnd_ = nullptr;
  bool windowed_ = true;
  bool visible_;
  bool enabled_;
  double left_, top_, width_, height_;
  Font font_;
  core::UniqueFont hfont_;
  Color foreColor_, backColor_;
  core::UniqueBrush backBrush_;
  std::string toolTip_;
  std::string cutCaption_;
  bool codeChange_ = false;
};

// Answers WM_GETDLGCODE for Enter so that the key reaches the control's own
// handlers instead of the dialog manager's default button.
bool wantsEnter(UINT message, WPARAM wp, LRESULT& result);
// Colour value to COLORREF, resolving system colours.
COLORREF toColorRef(Color color);
// The control that owns a window the runtime created; null for other windows.
Control* controlOfWindow(HWND window);
// Fills the rectangle with a solid colour.
void fillSolid(HDC dc, const RECT& rect, Color color);
// A font handle for a font description at the screen's DPI.
HFONT makeFont(const Font& font);

}  // namespace forms
