/*
 * Gives every control its base: design values held in container units, and either a native child
 * window made by the subclass's createWindow or none, for a windowless control that the container
 * paints. create ties a windowed control to its window through a window property that
 * controlOfWindow reads, a comctl32 subclass whose data is the Control's address, and the window
 * font. subclassProc passes each message through filterMessage and handleMessage, which raise
 * mouse, key and focus events via raise to the form's dispatch, with the control's name and index.
 * Tooltips are registered on the form's tooltip window, and fitButtonCaption cuts a caption to fit
 * the button box.
 */
#include "forms/control.h"

#include <commctrl.h>

#include "forms/caption_fit.h"
#include "forms/container.h"
#include "forms/form.h"
#include "forms/handler_failure.h"
#include "forms/program_state.h"

namespace forms {
namespace {

constexpr UINT_PTR kSubclassId = 0x564C4D;  // one subclass per control window
constexpr char kControlProperty[] = "VelmoraControl";

int shiftState(WPARAM keys) {
  int shift = 0;
  if (keys & MK_SHIFT) shift |= vbShiftMask;
  if (keys & MK_CONTROL) shift |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= vbAltMask;
  return shift;
}

int keyboardShift() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= vbShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= vbCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= vbAltMask;
  return shift;
}

int heldButtons(WPARAM keys) {
  int buttons = 0;
  if (keys & MK_LBUTTON) buttons |= vbLeftButton;
  if (keys & MK_RBUTTON) buttons |= vbRightButton;
  if (keys & MK_MBUTTON) buttons |= vbMiddleButton;
  return buttons;
}

}  // namespace

Control* controlOfWindow(HWND window) {
  if (!window) return nullptr;
  if (auto* c = static_cast<Control*>(GetPropA(window, kControlProperty))) return c;
  // The edit field inside a combo box speaks for the combo box.
  HWND parent = GetParent(window);
  return parent ? static_cast<Control*>(GetPropA(parent, kControlProperty)) : nullptr;
}

bool wantsEnter(UINT message, WPARAM wp, LRESULT& result) {
  if (message != WM_GETDLGCODE || wp != VK_RETURN) return false;
  // Only the dialog manager's query about Enter is answered, with DLGC_WANTALLKEYS, so Enter
  // reaches the control; every other message returns false.
  result = DLGC_WANTALLKEYS;
  return true;
}

COLORREF toColorRef(Color color) {
  // A set high bit marks a system color index in the low byte; otherwise the low 24 bits are the
  // COLORREF itself, so 0x0000FF is red.
  if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

void fillSolid(HDC dc, const RECT& rect, Color color) {
  const core::UniqueBrush brush(CreateSolidBrush(toColorRef(color)));
  FillRect(dc, &rect, brush.get());
}

HFONT makeFont(const Font& font) {
  LOGFONTA lf{};
  // Points become pixels at the screen DPI, rounded, and are negated so the value is the character
  // height: 8 points at 96 DPI give 8*96/72+0.5 = 11.17, hence -11.
  lf.lfHeight = -static_cast<LONG>(font.size * detail::screenDpi() / 72.0 + 0.5);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  // An empty name falls back to a fixed default face, and lstrcpynA cuts a long name to fit the
  // face field with its terminator.
  lstrcpynA(lf.lfFaceName, font.name.empty() ? "MS Sans Serif" : font.name.c_str(), LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}

// The design font wins; without one, the control takes the form's font.
Control::Control(const ControlArgs& a)
    : form_(a.form),
      container_(a.container),
      name_(a.name),
      index_(a.index),
      design_(a.design),
      visible_(a.design.visible),
      enabled_(a.design.enabled),
      left_(a.design.left),
      top_(a.design.top),
      width_(a.design.width),
      height_(a.design.height),
      font_(a.design.font ? *a.design.font : a.form.formFont()),
      foreColor_(a.design.foreColor),
      backColor_(a.design.backColor),
      toolTip_(a.design.toolTipText) {}

Control::~Control() {
  // The subclass data is this object's address, so the subclass is removed while the window still
  // exists, keeping later messages away from a destroyed Control.
  if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, subclassProc, kSubclassId);
}

void Control::create() {
  // The font comes first because painting, caption fitting and WM_SETFONT all use hfont_.
  hfont_.reset(makeFont(font_));
  if (!windowed_) {
    // A windowless control only fits its caption and asks the container to repaint its place.
    fitCaption();
    invalidate();
    return;
  }
  hwnd_ = createWindow(container_.containerWindow(), pixelRect());
  // A failed window leaves the control unattached, with no property, subclass, font or tooltip.
  if (!hwnd_) return;
  // A control declared later lies above the ones declared before it; Windows
  // would put a new child below its siblings.
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The property lets controlOfWindow find this control from its window, as the container's
  // notification routing does.
  SetPropA(hwnd_, kControlProperty, this);
  subclass(hwnd_);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_.get()), FALSE);
  registerToolTip();
  fitCaption();
}

