/*
 * Carries the work that every container shares. children_ holds the controls in the order they
 * were added, which is the paint order of windowless controls and, read backwards, their hit
 * order. Frames and picture boxes get their messages through innerWindowProc, which finds the
 * Container in the window's user data. containerMessage paints the background, picture, decoration
 * and windowless children, sends mouse input through routeMouse, and forwards child notifications
 * to the Control behind the sending window. Sizes convert between the container's scale mode and
 * pixels at the screen's DPI.
 */
#include "forms/container.h"

#include <algorithm>

#include "forms/control.h"
#include "forms/form.h"
#include "forms/handler_failure.h"
#include "forms/program_state.h"

namespace forms {

int Container::toPx(double units) const { return toPixels(units, scaleMode(), detail::screenDpi()); }

double Container::toUnits(int pixels) const { return fromPixels(pixels, scaleMode(), detail::screenDpi()); }

void Container::reorder(Control& control, int position) {
  auto it = std::find(children_.begin(), children_.end(), &control);
  // A control that is not among the children is left alone.
  if (it == children_.end()) return;
  children_.erase(it);
  // Position 0 puts the control last, where it is painted on top and hit-tested first; any other
  // value puts it first, under the rest.
  if (position == 0) {
    children_.push_back(&control);
  } else {
    children_.insert(children_.begin(), &control);
  }
}

void Container::setPicture(Picture picture) {
  picture_ = std::move(picture);
  // Only the client area is repainted; without a window the picture is just stored.
  if (containerWindow()) InvalidateRect(containerWindow(), nullptr, TRUE);
}

void Container::registerClass(const char* name, WNDPROC proc) {
  WNDCLASSA wc{};
  // A class that is already registered is kept, so every frame and picture box shares one
  // registration.
  if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return;
  // CS_DBLCLKS makes the window receive WM_LBUTTONDBLCLK, which routeMouse turns into DblClick.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

LRESULT CALLBACK Container::innerWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto* container = reinterpret_cast<Container*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages that arrive before the user data is set, such as those of window creation, get
  // default handling.
  if (!container) return DefWindowProcA(window, message, wp, lp);
  try {
    detail::HandlerScope scope;
    LRESULT result = 0;
    if (container->containerMessage(window, message, wp, lp, result)) return result;
  } catch (...) {
    // Nothing may unwind through the system's window code.
    reportCurrentException("container window (message " + std::to_string(message) + ")");
    // A failed message reports itself and returns 0 without default handling.
    return 0;
  }
  return DefWindowProcA(window, message, wp, lp);
}

void Container::paintBackground(HDC dc, const RECT& client) {
  fillSolid(dc, client, containerBackColor());
  if (!picture_.empty()) {
    const SIZE size = picture_.pixelSize();
    // The picture is drawn at its own pixel size from the top-left corner, not stretched.
    picture_.render(dc, RECT{0, 0, size.cx, size.cy});
  }
}

Control* Container::windowlessAt(POINT pixel) const {
  // The last child is tried first, so the one painted on top wins; hidden or disabled children
  // never hit.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->windowless() && (*it)->hitTest(pixel)) return *it;
  }
  return nullptr;
}

Control* Container::controlOf(HWND child) { return controlOfWindow(child); }

