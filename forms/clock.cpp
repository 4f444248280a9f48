/*
 * Delivers timer ticks either from the window system or from a virtual clock that a test drives.
 * activeClock picks the VirtualClock installed in the program state, or else one process-wide
 * RealClock that maps SetTimer identifiers to Timers and to window-timer callbacks in both
 * directions. Both clocks run every tick through runTick inside a handler scope, so an exception
 * is reported instead of leaving the callback. VirtualClock gives each Timer and each window tick
 * a schedule id made from an address, and fires them as advance moves time.
 */
#include "forms/clock.h"

#include <windows.h>

#include "forms/controls.h"
#include "forms/handler_failure.h"
#include "forms/program_state.h"

namespace forms {
namespace {

// Nothing may unwind through the message loop or the test's clock.
void runTick(std::function<void()> tick) {
  try {
    tick();
  } catch (...) {
    reportCurrentException("timer");
  }
}

// Thread timers of the window system; each tick runs the timer's handler.
class RealClock : public Clock {
 public:
  void start(Timer& timer, int intervalMs) override {
    stop(timer);
    // With no window, SetTimer makes a fresh identifier. The two maps let tick find the Timer and
    // let stop find the identifier. A failed SetTimer leaves the timer unregistered, so it never
    // ticks.
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), &RealClock::tick);
    if (!id) return;
    byId_[id] = &timer;
    byTimer_[&timer] = id;
  }

  void stop(Timer& timer) override {
    auto it = byTimer_.find(&timer);
    if (it == byTimer_.end()) return;
    KillTimer(nullptr, it->second);
    byId_.erase(it->second);
    byTimer_.erase(it);
  }

  void startWindowTimer(HWND window, UINT_PTR id, int intervalMs, std::function<void()> tick) override {
    const UINT_PTR made = SetTimer(window, id, static_cast<UINT>(intervalMs), &RealClock::windowTick);
    if (!made) return;
    // For a window-less timer the callback receives the identifier SetTimer returned, so that one
    // is the key; a window timer keeps the caller's id.
    windowTicks_[{window, window ? id : made}] = std::move(tick);
  }

  void stopWindowTimer(HWND window, UINT_PTR id) override {
    KillTimer(window, id);
    windowTicks_.erase({window, id});
  }

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
  static void CALLBACK windowTick(HWND window, UINT, UINT_PTR id, DWORD);

  std::map<UINT_PTR, Timer*> byId_;
  std::map<Timer*, UINT_PTR> byTimer_;
  std::map<std::pair<HWND, UINT_PTR>, std::function<void()>> windowTicks_;
};

RealClock& realClock() {
  static RealClock clock;
  return clock;
}

void CALLBACK RealClock::tick(HWND, UINT, UINT_PTR id, DWORD) {
  auto& clock = realClock();
  auto it = clock.byId_.find(id);
  if (it == clock.byId_.end()) return;
  detail::HandlerScope scope;
  // The Timer pointer is captured before the tick runs, because its handler may stop the timer and
  // erase this map entry.
  runTick([timer = it->second] { timer->tick(); });
}

void CALLBACK RealClock::windowTick(HWND window, UINT, UINT_PTR id, DWORD) {
  auto& clock = realClock();
  auto it = clock.windowTicks_.find({window, id});
  if (it == clock.windowTicks_.end()) return;
  detail::HandlerScope scope;
  runTick(it->second);  // a copy: the tick may stop or restart its own timer
}

}  // namespace

Clock& activeClock() {
  Clock* installed = detail::program().clock;
  // A VirtualClock installs itself here while it lives; without one, every timer uses the window
  // system.
  return installed ? *installed : realClock();
}

// Remembers the clock it replaces, so nested virtual clocks restore each other when they are
// destroyed in reverse order.
VirtualClock::VirtualClock() : previous_(detail::program().clock) { detail::program().clock = this; }

VirtualClock::~VirtualClock() { detail::program().clock = previous_; }

void VirtualClock::start(Timer& timer, int intervalMs) {
  // The Timer's address serves as its schedule id, so one Timer holds one entry in timers_.
  const auto id = reinterpret_cast<TimerSchedule::Id>(&timer);
  timers_[id] = &timer;
  schedule_.start(id, intervalMs);
}

void VirtualClock::stop(Timer& timer) {
  const auto id = reinterpret_cast<TimerSchedule::Id>(&timer);
  timers_.erase(id);
  schedule_.stop(id);
}

void VirtualClock::advance(long long ms) {
  // For each due id a Timer is looked up first; otherwise the window timers are searched for the
  // tick whose address is that id. An id found in neither fires nothing.
  schedule_.advance(ms, [this](TimerSchedule::Id id) {
    detail::HandlerScope scope;
    if (auto it = timers_.find(id); it != timers_.end()) {
      runTick([timer = it->second] { timer->tick(); });
      return;
    }
    for (const auto& [key, entry] : windowTimers_) {
      if (reinterpret_cast<TimerSchedule::Id>(entry.get()) != id) continue;
      runTick(*entry);  // a copy: the tick may stop or restart its own timer
      return;
    }
  });
}

void VirtualClock::startWindowTimer(HWND window, UINT_PTR id, int intervalMs, std::function<void()> tick) {
  // Any earlier timer under this window and id is dropped first, so restarting replaces both its
  // tick and its schedule entry.
  stopWindowTimer(window, id);
  // The tick lives on the heap, so its address, which is the schedule id, stays fixed while the
  // map changes.
  auto entry = std::make_unique<std::function<void()>>(std::move(tick));
  schedule_.start(reinterpret_cast<TimerSchedule::Id>(entry.get()), intervalMs);
  windowTimers_[{window, id}] = std::move(entry);
}

void VirtualClock::stopWindowTimer(HWND window, UINT_PTR id) {
  auto it = windowTimers_.find({window, id});
  if (it == windowTimers_.end()) return;
  schedule_.stop(reinterpret_cast<TimerSchedule::Id>(it->second.get()));
  windowTimers_.erase(it);
}

}  // namespace forms
