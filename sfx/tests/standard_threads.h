// The thread port on the standard library, for the native tests: as many
// cores as the test asks for, whatever the machine has.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sfx/thread_port.h"

namespace sfx::test {

class StandardThreads : public ThreadPort {
 public:
  explicit StandardThreads(unsigned cores) : cores_(cores) {}
  ~StandardThreads() override { joinAll(); }
  unsigned cores() const override { return cores_; }
  [[nodiscard]] bool start(void (*body)(void*), void* context) override {
    threads_.emplace_back(body, context);
    return true;
  }
  void joinAll() override {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }
  void lock() override { mutex_.lock(); }
  void unlock() override { mutex_.unlock(); }
  void wait() override {
    std::unique_lock<std::mutex> held(mutex_, std::adopt_lock);
    wake_.wait(held);
    held.release();
  }
  void wakeAll() override { wake_.notify_all(); }

 private:
  unsigned cores_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
};

}  // namespace sfx::test
