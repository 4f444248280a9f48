// Where timers get their ticks: window timers in the programs, a virtual clock
// that a test moves forward.
#pragma once

#include <map>

#include "forms/timer_schedule.h"

namespace forms {

class Timer;

class Clock {
 public:
  virtual ~Clock() = default;
  // (Re)starts the count of the timer.
  virtual void start(Timer& timer, int intervalMs) = 0;
  virtual void stop(Timer& timer) = 0;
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
  // Fires every timer that falls due within ms, in time order.
  void advance(long long ms);
  long long now() const { return schedule_.now(); }

 private:
  TimerSchedule schedule_;
  std::map<TimerSchedule::Id, Timer*> timers_;
  Clock* previous_;
};

}  // namespace forms