HWND Control::makeWindow(const char* className, DWORD style, DWORD exStyle, const RECT& rect, const std::string& text) {
  // Overlapping siblings paint in their stacking order only when they clip each other.
  style |= WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
  return CreateWindowExA(exStyle, className, text.c_str(), style, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, container_.containerWindow(), nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

void Control::subclass(HWND window) {
  SetWindowSubclass(window, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

RECT Control::pixelRect() const {
  // Each edge converts separately, so the right edge is the left edge plus the converted width.
  const int l = container_.toPx(left_);
  const int t = container_.toPx(top_);
  return RECT{l, t, l + container_.toPx(width_), t + container_.toPx(height_)};
}

bool Control::hitTest(POINT p) const {
  const RECT r = pixelRect();
  // A hidden or disabled control never hits, so the mouse falls to whatever lies under it.
  return visible_ && enabled_ && PtInRect(&r, p);
}

void Control::invalidate() const {
  HWND parent = container_.containerWindow();
  if (!parent) return;
  RECT r = pixelRect();
  // The repainted area reaches one pixel past the control on every side.
  InflateRect(&r, 1, 1);
  InvalidateRect(parent, &r, TRUE);
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (hwnd_) {
    // SW_SHOWNA shows the window without activating it.
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  } else {
    invalidate();
  }
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (hwnd_) {
    EnableWindow(hwnd_, enabled);
  } else {
    invalidate();
  }
}

void Control::Move(double left, double top, double width, double height) {
  // A windowless control repaints its old place before the fields change, and its new place below.
  if (!hwnd_) invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (hwnd_) {
    const RECT r = pixelRect();
    MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  } else {
    invalidate();
    // A windowless control's tooltip covers its place, which has moved.
    if (!shownToolTip().empty()) registerToolTip();
  }
  // Captions are refitted only once create() has made the font.
  if (hfont_) fitCaption();
}

void Control::setFont(const Font& font) {
  font_ = font;
  refreshFont();
}

void Control::refreshFont() {
  hfont_.reset(makeFont(font_));
  if (hwnd_) {
    // TRUE redraws the window at once in the new font.
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_.get()), TRUE);
  } else {
    invalidate();
  }
  fitCaption();
}

void Control::showCut(const std::string& wholeCaption) {
  // An unchanged cut state needs no new tooltip; an empty string means the caption is not cut.
  if (cutCaption_ == wholeCaption) return;
  cutCaption_ = wholeCaption;
  registerToolTip();
}

void Control::fitButtonCaption(const std::string& caption, int besideText) {
  if (!hwnd_ || !hfont_) return;
  const RECT box = pixelRect();
  // besideText pixels of the width are kept free of text.
  const int width = box.right - box.left - besideText;
  // The frame and the text's margins take four edges of the height as they do of the width.
  const int height = box.bottom - box.top - 4 * GetSystemMetrics(SM_CYEDGE);
  FittedText fitted{caption, false};
  // A box under two lines high is fitted line by line, and a taller one is word-broken. With an
  // edge of 2 and a 23-pixel box, 23-8 = 15, which is under 2*13 for a 13-pixel font, so the line
  // fit is used. A box with no width keeps the caption whole and uncut.
  if (width > 0 && height < 2 * lineHeight(hfont_.get())) {
    fitted = fitCaptionLines(hfont_.get(), caption, width);
  } else if (width > 0) {
    fitted = fitBrokenCaption(hfont_.get(), caption, SIZE{width, height}, DT_NOPREFIX);
  }
  // Outside text is shown as it stands: an ampersand is no access key.
  std::string shown;
  // For example, a&b is shown as a&&b.
  for (char c : fitted.shown) shown += c == '&' ? std::string("&&") : std::string(1, c);
  SetWindowTextA(hwnd_, shown.c_str());
  // The whole caption goes to showCut only when the fit cut it.
  showCut(fitted.cut ? caption : std::string());
}

void Control::setForeColor(Color color) {
  foreColor_ = color;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  // The container region is repainted as well, which covers windowless controls.
  invalidate();
}

void Control::setBackColor(Color color) {
  backColor_ = color;
  // The cached brush is dropped so that controlColor makes one in the new color.
  backBrush_.reset();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  invalidate();
}

Color Control::resolvedForeColor() const { return foreColor_ == kDefaultColor ? vbWindowText : foreColor_; }

Color Control::resolvedBackColor() const { return backColor_ == kDefaultColor ? defaultBackColor() : backColor_; }

HBRUSH Control::controlColor(HDC dc) {
  SetTextColor(dc, toColorRef(resolvedForeColor()));
  SetBkColor(dc, toColorRef(resolvedBackColor()));
  // The brush is cached until setBackColor drops it, while the DC colors are set on every call.
  if (!backBrush_) backBrush_.reset(CreateSolidBrush(toColorRef(resolvedBackColor())));
  return backBrush_.get();
}

void Control::setToolTipText(const std::string& text) {
  toolTip_ = text;
  registerToolTip();
}

void Control::registerToolTip() {
  // Nothing is registered before the form is loaded, or while the form has no tooltip window.
  if (!form_.loaded()) return;
  HWND tips = form_.toolTipWindow();
  if (!tips) return;
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  if (hwnd_) {
    // A windowed control is its own tool, found by its window; TTF_SUBCLASS lets the tooltip watch
    // the mouse messages itself.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = container_.containerWindow();
    info.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  } else {
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = container_.containerWindow();
    // A windowless control is a rectangle of the container window, told apart by this object's
    // address.
    info.uId = reinterpret_cast<UINT_PTR>(this);
    info.rect = pixelRect();
  }
  // The old tool is deleted first, so registering again replaces it, and empty text leaves no
  // tooltip.
  SendMessageA(tips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  if (shownToolTip().empty()) return;
  info.lpszText = const_cast<char*>(shownToolTip().c_str());
  SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void Control::SetFocus() {
  if (hwnd_) ::SetFocus(hwnd_);
}

void Control::ZOrder(int position) {
  if (hwnd_) {
    SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    // A windowless control changes its place in the container's paint order, where position 0
    // brings it to the front.
    container_.reorder(*this, position);
    invalidate();
  }
}

void Control::raise(Event event, EventArgs& args) {
  // The index is stamped into the arguments; handlers may change them, and the key cases read
  // keyCode back afterwards.
  args.index = index_;
  form_.dispatch(name_, event, args);
}

void Control::raiseMouse(Event event, int button, WPARAM keys, POINT pixel) {
  // A disabled control raises no mouse events.
  if (!enabled_) return;
  EventArgs args;
  args.button = event == Event::MouseMove ? heldButtons(keys) : button;
  args.shift = shiftState(keys);
  // The point, relative to the control, is converted to the container's units.
  args.x = static_cast<float>(container_.toUnits(pixel.x));
  args.y = static_cast<float>(container_.toUnits(pixel.y));
  raise(event, args);
}

LRESULT CALLBACK Control::subclassProc(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* control = reinterpret_cast<Control*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, subclassProc, kSubclassId);
    // The subclass may sit on a window other than the control's own; only the control's own window
    // drops the property and clears hwnd_.
    if (window == control->hwnd_) {
      RemovePropA(window, kControlProperty);
      control->hwnd_ = nullptr;
    }
    return DefSubclassProc(window, message, wp, lp);
  }
  try {
    detail::HandlerScope scope;
    return control->handleMessage(window, message, wp, lp);
  } catch (...) {
    // Nothing may unwind through the system's window code.
    reportCurrentException(control->name_ + " (message " + std::to_string(message) + ")");
    return DefSubclassProc(window, message, wp, lp);
  }
}

LRESULT Control::handleMessage(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // filterMessage gets the first pick, and when it claims a message its result is returned
  // unchanged.
  if (filterMessage(window, message, wp, lp, result)) return result;
  POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  // A point from another window, such as a child inside the control, is mapped into the control
  // window's coordinates.
  if (window != hwnd_ && hwnd_) MapWindowPoints(window, hwnd_, &p, 1);
  const bool mouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  // A control that routes its own mouse leaves mouse messages to default handling and raises
  // nothing here.
  if (mouse && routesOwnMouse()) return DefSubclassProc(window, message, wp, lp);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const int button = message == WM_LBUTTONDOWN   ? vbLeftButton
                         : message == WM_RBUTTONDOWN ? vbRightButton
                                                     : vbMiddleButton;
      raiseMouse(Event::MouseDown, button, wp, p);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const int button = message == WM_LBUTTONUP   ? vbLeftButton
                         : message == WM_RBUTTONUP ? vbRightButton
                                                   : vbMiddleButton;
      // Default handling runs first, and MouseUp is raised only if the window survived it.
      const LRESULT r = DefSubclassProc(window, message, wp, lp);
      if (hwnd_) raiseMouse(Event::MouseUp, button, wp, p);
      return r;
    }
    case WM_MOUSEMOVE:
      raiseMouse(Event::MouseMove, 0, wp, p);
      break;
    case WM_LBUTTONDBLCLK:
      // A double click replaces the second button-down, so it is raised as MouseDown and then
      // DblClick.
      raiseMouse(Event::MouseDown, vbLeftButton, wp, p);
      if (enabled_) raise(Event::DblClick);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      EventArgs args;
      args.keyCode = static_cast<int>(wp);
      args.shift = keyboardShift();
      raise(message == WM_KEYDOWN ? Event::KeyDown : Event::KeyUp, args);
      // A handler that sets keyCode to 0 swallows the key; any other value is passed on in place
      // of the pressed key.
      if (args.keyCode == 0 || !hwnd_) return 0;
      return DefSubclassProc(window, message, static_cast<WPARAM>(args.keyCode), lp);
    }
    case WM_CHAR: {
      EventArgs args;
      args.keyCode = static_cast<int>(wp);
      raise(Event::KeyPress, args);
      if (args.keyCode == 0 || !hwnd_) return 0;
      return DefSubclassProc(window, message, static_cast<WPARAM>(args.keyCode), lp);
    }
    case WM_SETFOCUS: {
      // The focus change completes before GotFocus is raised.
      const LRESULT r = DefSubclassProc(window, message, wp, lp);
      raise(Event::GotFocus);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = DefSubclassProc(window, message, wp, lp);
      raise(Event::LostFocus);
      return r;
    }
    default:
      break;
  }
  // An event handler may have destroyed the window, and then no default processing runs.
  if (!IsWindow(window)) return 0;
  return DefSubclassProc(window, message, wp, lp);
}

}  // namespace forms
