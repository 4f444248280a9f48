// A form: a top-level window that declares its controls in a table and binds
// handlers such as Command1_Click to member functions by name. Forms declare
// both with the macros at the end, which write each name once.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/services/path.h"
#include "forms/container.h"
#include "forms/control.h"

namespace forms {

enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog, FixedToolWindow };
enum class MousePointer { Default, Hourglass };

// The design of a form: its window's caption, size, place, border and look.
struct FormDesign {
  std::string caption{};
  double width = 4800, height = 3600;  // client area, in the form's scale
  ScaleMode scaleMode = ScaleMode::Twips;
  BorderStyle border = BorderStyle::Sizable;
  bool centered = true;          // on the screen; else placed at left, top
  bool centeredOnOwner = false;  // when shown with an owner, centred on it instead
  double left = 0, top = 0;      // twips, screen
  Font font{};
  Color backColor = vbButtonFace;
  std::optional<core::Path> picture{};
  bool controlBox = true;
  bool minButton = true;
  bool maxButton = false;
  // Shown in its back colour as soon as its window exists, before its controls are made and
  // Form_Load runs, when Show loads it without an owner: a slow load still answers at once.
  bool showsFrameFirst = false;
};

// One handler of a form F, named as its control and event ("List1_ItemCheck").
// The member's signature says which arguments it takes.
template <class F>
class Binding {
 public:
  using Call = std::function<void(F&, EventArgs&)>;

  Binding(const char* name, void (F::*m)()) : name_(name), call_([m](F& f, EventArgs&) { (f.*m)(); }) {}
  // Index of a control array, the item of ItemCheck or the opacity of FadeTerminated.
  Binding(const char* name, void (F::*m)(int))
      : name_(name),
        call_([m, item = is(name, Event::ItemCheck) || is(name, Event::FadeTerminated)](F& f, EventArgs& a) {
          (f.*m)(item ? a.item : a.index);
        }) {}
  // ItemCheck or FadeTerminated of a control array: (Index, Item).
  Binding(const char* name, void (F::*m)(int, int))
      : name_(name), call_([m](F& f, EventArgs& a) { (f.*m)(a.index, a.item); }) {}
  // KeyPress (KeyAscii) or Unload (Cancel).
  Binding(const char* name, void (F::*m)(int&))
      : name_(name), call_([m, n = std::string(name)](F& f, EventArgs& a) { (f.*m)(ref(n, a)); }) {}
  Binding(const char* name, void (F::*m)(int, int&))
      : name_(name), call_([m, n = std::string(name)](F& f, EventArgs& a) { (f.*m)(a.index, ref(n, a)); }) {}
  // KeyDown/KeyUp (KeyCode, Shift) or QueryUnload (Cancel, UnloadMode).
  Binding(const char* name, void (F::*m)(int&, int))
      : name_(name), call_([m, n = std::string(name)](F& f, EventArgs& a) {
          (f.*m)(ref(n, a), is(n, Event::QueryUnload) ? a.unloadMode : a.shift);
        }) {}
  Binding(const char* name, void (F::*m)(int, int&, int))
      : name_(name), call_([m, n = std::string(name)](F& f, EventArgs& a) { (f.*m)(a.index, ref(n, a), a.shift); }) {}
  // Mouse events: (Button, Shift, X, Y), with a leading Index for arrays.
  Binding(const char* name, void (F::*m)(int, int, float, float))
      : name_(name), call_([m](F& f, EventArgs& a) { (f.*m)(a.button, a.shift, a.x, a.y); }) {}
  Binding(const char* name, void (F::*m)(int, int, int, float, float))
      : name_(name), call_([m](F& f, EventArgs& a) { (f.*m)(a.index, a.button, a.shift, a.x, a.y); }) {}

  const std::string& name() const { return name_; }
  const Call& call() const { return call_; }

