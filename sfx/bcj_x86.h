// The x86 branch converter as a decoding stage: turns the absolute CALL/JMP
// targets that 7-Zip's BCJ filter wrote back into relative ones.
#pragma once

#include <vector>

#include "sfx/stage.h"

namespace sfx {

// Decodes `data` in place as the bytes at stream position `position`; returns
// how many leading bytes are final (the rest waits for the following bytes).
// `state` carries the filter's memory of recent E8/E9 bytes between calls.
size_t bcjX86Decode(uint8_t* data, size_t size, uint32_t position, uint32_t& state);

class BcjX86Stage : public Stage {
 public:
  explicit BcjX86Stage(std::unique_ptr<Stage> input);
  bool read(uint8_t* out, size_t want, size_t& got) override;
  UnpackStatus failure() const override { return input_->failure(); }

 private:
  std::unique_ptr<Stage> input_;
  std::vector<uint8_t> buffer_;
  size_t filled_ = 0;
  size_t ready_ = 0;
  size_t delivered_ = 0;
  uint32_t position_ = 0;
  uint32_t state_ = 0;
  bool inputEnded_ = false;
};

}  // namespace sfx
