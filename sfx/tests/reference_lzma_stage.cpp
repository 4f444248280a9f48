#include "sfx/tests/reference_lzma_stage.h"

#include <algorithm>
#include <cstring>
#include <new>

// The reference decoder's Types.h pulls in <windows.h> for one typedef it does
// not need here; hiding _WIN32 around it keeps this file portable.
#pragma push_macro("_WIN32")
#undef _WIN32
extern "C" {
#include "LzmaDec.h"
// Exported by LzmaDec.c for chunked formats, though its header leaves it out.
void LzmaDec_InitDicAndState(CLzmaDec* p, Bool initDic, Bool initState);
}
#pragma pop_macro("_WIN32")

namespace sfx::test {
namespace {

constexpr size_t kInputBufferSize = 1 << 18;
constexpr uint32_t kMaxLzma2DictionaryCode = 40;

// Through operator new, which a fuzz target may serve from blocks it keeps.
void* allocate(void*, size_t size) { return ::operator new(size, std::nothrow); }
void release(void*, void* address) { ::operator delete(address); }
ISzAlloc kAllocator = {allocate, release};

uint32_t lzma2DictionarySize(uint8_t code) {
  if (code == kMaxLzma2DictionaryCode) return 0xFFFFFFFFu;
  return (2u | (code & 1u)) << (code / 2 + 11);
}

}  // namespace

struct ReferenceLzmaStage::Decoder {
  CLzmaDec state{};
  std::unique_ptr<uint8_t[]> dictionary;
  size_t dictionarySize = 0;

  ~Decoder() { LzmaDec_FreeProbs(&state, &kAllocator); }

