// An LZMA decoder into a circular dictionary, with the dictionary and state
// resets and the stored data that the LZMA2 chunk layer needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sfx/fresh_pages.h"

namespace sfx {

class LzmaDecoder {
 public:
  // The most input one symbol can take (one byte for each of its at most 48
  // bits). The main loop reads without bounds checks while this much is left.
  static constexpr size_t kInputMargin = 48;
  // Matches are copied in whole steps of this size, so a decode may write
  // this many bytes past its limit (bytes it writes again before it gets
  // there; the buffer has slack for them after its end).
  static constexpr size_t kCopyStep = 16;

  enum class Result {
    Ok,          // stopped at the limit
    NeedsInput,  // fewer than kInputMargin bytes left, and more to come
    Finished,    // an end marker was decoded
    Damaged,
  };

  // Each false when the memory cannot be had. `size` is the dictionary's.
  bool allocateDictionary(size_t size);
  bool setProperties(unsigned lc, unsigned lp, unsigned pb);

  // Starts a new range coder (each LZMA2 chunk does). A dictionary reset
  // forgets all data decoded so far and implies a state reset.
  void restart(bool resetDictionary, bool resetState);

  // Decodes into the buffer up to position `limit`; distances reaching back
  // past the data since the last dictionary reset, or past the dictionary's
  // size, are damage. With `inputEnds` the input is all there is; otherwise
  // the decoder stops when fewer than kInputMargin bytes are left. With
  // `endsAtLimit` the data must end at `limit`: the range coder there must be
  // clean, or an end marker follow (or too little input for any symbol).
  Result decode(size_t limit, const uint8_t* in, size_t inSize, bool inputEnds, bool endsAtLimit, size_t& consumed);

  // Adds stored (uncompressed) bytes; `size` must fit before the buffer's end.
  void appendStored(const uint8_t* data, size_t size);

  const uint8_t* dictionary() const { return dictionary_.get(); }
  // The circular buffer's size, at least the dictionary's.
  size_t bufferSize() const { return bufferSize_; }
  size_t position() const { return position_; }
  // Wraps the position once the buffer is full and delivered.
  void rewind() { position_ = 0; }
  // The buffer's pages, for a helper to touch before the decoder gets there.
  FreshPages& freshPages() { return pages_; }

 private:
  enum class Stop;
  // Decodes symbols until `limit` or until the input passes `inFastEnd`; at
  // least one symbol, reading the input without bounds checks.
  Stop decodeSymbols(size_t limit, const uint8_t*& input, const uint8_t* inFastEnd);
  // At the limit where the data must end, with the range coder not clean:
  // an end marker must follow, or too little input for any symbol. Run only
  // at a stream's or a chunk's end: built for size.
  [[gnu::cold]] Result decodeEnd(const uint8_t* in, size_t left, bool inputEnds, size_t& consumed);
  void copyPendingMatch(size_t limit);
  void resetState();

  std::unique_ptr<uint16_t[]> probabilities_;
  size_t probabilityCount_ = 0;
  std::unique_ptr<uint8_t[]> dictionary_;
  FreshPages pages_;           // after the buffer: it waits for its helper before the buffer goes
  size_t dictionarySize_ = 0;  // how far back a distance may reach
  size_t bufferSize_ = 0;
  size_t position_ = 0;
  uint64_t processed_ = 0;  // bytes since the last dictionary reset
  unsigned lc_ = 0, lp_ = 0, pb_ = 0;
  uint32_t range_ = 0, code_ = 0;
  uint32_t reps_[4] = {};
  unsigned state_ = 0;
  unsigned pendingMatch_ = 0;
  bool needRangeCoder_ = true;
  bool needStateReset_ = true;
  bool finished_ = false;
};

}  // namespace sfx
