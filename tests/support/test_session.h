// Test support: a session that runs forms headless on a virtual clock, starts
// from a program that has not ended, and fails the running test when a
// handler fails.
#pragma once

#include <gtest/gtest.h>

#include "forms/clock.h"
#include "forms/handler_failure.h"
#include "forms/program.h"
#include "forms/program_state.h"

namespace forms {

class TestSession {
 public:
  TestSession() {
    setHeadless(true);
    restart();
  }
  ~TestSession() {
    setHeadless(false);
    restart();
  }
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  void advance(long long ms) { clock_.advance(ms); }
  // Starts the program again after End or its last form, as a new run would.
  static void restart() {
    detail::program().ended = false;
    detail::program().endCalled = false;
  }
  VirtualClock& clock() { return clock_; }

 private:
  VirtualClock clock_;
  FailureHookScope failures_{[](const HandlerFailure& f) { ADD_FAILURE() << f.what << " failed: " << f.text; }};
};

}  // namespace forms