 private:
  static bool is(std::string_view name, Event event) {
    const auto parsed = parseHandlerName(name);
    return parsed && parsed->event == event;
  }
  static int& ref(const std::string& name, EventArgs& a) {
    return is(name, Event::QueryUnload) || is(name, Event::Unload) ? a.cancel : a.keyCode;
  }

  std::string name_;
  Call call_;
};

class Form : public Container {
 public:
  explicit Form(FormDesign design);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Loads the form (Initialize the first time, then Load) unless it is loaded
  // or End was called.
  void load();
  // Loads the form with no window of its own or of its controls: a run without a person goes
  // through the form's handlers, its controls keep their values, and nothing is ever made to show.
  void loadWithoutWindows();
  bool loaded() const { return loaded_; }
  // Shows the form modeless, loading it; an owned form stays above its owner.
  void Show(Form* owner = nullptr);
  void Hide();
  // QueryUnload, then Unload; false when a handler cancelled.
  bool Unload(int mode = vbFormCode);
  // Destroys the form at once without QueryUnload or Unload (End).
  void discard();

  std::string Caption();
  void setCaption(const std::string& caption);
  bool Visible() const { return visible_; }
  void setVisible(bool visible);
  bool Enabled();
  void setEnabled(bool enabled);
  // Outer position and size in twips on the screen.
  double Left();
  double Top();
  double Width();
  double Height();
  void Move(double left, double top, double width, double height);
  // Client size in the form's scale.
  double ScaleWidth();
  double ScaleHeight();
  Color BackColor() const { return backColor_; }
  void setBackColor(Color color);
  void setPicture(Picture picture);
  MousePointer mousePointer() const { return pointer_; }
  void setMousePointer(MousePointer pointer);
  // Takes Close off the system menu, which also disables the title bar's close box.
  void removeCloseCommand();
  // Moves the form with the mouse, for forms without a title bar.
  void drag();
  HWND hwnd() const { return hwnd_; }
  Form* owner() const { return owner_; }

  // The control of that name and index (-1: not an array); loads the form
  // (see programEnded). Null when there is none.
  Control* controlByName(std::string_view name, int index = -1);
  // As controlByName, but a control that does not exist yet (touched in
  // Form_Initialize), at all, or of another kind throws an error naming it.
  template <class T>
  T& control(std::string_view name, int index = -1) {
    if (auto* c = dynamic_cast<T*>(controlByName(name, index))) return *c;
    missingControl(name, index);
  }
  // Every control, in declaration order (loads the form).
  std::vector<Control*> allControls();
  // The window Tab moves the focus to from `from`: the next control, in
  // declaration order, that is shown and enabled and takes the focus.
  HWND nextTabStop(HWND from, bool backwards) const;
  // The form whose window this is, or null.
  static Form* fromWindow(HWND window);
  // Counts the loads, so a reference to a control can tell it is still current.
  unsigned loadNumber() const { return loadNumber_; }

  // ---- Used by the declaration helpers and the controls ----
  using Factory = std::unique_ptr<Control> (*)(const ControlArgs&);
  void declare(std::string name, int index, const ControlDesign& design, Factory factory);
  template <class F>
  void bind(F* self, std::initializer_list<Binding<F>> bindings) {
    for (const auto& b : bindings) {
      handlers_[b.name()] = [self, call = b.call()](EventArgs& a) { call(*self, a); };
    }
  }
  // A handler whose name is known only at run time, for a table of handlers
  // that differ only in their data; checked at load like the others.
  void bindHandler(const std::string& name, std::function<void(EventArgs&)> handler) {
    handlers_[name] = std::move(handler);
  }
  void dispatch(const std::string& control, Event event, EventArgs& args);
  HWND containerWindow() const override { return hwnd_; }
  ScaleMode scaleMode() const override { return design_.scaleMode; }
  Form& owningForm() override { return *this; }
  HWND toolTipWindow();
  const Font& formFont() const { return design_.font; }
  // The form's own events: Form_Load, Form_Activate ...
  void raiseOwn(Event event, EventArgs args) override;

