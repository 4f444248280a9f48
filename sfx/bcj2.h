// The x86 BCJ2 converter as a decoding stage. 7-Zip's encoder splits code into
// four streams: the main bytes, the absolute targets of CALLs (E8) and of
// jumps (E9, 0F 8x), and a range-coded stream of one bit per candidate saying
// whether its target was moved out. Decoding puts the targets back, relative.
#pragma once

#include <array>
#include <vector>

#include "sfx/stage.h"

namespace sfx {

class Bcj2Stage : public Stage {
 public:
  // `inputs` in the coder's order: main, call, jump, range coder.
  Bcj2Stage(std::array<std::unique_ptr<Stage>, 4> inputs, uint64_t outSize);
  bool read(uint8_t* out, size_t want, size_t& got) override;

 private:
  struct Input {
    std::unique_ptr<Stage> stage;
    std::vector<uint8_t> buffer;
    size_t pos = 0;
    size_t len = 0;
    // Makes at least one byte available; false when the stream has none left.
    bool fill();
    bool byte(uint8_t& b);
  };

  bool decodeBit(uint16_t& probability, bool& bit);
  bool convert(uint8_t opcode, uint8_t before);

  std::array<Input, 4> inputs_;
  uint64_t outSize_;
  uint64_t produced_ = 0;
  uint32_t range_ = 0xFFFFFFFF;
  uint32_t code_ = 0;
  bool started_ = false;
  uint8_t prev_ = 0;
  uint8_t target_[4] = {};
  size_t targetLeft_ = 0;
  // One per byte that can come before E8, then E9, then the 0F 8x jumps.
  uint16_t probabilities_[258];
};

}  // namespace sfx
