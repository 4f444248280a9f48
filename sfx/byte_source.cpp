/*
 * Copies bytes out of a memory buffer, refusing any range past its end.
 */
#include "sfx/byte_source.h"

#include <cstring>

namespace sfx {

bool MemorySource::readAt(uint64_t offset, void* buffer, size_t count) {
  // Comparing against size_ - offset rather than offset + count keeps a huge count from wrapping
  // round.
  if (offset > size_ || count > size_ - offset) return false;
  if (count != 0) std::memcpy(buffer, data_ + offset, count);
  return true;
}

}  // namespace sfx