void Container::routeMouse(UINT message, WPARAM keys, POINT pixel) {
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
  const bool dbl = message == WM_LBUTTONDBLCLK;
  const int button = (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP)   ? vbRightButton
                     : (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) ? vbMiddleButton
                                                                              : vbLeftButton;
  // While a button is held, the pressed control keeps every mouse message, so a drag off it still
  // reaches it.
  Control* target = pressed_ ? pressed_ : windowlessAt(pixel);
  const Event event = (down || dbl) ? Event::MouseDown : up ? Event::MouseUp : Event::MouseMove;
  if (down || dbl) {
    pressed_ = target;
    // ownPressed_ records that the press fell on the container itself, which the container's Click
    // on release requires.
    ownPressed_ = target == nullptr;
    // Capture keeps the release coming here even when it happens outside the window.
    SetCapture(containerWindow());
  }
  if (target) {
    const RECT r = target->pixelRect();
    // Control mouse events use coordinates relative to the control's top-left corner.
    const POINT local{pixel.x - r.left, pixel.y - r.top};
    target->raiseMouse(event, button, keys, local);
    // Click needs the release inside the control: press on a label, drag off and release, and the
    // label gets MouseUp but no Click.
    if (up && target->hitTest(pixel)) target->raise(Event::Click);
    // A double click arrives as MouseDown followed by DblClick.
    if (dbl) target->raise(Event::DblClick);
  } else {
    EventArgs args;
    args.button = button;
    if (event == Event::MouseMove) {
      // For a move, the button field is the mask of held buttons; for other events it names the
      // one button.
      args.button = ((keys & MK_LBUTTON) ? vbLeftButton : 0) | ((keys & MK_RBUTTON) ? vbRightButton : 0) |
                    ((keys & MK_MBUTTON) ? vbMiddleButton : 0);
    }
    args.shift = ((keys & MK_SHIFT) ? vbShiftMask : 0) | ((keys & MK_CONTROL) ? vbCtrlMask : 0);
    args.x = static_cast<float>(toUnits(pixel.x));
    args.y = static_cast<float>(toUnits(pixel.y));
    raiseOwn(event, args);
    // The container's own Click fires only when both press and release fell on it.
    if (up && ownPressed_) raiseOwn(Event::Click, {});
    if (dbl) raiseOwn(Event::DblClick, {});
  }
  if (up) {
    pressed_ = nullptr;
    ownPressed_ = false;
    // Capture is released only if this window still holds it.
    if (GetCapture() == containerWindow()) ReleaseCapture();
  }
}

bool Container::containerMessage(HWND window, UINT message, WPARAM wp, LPARAM lp, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_ERASEBKGND:
      // Reporting the background as erased leaves all drawing to WM_PAINT, which fills the whole
      // client area.
      result = 1;
      return true;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PAINTSTRUCT ps{};
      // WM_PRINTCLIENT brings its own DC in wParam, so BeginPaint and EndPaint run only for
      // WM_PAINT.
      HDC dc = message == WM_PAINT ? BeginPaint(window, &ps) : reinterpret_cast<HDC>(wp);
      RECT client;
      GetClientRect(window, &client);
      paintBackground(dc, client);
      paintDecoration(dc, client);
      // Windowless children then draw text over the background without filling a box behind it.
      SetBkMode(dc, TRANSPARENT);
      for (Control* c : children_) {
        if (!c->windowless() || !c->Visible()) continue;
        // Each visible windowless child paints in its own font, and the previous font is restored
        // after it.
        HGDIOBJ old = SelectObject(dc, c->fontHandle());
        c->paint(dc);
        SelectObject(dc, old);
      }
      if (message == WM_PAINT) EndPaint(window, &ps);
      return true;
    }
    case WM_COMMAND:
      if (Control* c = controlOf(reinterpret_cast<HWND>(lp))) {
        // lParam is the child's window and the high word of wParam is its notification code; a
        // window that no Control owns falls through to default handling.
        c->onCommand(HIWORD(wp));
        return true;
      }
      return false;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      if (Control* c = controlOf(header->hwndFrom)) {
        result = c->onNotify(*header);
        return true;
      }
      return false;
    }
    case WM_HSCROLL:
      if (Control* c = controlOf(reinterpret_cast<HWND>(lp))) {
        // The high word is the thumb position, read as signed.
        c->onScroll(LOWORD(wp), static_cast<short>(HIWORD(wp)));
        return true;
      }
      return false;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      if (Control* c = controlOf(reinterpret_cast<HWND>(lp))) {
        // The returned brush paints the child's background, and the control has already set its
        // text colors on the DC.
        result = reinterpret_cast<LRESULT>(c->controlColor(reinterpret_cast<HDC>(wp)));
        return true;
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (Control* c = controlOf(item->hwndItem)) {
        // TRUE tells the system the item was drawn.
        result = c->onDrawItem(*item) ? TRUE : FALSE;
        return true;
      }
      return false;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      // Coordinates are cast to short so they keep their sign under capture: an x of 0xFFFB
      // becomes -5.
      routeMouse(message, wp, POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))});
      return true;
    default:
      return false;
  }
}

}  // namespace forms
