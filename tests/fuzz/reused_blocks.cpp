// For fuzz targets that take and give back large buffers on every input.
// The address sanitizer maps each block above its own size classes afresh and
// unmaps it when it leaves quarantine, so every input paid for fresh pages and
// for a TLB flush on each core its threads ran on: more than the input's own
// work. This operator new keeps such blocks when they are freed and hands
// them out again. Each is a power-of-two block from malloc, and what lies
// past the size asked for, and the whole block while it waits, stays
// poisoned, so overflows and uses after free are still caught; what is lost
// is telling new[] from new at delete.
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// The sanitizer's own size classes reach 128 KiB and are reused already.
constexpr size_t kSmallestKept = (size_t(1) << 17) + 1;
// Larger ones come seldom; kept, they would only hold memory.
constexpr size_t kLargestKept = size_t(1) << 26;
constexpr int kFirstClass = std::bit_width(kSmallestKept - 1);
constexpr int kClasses = std::bit_width(kLargestKept) - kFirstClass;
// Enough for every decoder and block of one input, each class alike.
constexpr size_t kKeptPerClass = 16;
constexpr size_t kMostKeptBytes = size_t(256) << 20;

struct Kept {
  void* blocks[kClasses][kKeptPerClass];
  size_t counts[kClasses];
  size_t bytes;
};

std::mutex keptLock;
Kept kept;

bool isKeptSize(size_t capacity) {
  return capacity >= kSmallestKept && capacity <= kLargestKept && std::has_single_bit(capacity);
}

int classOf(size_t capacity) { return std::bit_width(capacity - 1) - kFirstClass; }

void* allocate(size_t size) {
  if (size < kSmallestKept || size > kLargestKept) return std::malloc(size != 0 ? size : 1);
  const size_t capacity = std::bit_ceil(size);
  void* block = nullptr;
  {
    std::lock_guard<std::mutex> hold(keptLock);
    const int c = classOf(capacity);
    if (kept.counts[c] != 0) {
      block = kept.blocks[c][--kept.counts[c]];
      kept.bytes -= capacity;
    }
  }
  if (!block && !(block = std::malloc(capacity))) return nullptr;
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + size, capacity - size);
  return block;
}

void release(void* block) {
  if (!block) return;
  const size_t capacity = __sanitizer_get_allocated_size(block);
  if (isKeptSize(capacity)) {
    std::lock_guard<std::mutex> hold(keptLock);
    const int c = classOf(capacity);
    if (kept.counts[c] < kKeptPerClass && kept.bytes + capacity <= kMostKeptBytes) {
      ASAN_POISON_MEMORY_REGION(block, capacity);
      kept.blocks[c][kept.counts[c]++] = block;
      kept.bytes += capacity;
      return;
    }
  }
  std::free(block);
}

void* allocateOrThrow(size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return allocateOrThrow(size); }
void* operator new[](size_t size) { return allocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
