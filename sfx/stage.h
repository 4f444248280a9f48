// One step of a folder's decoding chain: each stage pulls bytes from the one
// before it, so a folder of any size streams through fixed buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sfx/byte_source.h"
#include "sfx/unpack_problem.h"

namespace sfx {

class FreshPages;

class Stage {
 public:
  virtual ~Stage() = default;
  // Fills up to `want` bytes; `got` == 0 means the stream has ended.
  // False when the data is damaged or cannot be read; `got` then still
  // counts the good bytes given before the failure.
  virtual bool read(uint8_t* out, size_t want, size_t& got) = 0;
  // Why read failed: damage, unless memory ran out.
  virtual UnpackStatus failure() const { return UnpackStatus::Damaged; }
  // A buffer of this stage's that a helper thread may touch ahead of it.
  virtual FreshPages* freshPages() { return nullptr; }
};

// The raw bytes of one pack stream.
class PackStage : public Stage {
 public:
  PackStage(ByteSource& source, uint64_t offset, uint64_t size) : source_(source), offset_(offset), left_(size) {}
  bool read(uint8_t* out, size_t want, size_t& got) override;

 private:
  ByteSource& source_;
  uint64_t offset_;
  uint64_t left_;
};

}  // namespace sfx
