// Where timers get their ticks: window timers in the programs, a virtual clock
// that a test moves forward.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "forms/timer_schedule.h"

namespace forms {

class Timer;

class Clock {
 public:
  virtual ~Clock() = default;
  // (Re)starts the count of the timer.
  virtual void start(Timer& timer, int intervalMs) = 0;
  virtual void stop(Timer& timer) = 0;
  // Window timers of controls that are not Timers (an image control's fade):
  // one per window and identifier, as SetTimer keys them; (re)starting one
  // replaces its tick.
  virtual void startWindowTimer(HWND window, UINT_PTR id, int intervalMs, std::function<void()> tick) = 0;
  virtual void stopWindowTimer(HWND window, UINT_PTR id) = 0;
};

// The clock timers use now: the real one unless a virtual clock is installed.
Clock& activeClock();

// Installs itself while it lives; time moves only through advance().
class VirtualClock : public Clock {
 public:
  VirtualClock();
  ~VirtualClock() override;
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  void start(Timer& timer, int intervalMs) override;
  void stop(Timer& timer) override;
  void startWindowTimer(HWND window, UINT_PTR id, int intervalMs, std::function<void()> tick) override;
  void stopWindowTimer(HWND window, UINT_PTR id) override;
  // Fires every timer that falls due within ms, in time order.
  void advance(long long ms);
  long long now() const { return schedule_.now(); }

 private:
  TimerSchedule schedule_;
  std::map<TimerSchedule::Id, Timer*> timers_;
  // A window timer's schedule id is the address of its tick, which no Timer shares.
  std::map<std::pair<HWND, UINT_PTR>, std::unique_ptr<std::function<void()>>> windowTimers_;
  Clock* previous_;
};

}  // namespace forms
