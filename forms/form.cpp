/*
 * Implements a form's life cycle on top of Container. Loading raises Initialize once per object,
 * creates the top-level window unless windowless, builds the declared controls in declaration
 * order, raises Load, and then replays events that arrived meanwhile. Unload asks QueryUnload,
 * unloads owned forms with vbFormOwner, and raises Unload; only when none of them cancels does
 * discard destroy the controls and windows, which also happens when the window is destroyed from
 * outside. Most accessors call loadOnAccess first, so touching a form loads it unless the program
 * has ended. windowProc finds the Form through GWLP_USERDATA, and dispatch maps "Control_Event"
 * names to the bound handlers.
 */
#include "forms/form.h"

#include <commctrl.h>

#include <algorithm>

#include <stdexcept>

#include "core/services/window_helpers.h"
#include "forms/handler_failure.h"
#include "forms/program.h"
#include "forms/program_state.h"

namespace forms {
namespace {

// The class every form window is registered under; fromWindow compares a window's class name with
// it before treating GWLP_USERDATA as a Form pointer.
constexpr char kFormClass[] = "VelmoraForm";

struct Styles {
  DWORD style;
  DWORD exStyle;
};

// Every border starts from WS_CLIPCHILDREN, so the form does not paint over its controls. For
// example, FixedSingle with minButton true and maxButton false gives a caption, a system menu and
// a minimise box but no thick frame, so the user cannot resize the window.
Styles stylesFor(const FormDesign& design) {
  Styles s{WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
  switch (design.border) {
    case BorderStyle::None:
      s.style |= WS_POPUP;
      break;
    case BorderStyle::FixedSingle:
      s.style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (design.minButton ? WS_MINIMIZEBOX : 0) |
                 (design.maxButton ? WS_MAXIMIZEBOX : 0);
      break;
    case BorderStyle::Sizable:
      s.style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | (design.minButton ? WS_MINIMIZEBOX : 0) |
                 (design.maxButton ? WS_MAXIMIZEBOX : 0);
      break;
    case BorderStyle::FixedDialog:
      s.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      s.exStyle |= WS_EX_DLGMODALFRAME;
      break;
    case BorderStyle::FixedToolWindow:
      s.style |= WS_POPUP | WS_CAPTION | WS_SYSMENU;
      s.exStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  // Applied after the switch, so it holds for every border style; without WS_SYSMENU Windows shows
  // none of the title bar's boxes.
  if (!design.controlBox) s.style &= ~static_cast<DWORD>(WS_SYSMENU);
  return s;
}

// Returns the window that takes the focus for a control: its own window if it has WS_TABSTOP,
// otherwise the first direct child with WS_TABSTOP (one level only). Returns null for a control
// without a window, or with neither.
HWND tabWindowOf(const Control& control) {
  HWND h = control.hwnd();
  if (!h) return nullptr;
  if (GetWindowLongPtrA(h, GWL_STYLE) & WS_TABSTOP) return h;
  // A container's controls are stops of their own; a composite control (the
  // list view) takes the focus in its inner window.
  if (GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) return nullptr;
  for (HWND child = GetWindow(h, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrA(child, GWL_STYLE) & WS_TABSTOP) return child;
  return nullptr;
}

// Shown and enabled up to the form, whether or not the form itself is shown yet.
bool reachableWithin(HWND window, HWND form) {
  // Walks up the parents from window and fails on any hidden or disabled window met before the
  // form; the form's own style is never tested. Reaching null without meeting the form returns
  // false.
  for (; window && window != form; window = GetParent(window)) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) return false;
  }
  return window && window == form;
}

// Left, Top, Width, Height and Move use these screen-DPI twips whatever the form's scaleMode,
// while the client area goes through toPx and toUnits.
double pxToTwips(int px) { return fromPixels(px, ScaleMode::Twips, detail::screenDpi()); }
int twipsToPx(double twips) { return toPixels(twips, ScaleMode::Twips, detail::screenDpi()); }

}  // namespace

// backColor_ is declared after design_, so design_ is already constructed when it is read here.
Form::Form(FormDesign design) : design_(std::move(design)), backColor_(design_.backColor) {}

Form::~Form() {
  // The derived form is gone already: destroying the windows raises events
  // (LostFocus) whose handlers must not run on it.
  dispatching_ = false;
  // The controls are destroyed while their objects still exist, and only then are the objects
  // handed to detail::bury.
  discard();
  detail::bury(std::move(controls_));
  auto& state = detail::program();
  // So that no later activation treats this destroyed form as the previous one.
  if (state.lastActive == this) state.lastActive = nullptr;
}

// Only records the declaration; makeControls creates the controls in this order on every load.
void Form::declare(std::string name, int index, const ControlDesign& design, Factory factory) {
  declarations_.push_back(Declaration{std::move(name), index, design, factory});
}

void Form::load() { load(false); }

// windowless_ is never cleared, so every later load of this form also skips its windows.
void Form::loadWithoutWindows() {
  if (loaded_ || loading_) return;
  windowless_ = true;
  load(false);
}

void Form::load(bool showingFrame) {
  if (loaded_ || loading_ || detail::program().endCalled) return;
  detail::HandlerScope scope;
  // A bad container table is reported before loading_ is set, so the form stays unloaded and each
  // later access reports it again.
  if (!containersDeclared()) return;
  loading_ = true;
  // Initialize runs once per object, not once per load; checkBindings runs first so misnamed
  // handlers are reported before any handler can run.
  if (!initialized_) {
    initialized_ = true;
    checkBindings();
    raiseOwn(Event::Initialize, {});
  }
  // With no window the form stays unloaded, and events held during Initialize are dropped.
  if (!windowless_ && !createWindow()) {
    loading_ = false;
    held_.clear();
    return;
  }
  // Incremented before the controls exist, so a Ctl caching a control from the previous load sees
  // a different number and looks it up again.
  ++loadNumber_;
  loaded_ = true;
  detail::formLoaded(*this);
  if (showingFrame && hwnd_) {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
  }
  makeControls(!windowless_);
  if (design_.picture) Container::setPicture(Picture::load(*design_.picture));
  // Cleared before Load, so events raised inside Form_Load run at once instead of being held; the
  // events held earlier run only after Load.
  loading_ = false;
  raiseOwn(Event::Load, {});
  runHeldEvents();
}

// In the order they came, each as if it came now: the form may have unloaded since.
void Form::runHeldEvents() {
  // std::exchange empties held_ first, so an event held again during the replay (a handler
  // reloading the form) goes to the fresh list rather than the one being iterated.
  for (HeldEvent& held : std::exchange(held_, {})) dispatch(held.control, held.event, held.args);
}

// Code that touches a form loads it, except while the program ends: then the
// form stays unloaded and its controls are left without windows.
void Form::loadOnAccess() {
  if (loaded_ || loading_) return;
  // After the program has ended, the controls are made without windows once, so code still running
  // finds objects to talk to.
  if (!detail::program().ended) return load();
  if (controls_.empty() && containersDeclared()) makeControls(false);
}

// The controls of the previous load are kept until now, so that code still
// running after an unload reaches them instead of loading the form again.
void Form::makeControls(bool withWindows) {
  // Here rather than with the form's window: the library loads late, and a form shown
  // before its controls needs none of it.
  static const bool commonControls = [] {
    // A function-local static, so the common control classes are registered once per process, on
    // the first makeControls.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)commonControls;
  detail::bury(std::move(controls_));
  // clear after the move, since a moved-from vector need not be empty.
  controls_.clear();
  byName_.clear();
  clearChildren();
  for (const auto& d : declarations_) {
    Container* container = this;
    if (!d.design.container.empty()) {
      // at() cannot miss here: containersDeclared has already ensured the container appears
      // earlier in declarations_, so this loop put it in byName_. Example: Frame1 declared first,
      // then Option1 whose container is "Frame1" with index -1.
      Control* holder = byName_.at({d.design.container, d.design.containerIndex});
      container = dynamic_cast<Container*>(holder);
      // A declared container that cannot hold controls is reported, and the control goes on the
      // form instead.
      if (!container) {
        reportFailure({d.name, "its container " + d.design.container + " holds no controls"});
        container = this;
      }
    }
    auto control = d.factory(ControlArgs{*this, *container, d.name, d.index, d.design});
    // Keyed by name and index, -1 for a single control, so Option1(0) and Option1(1) are separate
    // entries.
    byName_[{d.name, d.index}] = control.get();
    container->addChild(*control);
    // Windowless controls exist as objects only, keeping their values without any window.
    if (withWindows) control->create();
    controls_.push_back(std::move(control));
  }
}

bool Form::createWindow() {
  registerClass(kFormClass, windowProc);
  font_.reset(makeFont(design_.font));
  const Styles s = stylesFor(design_);
  RECT r{0, 0, toPx(design_.width), toPx(design_.height)};
  // The design size is the client area; AdjustWindowRectEx grows it to the outer size for these
  // styles, so borders and caption do not eat into the client area.
  AdjustWindowRectEx(&r, s.style, FALSE, s.exStyle);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  int x = twipsToPx(design_.left);
  int y = twipsToPx(design_.top);
  if (design_.centered) {
    // Starts as the full screen, so if SPI_GETWORKAREA fails the form is centred on the screen.
    // Example: a work area 1920 wide and a window 400 wide give x = 0 + (1920 - 400) / 2 = 760.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left + (work.right - work.left - w) / 2;
    y = work.top + (work.bottom - work.top - h) / 2;
  }
  // Passing this as lpCreateParams lets windowProc store it at WM_NCCREATE, so messages sent
  // during CreateWindowExA already reach this form.
  hwnd_ = CreateWindowExA(s.exStyle, kFormClass, design_.caption.c_str(), s.style, x, y, w, h, nullptr, nullptr,
                          GetModuleHandleA(nullptr), this);
  if (hwnd_) return true;
  // Read at once, before any later call can overwrite the error.
  const DWORD error = GetLastError();
  reportFailure(
      {"Form \"" + design_.caption + "\"", "its window could not be created (error " + std::to_string(error) + ")"});
  return false;
}

void Form::Show(Form* owner) {
  const bool wasLoaded = loaded_;
  // The frame is shown early only on the first load without an owner; a form already loaded is not
  // shown through this path.
  const bool showingFrame = !wasLoaded && !owner && design_.showsFrameFirst && !headless();
  load(showingFrame);
  if (!loaded_) return;
  if (owner && owner != this) {
    owner->load();
    owner_ = owner;
    // GWLP_HWNDPARENT sets the owner window, which keeps this form above its owner; centring
    // happens only on the first load, so a form moved by the user is not moved back.
    SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner->hwnd_));
    if (!wasLoaded && design_.centeredOnOwner) centreOn(*owner);
  }
  const bool wasVisible = visible_;
  visible_ = true;
  // Resize is raised on each change from hidden to visible, before the window itself is shown.
  if (!wasVisible) raiseOwn(Event::Resize, {});
  // A Resize handler may have unloaded the form, so it is checked again.
  if (!loaded_) return;
  // Outside headless mode activation comes through WM_ACTIVATE; here Show raises it itself.
  if (headless()) {
    activated();
  } else {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    // A frame shown first was activated while it loaded, when Activate could not run yet.
    if (showingFrame && GetActiveWindow() == hwnd_) activated();
  }
}

// Centred on the owner where it is now, kept inside the owner's work area.
void Form::centreOn(const Form& owner) {
  RECT own{}, mine{};
  // Gives up if either rectangle is unavailable, leaving the form where it is. Example: an owner
  // spanning x 100 to 900 and a form 400 wide give x = 100 + (800 - 400) / 2 = 300.
  if (!owner.hwnd_ || !GetWindowRect(owner.hwnd_, &own) || !GetWindowRect(hwnd_, &mine)) return;
  const int w = mine.right - mine.left;
  const int h = mine.bottom - mine.top;
  int x = own.left + (own.right - own.left - w) / 2;
  int y = own.top + (own.bottom - own.top - h) / 2;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoA(MonitorFromWindow(owner.hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // min is applied before max, so a form wider than the work area ends at its left edge.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - w));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - h));
  }
  SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::Hide() {
  // Hiding an unloaded form loads it first, hidden, since load itself shows nothing.
  loadOnAccess();
  visible_ = false;
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void Form::setVisible(bool visible) {
  if (visible) {
    // Reuses the last owner; after discard owner_ is null, so the form shows unowned.
    Show(owner_);
  } else {
    Hide();
  }
}

bool Form::Unload(int mode) {
  // Already unloaded counts as success; unloading_ makes a nested Unload from inside QueryUnload
  // or Unload return true without acting.
  if (!loaded_ || unloading_) return true;
  detail::HandlerScope scope;
  unloading_ = true;
  EventArgs query;
  query.unloadMode = mode;
  dispatch("Form", Event::QueryUnload, query);
  bool keep = query.cancel != 0;
  if (!keep) {
    // A copy, since each owned form's unload changes the program's list; isLoadedForm is asked
    // again because an earlier owned form's unload may already have unloaded a later one.
    const auto forms = detail::program().loadedForms;
    for (Form* f : forms) {
      // One owned form cancelling keeps this form loaded and skips its Unload event, but owned
      // forms already unloaded stay unloaded.
      if (f->owner_ == this && detail::isLoadedForm(f) && !f->Unload(vbFormOwner)) keep = true;
    }
  }
  if (!keep) {
    EventArgs unload;
    dispatch("Form", Event::Unload, unload);
    keep = unload.cancel != 0;
  }
  unloading_ = false;
  if (keep) return false;
  discard();
  return true;
}

void Form::discard() {
  // Held events are dropped even when the form is not loaded, so none outlives the load that held
  // them.
  held_.clear();
  if (!loaded_) return;
  for (auto& c : controls_) c->destroy();
  loaded_ = false;
  visible_ = false;
  owner_ = nullptr;
  // hwnd_ is nulled before DestroyWindow, so WM_NCDESTROY sees a different window and does not
  // call discard again; the tooltip, owned by this window, is destroyed with it.
  if (HWND h = std::exchange(hwnd_, nullptr)) DestroyWindow(h);
  toolTip_ = nullptr;
  detail::formUnloaded(*this);
}

std::string Form::Caption() {
  loadOnAccess();
  // After the program has ended the form has no window, so this gives an empty string rather than
  // the design caption.
  return hwnd_ ? core::WindowText(hwnd_) : std::string();
}

void Form::setCaption(const std::string& caption) {
  loadOnAccess();
  if (hwnd_) SetWindowTextA(hwnd_, caption.c_str());
}

bool Form::Enabled() {
  loadOnAccess();
  return hwnd_ && IsWindowEnabled(hwnd_);
}

void Form::setEnabled(bool enabled) {
  loadOnAccess();
  if (hwnd_) EnableWindow(hwnd_, enabled);
}

RECT Form::windowRect() {
  loadOnAccess();
  RECT r{};
  GetWindowRect(hwnd_, &r);
  return r;
}

double Form::Left() { return pxToTwips(windowRect().left); }
double Form::Top() { return pxToTwips(windowRect().top); }
double Form::Width() {
  const RECT r = windowRect();
  return pxToTwips(r.right - r.left);
}
double Form::Height() {
  const RECT r = windowRect();
  return pxToTwips(r.bottom - r.top);
}

void Form::Move(double left, double top, double width, double height) {
  loadOnAccess();
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

double Form::ScaleWidth() {
  loadOnAccess();
  RECT r{};
  GetClientRect(hwnd_, &r);
  // The client width is converted to the form's own scaleMode, unlike Width, which is in screen
  // twips.
  return toUnits(r.right);
}

double Form::ScaleHeight() {
  loadOnAccess();
  RECT r{};
  GetClientRect(hwnd_, &r);
  return toUnits(r.bottom);
}

void Form::setBackColor(Color color) {
  loadOnAccess();
  backColor_ = color;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form::setPicture(Picture picture) {
  loadOnAccess();
  Container::setPicture(std::move(picture));
}

void Form::setMousePointer(MousePointer pointer) {
  loadOnAccess();
  pointer_ = pointer;
  if (!hwnd_) return;
  POINT p;
  GetCursorPos(&p);
  // The hourglass is shown by the WM_SETCURSOR case of handleMessage; Default falls through to
  // DefWindowProcA.
  SetCursorPos(p.x, p.y);  // makes Windows ask for the cursor again
}

void Form::removeCloseCommand() {
  loadOnAccess();
  if (!hwnd_) return;
  if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
    DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
    DrawMenuBar(hwnd_);
  }
}

void Form::drag() {
  if (hwnd_) core::DragForm(hwnd_);
}

HWND Form::toolTipWindow() {
  // Created lazily on the first request and owned by the form's window; discard nulls it, so each
  // load gets a new one.
  if (!toolTip_ && hwnd_) {
    toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd_,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  return toolTip_;
}

Control* Form::controlByName(std::string_view name, int index) {
  loadOnAccess();
  // A wrong index misses like a wrong name and gives null.
  auto it = byName_.find({std::string(name), index});
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<Control*> Form::allControls() {
  loadOnAccess();
  std::vector<Control*> all;
  for (auto& c : controls_) all.push_back(c.get());
  return all;
}

void Form::missingControl(std::string_view name, int index) const {
  std::string id(name);
  // Example: the undeclared Option1 with index 2 gives "the form has no control Option1(2)".
  if (index >= 0) id.append("(").append(std::to_string(index)).append(")");
  const bool declared = std::any_of(declarations_.begin(), declarations_.end(),
                                    [&](const Declaration& d) { return d.name == name && d.index == index; });
  if (!declared) throw std::logic_error("the form has no control " + id);
  // Declared but not yet made: touched before its form's makeControls, for example from
  // Form_Initialize.
  if (!loaded_ || loading_) throw std::logic_error("control " + id + " was used before its form created it");
  throw std::logic_error("control " + id + " is not of the kind asked for");
}

HWND Form::nextTabStop(HWND from, bool backwards) const {
  std::vector<HWND> stops;
  // The stops are rebuilt on every call in declaration order, skipping controls that are hidden,
  // disabled, or not inside the form.
  for (const auto& c : controls_) {
    HWND stop = tabWindowOf(*c);
    if (stop && reachableWithin(stop, hwnd_)) stops.push_back(stop);
  }
  if (stops.empty()) return nullptr;
  // A stop matches when from is the stop or lies inside it, as with the inner window of a
  // composite control.
  const auto it =
      std::find_if(stops.begin(), stops.end(), [&](HWND stop) { return stop == from || IsChild(stop, from); });
  // From outside every stop, Tab goes to the first and Shift+Tab to the last.
  if (it == stops.end()) return backwards ? stops.back() : stops.front();
  const std::size_t at = static_cast<std::size_t>(it - stops.begin());
  const std::size_t count = stops.size();
  // Wraps at both ends: with 3 stops, backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards
  // from 2 gives 0.
  return stops[backwards ? (at + count - 1) % count : (at + 1) % count];
}

Form* Form::fromWindow(HWND window) {
  char name[32] = {};
  // The class name is checked first, since GWLP_USERDATA of any other window may hold anything.
  if (!window || !GetClassNameA(window, name, sizeof name) || lstrcmpA(name, kFormClass) != 0) return nullptr;
  return reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Tab follows the declaration order, which is the reverse of the stacking
// order the dialog manager would follow.
bool moveFocusByTab(HWND from, bool backwards) {
  // The top-level window holding the focus decides which form's tab order applies.
  Form* form = Form::fromWindow(GetAncestor(from, GA_ROOT));
  if (!form) return false;
  HWND next = form->nextTabStop(from, backwards);
  if (!next) return false;
  // Edit-like controls get all their text selected, as dialog tabbing does.
  if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
  SetFocus(next);
  return true;
}

// A control whose container is misspelt, or declared after it, would land on
// the form itself; such a form does not load.
bool Form::containersDeclared() const {
  bool sound = true;
  for (auto it = declarations_.begin(); it != declarations_.end(); ++it) {
    if (it->design.container.empty()) continue;
    // Only declarations before this one count, and the index must match too, so Frame1(0) does not
    // satisfy a container named Frame1 with index -1.
    const bool before = std::any_of(declarations_.begin(), it, [&](const Declaration& d) {
      return d.name == it->design.container && d.index == it->design.containerIndex;
    });
    if (before) continue;
    std::string container = it->design.container;
    if (it->design.containerIndex >= 0) container += "(" + std::to_string(it->design.containerIndex) + ")";
    // Every bad declaration is reported, not just the first.
    reportFailure({it->name, "its container " + container + " is not declared before it"});
    sound = false;
  }
  return sound;
}

// A handler bound to a control or event that does not exist would never run.
void Form::checkBindings() const {
  for (const auto& [handler, call] : handlers_) {
    const auto parsed = parseHandlerName(handler);
    if (!parsed) {
      reportFailure({handler, "no event of that name"});
      continue;
    }
    const bool declared =
        parsed->control == "Form" || std::any_of(declarations_.begin(), declarations_.end(),
                                                 [&](const Declaration& d) { return d.name == parsed->control; });
    if (!declared) reportFailure({handler, "the form has no control " + parsed->control});
  }
}

void Form::dispatch(const std::string& control, Event event, EventArgs& args) {
  // An unloaded form runs no handlers: they would touch it and load it again.
  if (!dispatching_ || !(loaded_ || loading_) || detail::program().endCalled) return;
  // Example: control "Command1" and Click give "Command1_Click".
  const std::string name = control + "_" + eventName(event);
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return;
  // A timer's tick or a message that arrives while the controls are still being made (a control's
  // creation may run pending messages) waits until they all exist and Form_Load has run.
  if (loading_ && event != Event::Initialize) {
    // A held event keeps a copy of args, so a change the handler makes (a zeroed keyCode, a
    // cancel) never reaches whoever raised it.
    held_.push_back({control, event, args});
    return;
  }
  detail::HandlerScope scope;
  const auto handler = it->second;  // the map may change inside the handler
  try {
    handler(args);
  } catch (...) {
    // The exception is reported under the handler's name and goes no further, so the caller
    // continues as if the handler had returned.
    reportCurrentException(name);
  }
}

void Form::raiseOwn(Event event, EventArgs args) {
  // The form's own events never carry a control-array index.
  args.index = -1;
  dispatch("Form", event, args);
}

void Form::activated() {
  auto& state = detail::program();
  // Activating the active form again raises nothing; the previous form gets Deactivate before this
  // one gets Activate, and only while it is still loaded.
  if (state.lastActive == this) return;
  Form* previous = state.lastActive;
  state.lastActive = this;
  if (previous && detail::isLoadedForm(previous)) previous->raiseOwn(Event::Deactivate, {});
  raiseOwn(Event::Activate, {});
}

LRESULT CALLBACK Form::windowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages before WM_NCCREATE, and after WM_NCDESTROY clears the pointer, go straight to
  // DefWindowProcA.
  if (!form) return DefWindowProcA(window, message, wp, lp);
  try {
    detail::HandlerScope scope;
    return form->handleMessage(window, message, wp, lp);
  } catch (...) {
    // Nothing may unwind through the system's window code.
    reportCurrentException("Form \"" + form->design_.caption + "\" (message " + std::to_string(message) + ")");
    return 0;
  }
}

LRESULT Form::handleMessage(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_CLOSE:
      // Returns without DefWindowProcA, so closing never destroys the window itself; it goes only
      // when Unload succeeds and discards.
      Unload(vbFormControlMenu);
      return 0;
    case WM_ACTIVATE:
      // A hidden form is activated when a child takes the focus; that is no switch.
      if (LOWORD(wp) != WA_INACTIVE && loaded_ && visible_) activated();
      break;
    case WM_SIZE:
      // Skipped while loading and while hidden; Show raises the first Resize itself.
      if (loaded_ && !loading_ && visible_) raiseOwn(Event::Resize, {});
      break;
    case WM_SETCURSOR:
      if (pointer_ == MousePointer::Hourglass) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        // TRUE stops DefWindowProcA from setting the class cursor back.
        return TRUE;
      }
      break;
    case WM_NCDESTROY:
      // Cleared first, so messages still arriving for this window no longer reach the form.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      if (hwnd_ == window) {
        // Destroyed from outside (its owner went): the form is unloaded.
        hwnd_ = nullptr;
        discard();
      }
      return DefWindowProcA(window, message, wp, lp);
    default: {
      LRESULT result = 0;
      // Other messages go to Container first; only those it does not handle reach DefWindowProcA.
      if (containerMessage(window, message, wp, lp, result)) return result;
      break;
    }
  }
  return DefWindowProcA(window, message, wp, lp);
}

}  // namespace forms
