#include "sfx/folder_stream.h"

#include <algorithm>

#include "sfx/bcj2.h"
#include "sfx/bcj_x86.h"
#include "sfx/crc32.h"
#include "sfx/lzma_stage.h"
#include "sfx/method_ids.h"

namespace sfx {
namespace {

struct KnownName {
  uint64_t id;
  const char* name;
};

constexpr KnownName kNames[] = {
    {kCopy, "Copy"},
    {method(0x03, 1), "Delta"},
    {kLzma2, "LZMA2"},
    {kLzma, "LZMA"},
    {kBcjX86, "BCJ"},
    {kBcj2, "BCJ2"},
    {method(0x03030205, 4), "PPC"},
    {method(0x03030401, 4), "IA64"},
    {method(0x03030501, 4), "ARM"},
    {method(0x03030701, 4), "ARMT"},
    {method(0x03030805, 4), "SPARC"},
    {method(0x0A, 1), "ARM64"},
    {method(0x0B, 1), "RISCV"},
    {method(0x030401, 3), "PPMD"},
    {method(0x040108, 3), "Deflate"},
    {method(0x040109, 3), "Deflate64"},
    {method(0x040202, 3), "BZip2"},
    {method(0x06F10701, 4), "7zAES"},
};

// Streams a folder would need beyond this many coders are not ones 7-Zip writes.
constexpr size_t kMaxChainLength = 8;

struct ChainBuilder {
  ByteSource& source;
  const Archive& archive;
  const Folder& folder;
  std::unique_ptr<Stage> decodedLzma;
  size_t depth = 0;

  UnpackProblem build(uint32_t outIndex, std::unique_ptr<Stage>& stage) {
    if (++depth > kMaxChainLength) return problem(UnpackStatus::Damaged);
    uint32_t firstOut = 0, firstIn = 0;
    size_t c = 0;
    for (; c < folder.coders.size(); ++c) {
      if (outIndex < firstOut + folder.coders[c].outStreams) break;
      firstOut += folder.coders[c].outStreams;
      firstIn += folder.coders[c].inStreams;
    }
    if (c == folder.coders.size()) return problem(UnpackStatus::Damaged);
    const Coder& coder = folder.coders[c];
    const uint64_t id = methodOf(coder.methodId);
    const uint64_t outSize = folder.unpackSizes[outIndex];
    if (id == kBcj2 && coder.inStreams == 4 && coder.outStreams == 1) {
      std::array<std::unique_ptr<Stage>, 4> inputs;
      for (uint32_t k = 0; k < 4; ++k)
        if (UnpackProblem p = buildInput(firstIn + k, inputs[k]); p.failed()) return p;
      stage = std::make_unique<Bcj2Stage>(std::move(inputs), outSize);
      return {};
    }
    const bool known = id == kCopy || id == kLzma || id == kLzma2 || id == kBcjX86;
    if (!known || coder.inStreams != 1 || coder.outStreams != 1)
      return UnpackProblem{UnpackStatus::UnsupportedMethod, methodName(coder.methodId), {}};

    if ((id == kLzma2 || id == kLzma) && decodedLzma) {
      stage = std::move(decodedLzma);
      return {};
    }
    std::unique_ptr<Stage> input;
    if (UnpackProblem p = buildInput(firstIn, input); p.failed()) return p;
    if (id == kLzma || id == kLzma2) {
      const auto format = id == kLzma ? LzmaStage::Format::Lzma : LzmaStage::Format::Lzma2;
      return LzmaStage::create(format, coder.properties, outSize, std::move(input), stage);
    }
    if (id == kBcjX86)
      stage = std::make_unique<BcjX86Stage>(std::move(input));
    else
      stage = std::move(input);
    return {};
  }

  UnpackProblem buildInput(uint32_t inIndex, std::unique_ptr<Stage>& stage) {
    for (const BindPair& pair : folder.bindPairs)
      if (pair.inIndex == inIndex) return build(pair.outIndex, stage);
    for (size_t k = 0; k < folder.packedStreams.size(); ++k) {
      if (folder.packedStreams[k] != inIndex) continue;
      const size_t pack = folder.firstPackStream + k;
      if (pack >= archive.packOffsets.size()) return problem(UnpackStatus::Damaged);
      stage = std::make_unique<PackStage>(source, archive.packOffsets[pack], archive.packSizes[pack]);
      return {};
    }
    return problem(UnpackStatus::Damaged);
  }
};

}  // namespace

std::string methodName(const std::vector<uint8_t>& methodId) {
  for (const KnownName& known : kNames)
    if (known.id == methodOf(methodId)) return known.name;
  std::string text = "method ";
  for (uint8_t b : methodId) {
    text.push_back("0123456789ABCDEF"[b >> 4]);
    text.push_back("0123456789ABCDEF"[b & 15]);
  }
  return text;
}

UnpackProblem FolderStream::open(ByteSource& source, const Archive& archive, size_t folderIndex,
                                 std::unique_ptr<FolderStream>& stream, std::unique_ptr<Stage> decodedLzma) {
  if (folderIndex >= archive.folders.size()) return problem(UnpackStatus::Damaged);
  const Folder& folder = archive.folders[folderIndex];
  const std::optional<uint32_t> main = folder.mainOutStream();
  if (!main) return problem(UnpackStatus::Damaged);
  auto self = std::make_unique<FolderStream>();
  ChainBuilder builder{source, archive, folder, std::move(decodedLzma)};
  if (UnpackProblem p = builder.build(*main, self->chain_); p.failed()) return p;
  self->size_ = folder.unpackSizes[*main];
  self->expectedCrc_ = folder.crc;
  stream = std::move(self);
  return {};
}

UnpackProblem FolderStream::open(ByteSource& source, const Lzma2Split& split, const Lzma2Part& part,
                                 std::unique_ptr<FolderStream>& stream) {
  auto self = std::make_unique<FolderStream>();
  if (UnpackProblem p = LzmaStage::create(
          split.lzma ? LzmaStage::Format::Lzma : LzmaStage::Format::Lzma2, split.coder->properties, part.unpackSize,
          std::make_unique<PackStage>(source, part.packOffset, part.packSize), self->chain_);
      p.failed())
    return p;
  self->lzma_ = static_cast<LzmaStage*>(self->chain_.get());
  self->size_ = part.unpackSize;
  stream = std::move(self);
  return {};
}

bool FolderStream::readExactly(uint8_t* out, size_t size) {
  return size <= size_ - read_ && readPrefix(out, size) == size;
}

size_t FolderStream::readPrefix(uint8_t* out, size_t size) {
  size = size_t(std::min<uint64_t>(size, size_ - read_));
  size_t done = 0;
  while (done < size) {
    size_t got = 0;
    const bool read = chain_->read(out + done, size - done, got);
    done += got;
    if (!read || got == 0) break;
  }
  if (expectedCrc_) crc_ = crc32Update(crc_, out, done);
  read_ += done;
  return done;
}

bool FolderStream::view(size_t size, const uint8_t*& data, size_t& got) {
  got = 0;
  const bool intact = lzma_->view(size_t(std::min<uint64_t>(size, size_ - read_)), data, got);
  read_ += got;
  return intact;
}

bool FolderStream::finishedIntact() {
  if (read_ != size_) return false;
  return !expectedCrc_ || *expectedCrc_ == crc_;
}

}  // namespace sfx
