#include "sfx/fresh_pages.h"

#include <algorithm>

namespace sfx {

void FreshPages::cover(uint8_t* data, size_t size) {
  finish();
  data_ = data;
  size_ = size;
  claimed_.store(0);
}

bool FreshPages::helperStarting() {
  if (size_ < kWorthAHelper || claimed_.load() >= size_ || touching_.load() != kIdle) return false;
  touching_.store(size_);
  return true;
}

// Each side announces where it is going before looking where the other is
// (both sequentially consistent), so at least one of them sees the other:
// the helper then stops, or the owner waits for it to move on.
void FreshPages::touch(void* context) {
  FreshPages& self = *static_cast<FreshPages*>(context);
  for (size_t page = (std::min(self.size_, kMostTouched) - 1) / kPage * kPage;; page -= kPage) {
    self.touching_.store(page);
    if (self.claimed_.load() > page) break;
    // A write, not a read: a read maps the shared zero page and the first
    // write would still fault.
    static_cast<volatile uint8_t*>(self.data_)[page] = 0;
    if (page == 0) break;
  }
  // The last access to `self`: the owner may free it once it sees this.
  self.touching_.store(kIdle);
}

void FreshPages::claimFurther(size_t end) {
  claimed_.store(end);
  while (touching_.load() < end) {
  }
}

void FreshPages::finish() {
  claimed_.store(kIdle);
  while (touching_.load() != kIdle) {
  }
}

}  // namespace sfx
