// Opens a folder of a 7z archive as one stream of its unpacked bytes, built
// from the folder's coder chain (Copy, LZMA, LZMA2, x86 BCJ).
#pragma once

#include <memory>
#include <string>

#include "sfx/archive.h"
#include "sfx/lzma2_parts.h"
#include "sfx/lzma_stage.h"
#include "sfx/stage.h"

namespace sfx {

// A folder's unpacked bytes, read front to back.
class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // Reads exactly `size` bytes; false when the data ends early or is damaged.
  virtual bool readExactly(uint8_t* out, size_t size) = 0;
  // Gives the next bytes, at least one and at most `size`: where the reader holds them already
  // (valid until the next read), which spares the copy into `out`, or else read into `out`.
  // False as readExactly.
  virtual bool readSome(uint8_t* out, size_t size, const uint8_t*& data, size_t& got) {
    data = out;
    got = size;
    return readExactly(out, size);
  }
  // True when every byte has been read and the folder's own CRC, if any, holds.
  virtual bool finishedIntact() = 0;
  // Why a read failed: damage, unless memory ran out.
  virtual UnpackStatus failure() const { return UnpackStatus::Damaged; }
};

class FolderStream : public FolderReader {
 public:
  // With `decodedLzma`, the output of the folder's LZMA2 or LZMA coder is
  // read from it instead of decoded from the pack stream.
  static UnpackProblem open(ByteSource& source, const Archive& archive, size_t folderIndex,
                            std::unique_ptr<FolderStream>& stream, std::unique_ptr<Stage> decodedLzma = nullptr);
  // One part of a split LZMA2 stream, or its whole (LZMA2 or LZMA), decoded alone.
  static UnpackProblem open(ByteSource& source, const Lzma2Split& split, const Lzma2Part& part,
                            std::unique_ptr<FolderStream>& stream);
  bool readExactly(uint8_t* out, size_t size) override;
  // Reads up to `size` bytes, fewer only when the data ends early or is
  // damaged: every byte decoded before the damage is given, as a reader of
  // smaller pieces would have had it.
  size_t readPrefix(uint8_t* out, size_t size);
  // For a part's stream, instead of reading: up to `size` bytes where its
  // decoder holds them (see LzmaStage::view), fewer at the end of the
  // decoder's buffer; false when the data is damaged, `got` still counting
  // the good bytes. A stream that ends early gives none.
  bool view(size_t size, const uint8_t*& data, size_t& got);
  // How many views of `want` bytes may be kept when view() is called; 0 for
  // a stream that gives none.
  size_t viewsKept(size_t want) const { return lzma_ ? lzma_->viewsKept(want) : 0; }
  bool finishedIntact() override;
  UnpackStatus failure() const override { return chain_->failure(); }
  uint64_t size() const { return size_; }
  FreshPages* freshPages() { return chain_->freshPages(); }

 private:
  std::unique_ptr<Stage> chain_;
  LzmaStage* lzma_ = nullptr;  // the chain, for a part's stream
  uint64_t size_ = 0;
  uint64_t read_ = 0;
  std::optional<uint32_t> expectedCrc_;
  uint32_t crc_ = 0;
};

}  // namespace sfx
