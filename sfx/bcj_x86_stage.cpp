// The x86 filter's stage: buffering around the conversion loop, which is
// built for speed in its own file.
#include <algorithm>
#include <cstring>

#include "sfx/bcj_x86.h"

namespace sfx {
namespace {

constexpr size_t kBufferSize = 1 << 18;

}  // namespace

BcjX86Stage::BcjX86Stage(std::unique_ptr<Stage> input) : input_(std::move(input)), buffer_(kBufferSize) {}

bool BcjX86Stage::read(uint8_t* out, size_t want, size_t& got) {
  got = 0;
  while (got < want) {
    if (delivered_ < ready_) {
      const size_t n = std::min(ready_ - delivered_, want - got);
      std::memcpy(out + got, buffer_.data() + delivered_, n);
      delivered_ += n;
      got += n;
      continue;
    }
    // Keep the unconverted tail: its instruction may continue in the next read.
    std::memmove(buffer_.data(), buffer_.data() + ready_, filled_ - ready_);
    filled_ -= ready_;
    ready_ = delivered_ = 0;
    if (inputEnded_) {
      if (filled_ == 0) break;
      ready_ = filled_;  // the last few bytes were never converted by the encoder either
      continue;
    }
    size_t n = 0;
    if (!input_->read(buffer_.data() + filled_, buffer_.size() - filled_, n)) return false;
    if (n == 0) inputEnded_ = true;
    filled_ += n;
    ready_ = bcjX86Decode(buffer_.data(), filled_, position_, state_);
    position_ += uint32_t(ready_);
  }
  return true;
}

}  // namespace sfx
