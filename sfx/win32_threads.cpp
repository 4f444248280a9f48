/*
 * Implements the thread port on Win32 with one SRW lock and condition variable set up in the
 * constructor. Each started thread gets a slot in fixed arrays of starts and handles, so the Start
 * its thread reads stays put until joinAll waits on it, newest first, and closes its handle.
 */
#include "sfx/win32_threads.h"

#include "sfx/handle.h"

namespace sfx {

Win32Threads::Win32Threads() {
  InitializeSRWLock(&lock_);
  InitializeConditionVariable(&wake_);
}

Win32Threads::~Win32Threads() { joinAll(); }

unsigned Win32Threads::cores() const {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
  unsigned count = 0;
  // Each pass clears the lowest set bit: a mask of 1011 counts 3.
  for (; process != 0; process &= process - 1) ++count;
  return count;
}

bool Win32Threads::start(void (*body)(void*), void* context) {
  if (count_ == kMaxThreads) return false;
  starts_[count_] = Start{body, context};
  HANDLE thread = CreateThread(nullptr, 0, threadMain, &starts_[count_], 0, nullptr);
  if (!thread) return false;
  threads_[count_++] = thread;
  return true;
}

void Win32Threads::joinAll() {
  for (; count_ != 0; --count_) {
    const UniqueHandle thread(threads_[count_ - 1]);
    WaitForSingleObject(thread.get(), INFINITE);
  }
}

DWORD WINAPI Win32Threads::threadMain(void* start) {
  const Start& s = *static_cast<const Start*>(start);
  s.body(s.context);
  return 0;
}

}  // namespace sfx
