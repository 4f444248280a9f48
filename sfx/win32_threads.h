// The module's threads: CreateThread, a slim reader/writer lock and a
// condition variable (Vista and later), the cores from the affinity mask.
#pragma once

#include <windows.h>

#include "sfx/thread_port.h"

namespace sfx {

class Win32Threads : public ThreadPort {
 public:
  Win32Threads();
  ~Win32Threads() override;
  unsigned cores() const override;
  [[nodiscard]] bool start(void (*body)(void*), void* context) override;
  void joinAll() override;
  void lock() override { AcquireSRWLockExclusive(&lock_); }
  void unlock() override { ReleaseSRWLockExclusive(&lock_); }
  void wait() override { SleepConditionVariableSRW(&wake_, &lock_, INFINITE, 0); }
  void wakeAll() override { WakeAllConditionVariable(&wake_); }

 private:
  struct Start {
    void (*body)(void*);
    void* context;
  };
  static DWORD WINAPI threadMain(void* start);

  // Room for the threads of one unpacking (the decoders ask for at most 8);
  // start() refuses more.
  static constexpr unsigned kMaxThreads = 16;

  SRWLOCK lock_;
  CONDITION_VARIABLE wake_;
  // Fixed arrays: a running thread reads its start record while others are added.
  HANDLE threads_[kMaxThreads] = {};
  Start starts_[kMaxThreads] = {};
  unsigned count_ = 0;
};

}  // namespace sfx
