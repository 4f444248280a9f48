// The schedule of a virtual clock: which timers are due when time advances.
// Free of Windows so the tick order is tested natively.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace forms {

class TimerSchedule {
 public:
  using Id = std::uintptr_t;

  // (Re)starts a timer: its first tick is one interval from now.
  void start(Id id, int intervalMs);
  void stop(Id id);
  bool running(Id id) const { return timers_.count(id) != 0; }

  // Moves time forward by ms, ticking every due timer in time order (on a tie
  // the one scheduled first); a tick may start or stop timers, itself included.
  void advance(long long ms, const std::function<void(Id)>& tick);
  long long now() const { return now_; }

 private:
  struct Entry {
    int interval;
    long long due;
    unsigned long long order;
  };
  std::map<Id, Entry> timers_;
  long long now_ = 0;
  unsigned long long nextOrder_ = 0;
};

}  // namespace forms
