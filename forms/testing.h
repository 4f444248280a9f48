// Test support: a session that runs forms headless on a virtual clock and
// starts from a program that has not ended.
#pragma once

#include "forms/clock.h"

namespace forms {

class TestSession {
 public:
  TestSession();
  ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  void advance(long long ms) { clock_.advance(ms); }
  VirtualClock& clock() { return clock_; }

 private:
  VirtualClock clock_;
};

}  // namespace forms
