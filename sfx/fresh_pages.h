// Memory fresh from the system faults in a page at a time on its first write,
// which on a decoding thread is time lost. A helper thread touches a buffer's
// pages from its end down while the owner fills it from the front; the owner
// claims what it is about to write, and the two never write one byte at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sfx {

class FreshPages {
 public:
  // Smaller buffers fault in faster than a helper thread starts.
  static constexpr size_t kWorthAHelper = size_t(1) << 20;
  static constexpr size_t kPage = 4096;
  // The most touched ahead: the archiver's largest default dictionary. A
  // damaged package may declare far more than it holds, and the decoder only
  // takes memory as it goes.
  static constexpr size_t kMostTouched = size_t(64) << 20;

  // Waits for a helper still touching.
  ~FreshPages() { finish(); }

  // The buffer, before any helper starts.
  void cover(uint8_t* data, size_t size);
  // The owner: true when a helper should touch, which it must then start
  // (helperRefused() when it cannot) before claiming again.
  bool helperStarting();
  void helperRefused() { touching_.store(kIdle); }
  // The helper thread's work: touches pages until it meets the owner's claim.
  static void touch(void* pages);
  // The owner, before writing below `end`: waits while the helper is there.
  void claim(size_t end) {
    if (end > claimed_.load(std::memory_order_relaxed)) claimFurther(end);
  }

 private:
  static constexpr size_t kIdle = SIZE_MAX;
  void claimFurther(size_t end);
  void finish();

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  std::atomic<size_t> claimed_{0};
  // The offset of the page the helper is on: kIdle when none runs or will,
  // size_ while one is starting (no claim reaches that far).
  std::atomic<size_t> touching_{kIdle};
};

}  // namespace sfx
