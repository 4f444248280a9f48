/*
 * PackStage::read copies the pack stream's bytes in order from the source and stops at its
 * declared size.
 */
#include "sfx/stage.h"

#include <algorithm>

namespace sfx {

bool PackStage::read(uint8_t* out, size_t want, size_t& got) {
  const size_t n = size_t(std::min<uint64_t>(want, left_));
  got = 0;
  if (n != 0 && !source_.readAt(offset_, out, n)) return false;
  got = n;
  offset_ += n;
  left_ -= n;
  return true;
}

}  // namespace sfx