  // The decoder checks distances against prop.dicSize; pinning it to the
  // buffer actually held keeps every match inside that buffer.
  bool setProperties(const uint8_t* props) {
    if (LzmaDec_AllocateProbs(&state, props, LZMA_PROPS_SIZE, &kAllocator) != SZ_OK) return false;
    state.prop.dicSize = uint32_t(dictionarySize);
    return true;
  }
};

UnpackProblem ReferenceLzmaStage::create(Format format, const std::vector<uint8_t>& properties, uint64_t outSize,
                                         std::unique_ptr<Stage> input, std::unique_ptr<Stage>& stage) {
  uint32_t dictionary = 0;
  if (format == Format::Lzma) {
    if (properties.size() != LZMA_PROPS_SIZE) return problem(UnpackStatus::Damaged);
    dictionary = uint32_t(properties[1]) | uint32_t(properties[2]) << 8 | uint32_t(properties[3]) << 16 |
                 uint32_t(properties[4]) << 24;
  } else {
    if (properties.size() != 1 || properties[0] > kMaxLzma2DictionaryCode) return problem(UnpackStatus::Damaged);
    dictionary = lzma2DictionarySize(properties[0]);
  }
  std::unique_ptr<ReferenceLzmaStage> self(new (std::nothrow) ReferenceLzmaStage);
  if (!self) return problem(UnpackStatus::OutOfMemory);
  self->format_ = format;
  self->outSize_ = outSize;
  self->input_ = std::move(input);
  self->decoder_.reset(new (std::nothrow) Decoder);
  if (!self->decoder_) return problem(UnpackStatus::OutOfMemory);
  Decoder& d = *self->decoder_;
  LzmaDec_Construct(&d.state);
  // No match reaches further back than the data produced so far, so a stream
  // smaller than its dictionary needs a buffer only as large as the stream.
  d.dictionarySize = size_t(std::max<uint64_t>(1, std::min<uint64_t>(dictionary, outSize)));
  d.dictionary.reset(new (std::nothrow) uint8_t[d.dictionarySize]);
  self->inBuffer_.resize(kInputBufferSize);
  if (!d.dictionary) return problem(UnpackStatus::OutOfMemory);
  d.state.dic = d.dictionary.get();
  d.state.dicBufSize = d.dictionarySize;
  d.state.prop.dicSize = uint32_t(d.dictionarySize);
  if (format == Format::Lzma) {
    if (!d.setProperties(properties.data())) return problem(UnpackStatus::Damaged);
    LzmaDec_Init(&d.state);
    self->chunk_ = ChunkState::Lzma;
  } else {
    d.state.dicPos = 0;
  }
  stage = std::move(self);
  return {};
}

ReferenceLzmaStage::~ReferenceLzmaStage() = default;

bool ReferenceLzmaStage::read(uint8_t* out, size_t want, size_t& got) {
  got = 0;
  CLzmaDec& s = decoder_->state;
  while (got < want) {
    if (delivered_ < s.dicPos) {
      const size_t n = std::min(s.dicPos - delivered_, want - got);
      std::memcpy(out + got, s.dic + delivered_, n);
      delivered_ += n;
      got += n;
      continue;
    }
    if (produced_ == outSize_) break;
    if (s.dicPos == s.dicBufSize) s.dicPos = delivered_ = 0;
    if (!step()) return false;
  }
  return true;
}

bool ReferenceLzmaStage::needInput(size_t count) {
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

bool ReferenceLzmaStage::step() {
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

bool ReferenceLzmaStage::stepChunkHeader() {
  if (!needInput(1)) return false;
  const uint8_t control = inBuffer_[inPos_];
  CLzmaDec& s = decoder_->state;
  if (control == 1 || control == 2) {
    if (!needInput(3)) return false;
    const uint8_t* h = &inBuffer_[inPos_];
    chunkUnpacked_ = ((uint32_t(h[1]) << 8) | h[2]) + 1u;
    inPos_ += 3;
    if (control == 1) {
      LzmaDec_InitDicAndState(&s, 1, 0);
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
      const uint8_t lclppb = h[5];
      if (lclppb >= 9 * 5 * 5) return false;
      const unsigned lc = lclppb % 9;
      const unsigned lp = (lclppb / 9) % 5;
      if (lc + lp > 4) return false;
      const uint8_t props[LZMA_PROPS_SIZE] = {lclppb, 0, 0, 0, 0};
      if (!decoder_->setProperties(props)) return false;
      needProperties_ = false;
    } else if (needProperties_) {
      return false;
    }
    inPos_ += headerSize;
    LzmaDec_InitDicAndState(&s, reset == 3, reset >= 1);
    chunk_ = ChunkState::Lzma;
  } else {
    return false;  // 0 ends the stream before its declared size; others are invalid
  }
  // A chunk that would run past the declared size is damage, and the
  // dictionary bound relies on never producing more than that size.
  return chunkUnpacked_ <= outSize_ - produced_;
}

bool ReferenceLzmaStage::stepStoredChunk() {
  if (!needInput(1)) return false;
  CLzmaDec& s = decoder_->state;
  const size_t n = size_t(std::min<uint64_t>({chunkUnpacked_, s.dicBufSize - s.dicPos, inLen_ - inPos_}));
  std::memcpy(s.dic + s.dicPos, inBuffer_.data() + inPos_, n);
  // Keep the decoder's own bookkeeping as if it had produced these bytes.
  if (s.checkDicSize == 0 && s.prop.dicSize - s.processedPos <= n) s.checkDicSize = s.prop.dicSize;
  s.processedPos += uint32_t(n);
  s.dicPos += n;
  inPos_ += n;
  produced_ += n;
  chunkUnpacked_ -= n;
  if (chunkUnpacked_ == 0) chunk_ = ChunkState::Header;
  return true;
}

bool ReferenceLzmaStage::stepLzma(uint64_t chunkLeft) {
  CLzmaDec& s = decoder_->state;
  const bool lzma2 = format_ == Format::Lzma2;
  if (inPos_ == inLen_ && (!lzma2 || chunkPacked_ > 0)) needInput(1);
  if (inputFailed_) return false;
  const size_t outStep = size_t(std::min<uint64_t>(s.dicBufSize - s.dicPos, chunkLeft));
  const ELzmaFinishMode finish = outStep == chunkLeft ? LZMA_FINISH_END : LZMA_FINISH_ANY;
  SizeT consumed = inLen_ - inPos_;
  if (lzma2) consumed = SizeT(std::min<uint64_t>(consumed, chunkPacked_));
  const size_t before = s.dicPos;
  ELzmaStatus status;
  const SRes result = LzmaDec_DecodeToDic(&s, before + outStep, inBuffer_.data() + inPos_, &consumed, finish, &status);
  const size_t made = s.dicPos - before;
  inPos_ += consumed;
  produced_ += made;
  if (result != SZ_OK) return false;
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
  // An end mark before the declared size, or no progress at all, is damage.
  return status != LZMA_STATUS_FINISHED_WITH_MARK && (made != 0 || consumed != 0);
}

}  // namespace sfx::test
