// The image control's hit test, hover tracking, mouse bookkeeping, fades, and what
// showing, hiding and enabling do to them.
#include <cmath>

#include "forms/clock.h"
#include "forms/container.h"
#include "imaging/control/alpha_picture.h"

namespace imaging {
namespace {

// The hover poll interval; each tick either restarts the timer or gives up the capture.
constexpr int kHoverIntervalMs = 100;

// Coordinates are rounded half to even (2.5 to 2, 3.5 to 4). A hit region, when present, replaces
// the rectangle.
bool inside(HRGN region, const RECT& rect, float x, float y) {
  const int px = roundHalfEven(x);
  const int py = roundHalfEven(y);
  if (region) return PtInRegion(region, px, py) != FALSE;
  return PtInRect(&rect, POINT{px, py}) != FALSE;
}

POINT clientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

}  // namespace

// Hover and fade timers share the container window. Identities are positive, so the fade's negated
// id never equals a hover id.
UINT_PTR alphaPicture::hoverTimerId() const { return static_cast<UINT_PTR>(static_cast<INT_PTR>(identity)); }

UINT_PTR alphaPicture::fadeTimerId() const { return static_cast<UINT_PTR>(-static_cast<INT_PTR>(identity)); }

// Hidden or disabled controls never hit. A point outside the rectangle still reaches HitTestAt
// while this control holds the capture, so that miss can release it.
bool alphaPicture::hitTest(POINT containerPixel) const {
  if (!Visible() || !Enabled()) return false;
  const RECT r = pixelRect();
  // Points beyond the control's rectangle concern it only while it holds the capture.
  if (!PtInRect(&r, containerPixel) && sharedState->CapturedControl() != identity) return false;
  std::int16_t result = kHitResultOutside;
  // The container's question is the control's only notice that the mouse moved, so the
  // answer also moves the hover capture.
  const_cast<alphaPicture*>(this)->HitTestAt(static_cast<float>(containerPixel.x - r.left),
                                             static_cast<float>(containerPixel.y - r.top), result);
  return result == kHitResultHit;
}

// HitResult is only ever set to a hit. Another holder is released first, which raises its
// MouseExit. A hit then takes the capture, raises MouseEnter and starts hover polling.
void alphaPicture::HitTestAt(float x, float y, std::int16_t& HitResult) {
  if (inside(hitRegion.get(), hitRect, x, y)) HitResult = kHitResultHit;
  const std::int32_t cap = sharedState->CapturedControl();
  if (cap != identity) {
    if (cap != 0) sharedState->CapturedControl(0);
    if (HitResult != kHitResultHit) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const POINT origin = clientOrigin(containerWindow);
    // The control's origin in client coordinates, kept for HoverTimerTick: cursor 500, client
    // origin 400 and local x 30 give 70.
    originX = roundHalfEven(cursor.x - origin.x - x);
    originY = roundHalfEven(cursor.y - origin.y - y);
    sharedState->CapturedControl(identity);
    raise(forms::Event::MouseEnter);
    forms::activeClock().startWindowTimer(containerWindow, hoverTimerId(), kHoverIntervalMs,
                                          [this] { HoverTimerTick(); });
    hoverTimerRunning = true;
    return;
  }
  // Giving up the capture runs this control's own release, which raises MouseExit once.
  if (HitResult == kHitResultOutside) sharedState->CapturedControl(0);
}

// Run by cCrossComm::CapturedControl when the capture leaves this control.
void alphaPicture::ReleaseMouseCapture() {
  stopHoverTimer();
  raise(forms::Event::MouseExit);
}

void alphaPicture::stopHoverTimer() {
  if (!hoverTimerRunning) return;
  forms::activeClock().stopWindowTimer(containerWindow, hoverTimerId());
  hoverTimerRunning = false;
}

// The cursor must be over the container window itself and inside the hit area measured from the
// stored origin. Otherwise the capture is given up, which runs ReleaseMouseCapture.
void alphaPicture::HoverTimerTick() {
  forms::activeClock().stopWindowTimer(containerWindow, hoverTimerId());
  if (sharedState->CapturedControl() != identity) {
    // RemoveRef clears a capture without calling the release, so the flag is reset here.
    hoverTimerRunning = false;
    return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  if (WindowFromPoint(cursor) == containerWindow) {
    const POINT origin = clientOrigin(containerWindow);
    const float x = static_cast<float>(cursor.x - origin.x - originX);
    const float y = static_cast<float>(cursor.y - origin.y - originY);
    if (inside(hitRegion.get(), hitRect, x, y)) {
      forms::activeClock().startWindowTimer(containerWindow, hoverTimerId(), kHoverIntervalMs,
                                            [this] { HoverTimerTick(); });
      return;
    }
  }
  sharedState->CapturedControl(0);
}

// Click and DblClick report the last released button: a press of 1 gives 1, its release gives 17,
// and 17 / 16 = 1.
void alphaPicture::raise(forms::Event event, forms::EventArgs& args) {
  switch (event) {
    case forms::Event::MouseDown:
      mouseButtons = ButtonsAfterDown(mouseButtons, args.button);
      break;
    case forms::Event::MouseUp:
      mouseButtons = ButtonsAfterUp(mouseButtons, args.button);
      break;
    case forms::Event::Click:
    case forms::Event::DblClick:
      args.button = ClickButton(mouseButtons);
      break;
    default:
      break;
  }
  forms::Control::raise(event, args);
}

// ---- Fades ----

void alphaPicture::stopFade() {
  // A fadeStep of 0 means no fade is running.
  if (fadeStep == 0) return;
  forms::activeClock().stopWindowTimer(containerWindow, fadeTimerId());
  fadeStep = 0;
}

// The first tick runs at once, so the first step shows without waiting an interval.
void alphaPicture::FadeInOut(std::int32_t FinalOpacity, std::int32_t FadeStepPercent, std::int32_t FadeDelayInterval) {
  stopFade();
  const FadePlan plan = PlanFade(opacity, FinalOpacity, FadeStepPercent, FadeDelayInterval);
  if (!plan.starts) return;
  fadeTarget = plan.target;
  fadeStep = plan.step;
  fadeInterval = plan.interval;
  FadeTimerTick();
}

void alphaPicture::FadeTimerTick() {
  forms::activeClock().stopWindowTimer(containerWindow, fadeTimerId());
  // Opacity 80, step -30 and target 20 give 50, then 20, which ends the fade; FadeTerminated
  // carries 20.
  const FadeTick tick = NextFadeTick(opacity, fadeStep, fadeTarget);
  if (!tick.ended) {
    setOpacity(tick.opacity);
    forms::activeClock().startWindowTimer(containerWindow, fadeTimerId(), fadeInterval, [this] { FadeTimerTick(); });
    return;
  }
  // Cleared before the event, so a new fade started by a handler finds nothing to stop.
  fadeStep = 0;
  setOpacity(fadeTarget);
  forms::EventArgs args;
  args.item = opacity;
  raise(forms::Event::FadeTerminated, args);
}

// ---- Enabled, shown, hidden ----

void alphaPicture::setEnabled(bool Enable) {
  // Disabling stops hover polling and unregisters the control, which drops a held capture without
  // MouseExit. The property is marked even when nothing changed.
  if (Enable != Enabled()) {
    forms::Control::setEnabled(Enable);
    if (!Enable) {
      stopHoverTimer();
      sharedState->RemoveRef(identity);
    } else {
      sharedState->AddRef(identity);
    }
    UpdateHitRegion();
  }
  mark("Enabled");
}

// Registration needs both visible and enabled. A zero destination width on showing means no layout
// has been done yet.
void alphaPicture::setVisible(bool visible) {
  if (visible == Visible()) return;
  forms::Control::setVisible(visible);
  if (visible) {
    if (Enabled()) sharedState->AddRef(identity);
    if (dest.width == 0) LayoutAndRefresh();
    return;
  }
  stopFade();
  stopHoverTimer();
  if (Enabled()) sharedState->RemoveRef(identity);
}

}  // namespace imaging
