// LZMA and LZMA2 decoding stages over our LZMA decoder; the LZMA2 chunk
// layer (resets, stored chunks) is done here.
#pragma once

#include <cstdint>
#include <vector>

#include "sfx/stage.h"
#include "sfx/unpack_problem.h"

namespace sfx {

// The LZMA2 property byte: a dictionary size code, 40 at most.
constexpr uint8_t kMaxLzma2DictionaryCode = 40;
uint32_t lzma2DictionarySize(uint8_t code);

class LzmaDecoder;

class LzmaStage : public Stage {
 public:
  enum class Format { Lzma, Lzma2 };

  // Fails with Damaged for bad properties, OutOfMemory when the dictionary
  // cannot be had. `outSize` is the exact size the stage must produce.
  static UnpackProblem create(Format format, const std::vector<uint8_t>& properties, uint64_t outSize,
                              std::unique_ptr<Stage> input, std::unique_ptr<Stage>& stage);
  ~LzmaStage() override;
  bool read(uint8_t* out, size_t want, size_t& got) override;
  FreshPages* freshPages() override;

  // Instead of read(): gives up to `want` decoded bytes where they lie, in
  // the stage's own buffer, so that the decoding thread does not copy them;
  // `data` points at them. False as read(), `got` counting the good
  // bytes. A view's bytes stay as they are while at most viewsKept(want)
  // views of at most `want` bytes are kept when view() is called; a reader
  // keeping more must wait for views to be done with.
  bool view(size_t want, const uint8_t*& data, size_t& got);
  size_t viewsKept(size_t want) const;

 private:
  LzmaStage() = default;
  bool step();
  bool stepLzma(uint64_t chunkLeft);
  bool stepChunkHeader();
  bool stepStoredChunk();
  bool needInput(size_t count);

  std::unique_ptr<LzmaDecoder> decoder_;
  std::unique_ptr<Stage> input_;
  std::vector<uint8_t> inBuffer_;
  size_t inPos_ = 0;
  size_t inLen_ = 0;
  bool inputEnded_ = false;
  bool inputFailed_ = false;
  Format format_ = Format::Lzma;
  uint64_t outSize_ = 0;
  uint64_t produced_ = 0;
  size_t delivered_ = 0;
  // Where a decoding step must stop in the buffer: a view's end, so that
  // no step reaches the bytes of the views kept.
  size_t stepEnd_ = SIZE_MAX;

  enum class ChunkState { Header, Lzma, Stored };
  ChunkState chunk_ = ChunkState::Header;
  uint64_t chunkUnpacked_ = 0;
  uint64_t chunkPacked_ = 0;
  bool needDictionaryReset_ = true;
  bool needProperties_ = true;
};

}  // namespace sfx
