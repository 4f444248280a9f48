#include "sfx/lzma_stage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "sfx/lzma_decoder.h"

namespace sfx {
namespace {

constexpr size_t kInputBufferSize = 1 << 18;
constexpr size_t kLzmaPropertiesSize = 5;

// lc, lp and pb packed as (pb * 5 + lp) * 9 + lc.
bool setProperties(LzmaDecoder& decoder, uint8_t packed) {
  if (packed >= 9 * 5 * 5) return false;
  return decoder.setProperties(packed % 9, (packed / 9) % 5, packed / 45);
}

}  // namespace

uint32_t lzma2DictionarySize(uint8_t code) {
  if (code == kMaxLzma2DictionaryCode) return 0xFFFFFFFFu;
  return (2u | (code & 1u)) << (code / 2 + 11);
}

UnpackProblem LzmaStage::create(Format format, const std::vector<uint8_t>& properties, uint64_t outSize,
                                std::unique_ptr<Stage> input, std::unique_ptr<Stage>& stage) {
  uint32_t dictionary = 0;
  if (format == Format::Lzma) {
    if (properties.size() != kLzmaPropertiesSize) return problem(UnpackStatus::Damaged);
    dictionary = uint32_t(properties[1]) | uint32_t(properties[2]) << 8 | uint32_t(properties[3]) << 16 |
                 uint32_t(properties[4]) << 24;
  } else {
    if (properties.size() != 1 || properties[0] > kMaxLzma2DictionaryCode) return problem(UnpackStatus::Damaged);
    dictionary = lzma2DictionarySize(properties[0]);
  }
  std::unique_ptr<LzmaStage> self(new (std::nothrow) LzmaStage);
  if (!self) return problem(UnpackStatus::OutOfMemory);
  self->format_ = format;
  self->outSize_ = outSize;
  self->input_ = std::move(input);
  self->decoder_.reset(new (std::nothrow) LzmaDecoder);
  if (!self->decoder_) return problem(UnpackStatus::OutOfMemory);
  LzmaDecoder& d = *self->decoder_;
  // No match reaches further back than the data produced so far, so a stream
  // smaller than its dictionary needs a buffer only as large as the stream.
  // Distances reaching further back than this are refused.
  if (!d.allocateDictionary(size_t(std::max<uint64_t>(1, std::min<uint64_t>(dictionary, outSize)))))
    return problem(UnpackStatus::OutOfMemory);
  self->inBuffer_.resize(kInputBufferSize);
  if (format == Format::Lzma) {
    if (!setProperties(d, properties[0])) return problem(UnpackStatus::Damaged);
    d.restart(true, true);
    self->chunk_ = ChunkState::Lzma;
  }
  stage = std::move(self);
  return {};
}

LzmaStage::~LzmaStage() = default;

FreshPages* LzmaStage::freshPages() { return &decoder_->freshPages(); }

bool LzmaStage::read(uint8_t* out, size_t want, size_t& got) {
  got = 0;
  LzmaDecoder& d = *decoder_;
  while (got < want) {
    if (delivered_ < d.position()) {
      const size_t n = std::min(d.position() - delivered_, want - got);
      std::memcpy(out + got, d.dictionary() + delivered_, n);
      delivered_ += n;
      got += n;
      continue;
    }
    if (produced_ == outSize_) break;
    if (d.position() == d.bufferSize()) {
      d.rewind();
      delivered_ = 0;
    }
    if (!step()) return false;
  }
  return true;
}

bool LzmaStage::view(size_t want, const uint8_t*& data, size_t& got) {
  got = 0;
  LzmaDecoder& d = *decoder_;
  if (delivered_ == d.bufferSize() && produced_ != outSize_) {
    d.rewind();
    delivered_ = 0;
  }
  const size_t end = std::min(d.bufferSize(), delivered_ + want);
  stepEnd_ = end;
  // As read() does, a step that fails gives none of its bytes.
  size_t good = d.position();
  bool intact = true;
  while (good < end && produced_ != outSize_ && (intact = step())) good = d.position();
  stepEnd_ = SIZE_MAX;
  data = d.dictionary() + delivered_;
  got = good - delivered_;
  delivered_ = good;
  return intact;
}

// A step writes from the end of the views given up to the next view's end,
// and a copy step past it; what it writes over was decoded a buffer's
// length earlier and must be in no view kept.
size_t LzmaStage::viewsKept(size_t want) const {
  const size_t reach = want + LzmaDecoder::kCopyStep;
  const size_t buffer = decoder_->bufferSize();
  return buffer < reach ? 0 : (buffer - reach) / want;
}

bool LzmaStage::needInput(size_t count) {
  if (inLen_ - inPos_ >= count) return true;
  std::memmove(inBuffer_.data(), inBuffer_.data() + inPos_, inLen_ - inPos_);
  inLen_ -= inPos_;
  inPos_ = 0;
  while (inLen_ < count && !inputEnded_) {
    size_t n = 0;
    if (!input_->read(inBuffer_.data() + inLen_, inBuffer_.size() - inLen_, n)) {
      inputFailed_ = true;
      return false;
    }
    if (n == 0) inputEnded_ = true;
    inLen_ += n;
  }
  return inLen_ >= count;
}

bool LzmaStage::step() {
  switch (chunk_) {
    case ChunkState::Header:
      return stepChunkHeader();
    case ChunkState::Stored:
      return stepStoredChunk();
    case ChunkState::Lzma:
      return stepLzma(format_ == Format::Lzma ? outSize_ - produced_ : chunkUnpacked_);
  }
  return false;
}

bool LzmaStage::stepChunkHeader() {
  if (!needInput(1)) return false;
  const uint8_t control = inBuffer_[inPos_];
  LzmaDecoder& d = *decoder_;
  if (control == 1 || control == 2) {
    if (!needInput(3)) return false;
    const uint8_t* h = &inBuffer_[inPos_];
    chunkUnpacked_ = ((uint32_t(h[1]) << 8) | h[2]) + 1u;
    inPos_ += 3;
    if (control == 1) {
      d.restart(true, false);
      needDictionaryReset_ = false;
    } else if (needDictionaryReset_) {
      return false;
    }
    chunk_ = ChunkState::Stored;
  } else if (control >= 0x80) {
    const unsigned reset = (control >> 5) & 3;
    const size_t headerSize = reset >= 2 ? 6 : 5;
    if (!needInput(headerSize)) return false;
    const uint8_t* h = &inBuffer_[inPos_];
    chunkUnpacked_ = ((uint64_t(control & 0x1F) << 16) | (uint32_t(h[1]) << 8) | h[2]) + 1u;
    chunkPacked_ = ((uint32_t(h[3]) << 8) | h[4]) + 1u;
    if (reset == 3)
      needDictionaryReset_ = false;
    else if (needDictionaryReset_)
      return false;
    if (reset >= 2) {
      const uint8_t packed = h[5];
      if (packed >= 9 * 5 * 5 || packed % 9 + (packed / 9) % 5 > 4) return false;
      if (!setProperties(d, packed)) return false;
      needProperties_ = false;
    } else if (needProperties_) {
      return false;
    }
    inPos_ += headerSize;
    d.restart(reset == 3, reset >= 1);
    chunk_ = ChunkState::Lzma;
  } else {
    return false;  // 0 ends the stream before its declared size; others are invalid
  }
  // A chunk that would run past the declared size is damage, and the
  // dictionary bound relies on never producing more than that size.
  return chunkUnpacked_ <= outSize_ - produced_;
}

bool LzmaStage::stepStoredChunk() {
  if (!needInput(1)) return false;
  LzmaDecoder& d = *decoder_;
  const size_t n =
      size_t(std::min<uint64_t>({chunkUnpacked_, std::min(d.bufferSize(), stepEnd_) - d.position(), inLen_ - inPos_}));
  d.appendStored(inBuffer_.data() + inPos_, n);
  inPos_ += n;
  produced_ += n;
  chunkUnpacked_ -= n;
  if (chunkUnpacked_ == 0) chunk_ = ChunkState::Header;
  return true;
}

bool LzmaStage::stepLzma(uint64_t chunkLeft) {
  LzmaDecoder& d = *decoder_;
  const bool lzma2 = format_ == Format::Lzma2;
  const size_t outStep = size_t(std::min<uint64_t>(std::min(d.bufferSize(), stepEnd_) - d.position(), chunkLeft));
  const size_t limit = d.position() + outStep;
  size_t made = 0;
  size_t consumed = 0;
  LzmaDecoder::Result result;
  for (;;) {
    // An LZMA2 chunk (at most 64 KiB packed) is read whole, so its input is
    // always complete; an LZMA stream is read on whenever the decoder's
    // margin runs out.
    needInput(lzma2 ? size_t(chunkPacked_) : LzmaDecoder::kInputMargin);
    if (inputFailed_) return false;
    const size_t available = lzma2 ? size_t(std::min<uint64_t>(inLen_ - inPos_, chunkPacked_)) : inLen_ - inPos_;
    const size_t before = d.position();
    size_t used = 0;
    result = d.decode(limit, inBuffer_.data() + inPos_, available, lzma2 || inputEnded_, outStep == chunkLeft, used);
    made += d.position() - before;
    consumed += used;
    inPos_ += used;
    // At the limit the verdict on the end may wait for input; it is had
    // now, as no further step comes once the declared size is reached.
    if (result != LzmaDecoder::Result::NeedsInput || d.position() != limit) break;
  }
  produced_ += made;
  if (result == LzmaDecoder::Result::Damaged) return false;
  if (lzma2) {
    chunkPacked_ -= consumed;
    chunkUnpacked_ -= made;
    if (chunkUnpacked_ == 0) {
      chunk_ = ChunkState::Header;
      return chunkPacked_ == 0;
    }
  } else if (produced_ == outSize_) {
    return true;
  }
  // An end mark before the declared size is damage, and so is a step that
  // made no progress on all the input there is.
  return result != LzmaDecoder::Result::Finished &&
         (made != 0 || consumed != 0 || result == LzmaDecoder::Result::NeedsInput);
}

}  // namespace sfx