 protected:
  Color containerBackColor() const override { return backColor_; }
  HFONT containerFont() const override { return font_.get(); }

 private:
  struct Declaration {
    std::string name;
    int index;
    ControlDesign design;
    Factory factory;
  };
  // An event that reached the form while its controls were being made.
  struct HeldEvent {
    std::string control;
    Event event;
    EventArgs args;
  };
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handleMessage(HWND, UINT, WPARAM, LPARAM);
  void load(bool showingFrame);
  bool createWindow();
  void loadOnAccess();
  void centreOn(const Form& owner);
  void makeControls(bool withWindows);
  bool containersDeclared() const;
  void checkBindings() const;
  void runHeldEvents();
  [[noreturn]] void missingControl(std::string_view name, int index) const;
  void activated();
  RECT windowRect();

  FormDesign design_;
  std::vector<Declaration> declarations_;
  std::map<std::string, std::function<void(EventArgs&)>> handlers_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::pair<std::string, int>, Control*> byName_;
  std::vector<HeldEvent> held_;
  HWND hwnd_ = nullptr;
  HWND toolTip_ = nullptr;
  core::UniqueFont font_;
  Form* owner_ = nullptr;
  Color backColor_;
  MousePointer pointer_ = MousePointer::Default;
  unsigned loadNumber_ = 0;
  bool dispatching_ = true;  // off once tear-down starts
  bool initialized_ = false;
  bool windowless_ = false;
  bool loaded_ = false;
  bool loading_ = false;
  bool unloading_ = false;
  bool visible_ = false;
};

// A declared control, reached as Text1->setText("x"); the first access loads
// the form. The control is looked up once per load.
template <class T>
class Ctl {
 public:
  Ctl(Form* form, const char* name, const ControlDesign& design = {}) : form_(form), name_(name) {
    form->declare(name, -1, design, &make);
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  // Known without loading the form.
  const char* Name() const { return name_; }

 private:
  static std::unique_ptr<Control> make(const ControlArgs& a) { return std::make_unique<T>(a); }
  T& get() const {
    if (!cached_ || !form_->loaded() || load_ != form_->loadNumber()) {
      cached_ = &form_->control<T>(name_);
      load_ = form_->loadNumber();
    }
    return *cached_;
  }
  Form* form_;
  const char* name_;
  mutable T* cached_ = nullptr;
  mutable unsigned load_ = 0;
};

// A control array such as noway(0..1): elements indexed from 0 in table order.
template <class T>
class CtlArray {
 public:
  CtlArray(Form* form, const char* name, std::initializer_list<ControlDesign> elements)
      : form_(form), name_(name), count_(static_cast<int>(elements.size())) {
    int index = 0;
    for (const auto& design : elements) form->declare(name, index++, design, &make);
  }
  T& operator[](int index) const { return form_->control<T>(name_, index); }
  int count() const { return count_; }

 private:
  static std::unique_ptr<Control> make(const ControlArgs& a) { return std::make_unique<T>(a); }
  Form* form_;
  const char* name_;
  int count_;
};

// Moves the focus from a control of a form as Tab (or Shift+Tab) does; false
// when the window is not on a form or nothing takes the focus.
bool moveFocusByTab(HWND from, bool backwards);

}  // namespace forms

// Declares a control member whose name is its identifier:
//   FORM_CONTROL(forms::TextBox, Text1, {.left = 120, .top = 120, .width = 1500, .height = 300});
#define FORM_CONTROL(Type, name, ...) \
  ::forms::Ctl<Type> name { this, #name, __VA_ARGS__ }
// Declares a control array, one design per element from index 0.
#define FORM_CONTROL_ARRAY(Type, name, ...) \
  ::forms::CtlArray<Type> name { this, #name, __VA_ARGS__ }
// One entry of bind(this, {...}) inside the form's constructor: the handler
// member whose name says its control and event.
#define FORM_HANDLER(name) \
  { #name, &std::remove_cvref_t < decltype(*this)> ::name }
