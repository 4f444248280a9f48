#include "sfx/stage.h"

#include <algorithm>

namespace sfx {

bool PackStage::read(uint8_t* out, size_t want, size_t& got) {
  got = size_t(std::min<uint64_t>(want, left_));
  if (got == 0) return true;
  if (!source_.readAt(offset_, out, got)) return false;
  offset_ += got;
  left_ -= got;
  return true;
}

}  // namespace sfx
