// Threads and one lock with its wake-up signal: what decoding folders side by
// side needs of the system. Win32 in the module, the standard library in the
// native tests.
#pragma once

namespace sfx {

class ThreadPort {
 public:
  virtual ~ThreadPort() = default;
  // The cores this process may run on.
  virtual unsigned cores() const = 0;
  // Runs body(context) on a thread of its own; false when none can be had.
  virtual bool start(void (*body)(void*), void* context) = 0;
  // Waits until every thread started has ended.
  virtual void joinAll() = 0;
  virtual void lock() = 0;
  virtual void unlock() = 0;
  // Called with the lock held: lets it go until wakeAll, then holds it again.
  // It may also return without a wakeAll, so callers wait in a loop.
  virtual void wait() = 0;
  virtual void wakeAll() = 0;
};

// Holds the port's lock for one scope.
class PortLock {
 public:
  explicit PortLock(ThreadPort& port) : port_(port) { port_.lock(); }
  ~PortLock() { port_.unlock(); }
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

 private:
  ThreadPort& port_;
};

}  // namespace sfx
