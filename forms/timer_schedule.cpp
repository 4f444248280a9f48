/*
 * A virtual clock with its timers: start and stop set or drop an entry keyed by id, and advance
 * moves time forward, firing each due tick in time order and leaving now at the end of the step.
 */
#include "forms/timer_schedule.h"

namespace forms {

void TimerSchedule::start(Id id, int intervalMs) {
  if (intervalMs <= 0) {
    stop(id);
    return;
  }
  timers_[id] = Entry{intervalMs, now_ + intervalMs, nextOrder_++};
}

void TimerSchedule::stop(Id id) { timers_.erase(id); }

void TimerSchedule::advance(long long ms, const std::function<void(Id)>& tick) {
  const long long end = now_ + (ms > 0 ? ms : 0);
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due > end) continue;
      if (next == timers_.end() || it->second.due < next->second.due ||
          (it->second.due == next->second.due && it->second.order < next->second.order)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    // Each pass scans the map again, because a tick may have added, moved or erased entries.
    now_ = next->second.due;
    const Id id = next->first;
    // Reschedule before the tick so that a handler restarting the timer wins.
    next->second.due += next->second.interval;
    next->second.order = nextOrder_++;
    tick(id);
  }
  now_ = end;
}

}  // namespace forms
