#include "sfx/folder_stream.h"

#include <algorithm>

#include "sfx/bcj2.h"
#include "sfx/bcj_x86.h"
#include "sfx/crc32.h"
#include "sfx/lzma_stage.h"

namespace sfx {
namespace {

using Id = std::vector<uint8_t>;

const Id kCopy = {0x00};
const Id kLzma = {0x03, 0x01, 0x01};
const Id kLzma2 = {0x21};
const Id kBcjX86 = {0x03, 0x03, 0x01, 0x03};
const Id kBcj2 = {0x03, 0x03, 0x01, 0x1B};

struct KnownName {
  Id id;
  const char* name;
};

const KnownName kNames[] = {
    {{0x00}, "Copy"},
    {{0x03}, "Delta"},
    {{0x21}, "LZMA2"},
    {{0x03, 0x01, 0x01}, "LZMA"},
    {{0x03, 0x03, 0x01, 0x03}, "BCJ"},
    {{0x03, 0x03, 0x01, 0x1B}, "BCJ2"},
    {{0x03, 0x03, 0x02, 0x05}, "PPC"},
    {{0x03, 0x03, 0x04, 0x01}, "IA64"},
    {{0x03, 0x03, 0x05, 0x01}, "ARM"},
    {{0x03, 0x03, 0x07, 0x01}, "ARMT"},
    {{0x03, 0x03, 0x08, 0x05}, "SPARC"},
    {{0x0A}, "ARM64"},
    {{0x0B}, "RISCV"},
    {{0x03, 0x04, 0x01}, "PPMD"},
    {{0x04, 0x01, 0x08}, "Deflate"},
    {{0x04, 0x01, 0x09}, "Deflate64"},
    {{0x04, 0x02, 0x02}, "BZip2"},
    {{0x06, 0xF1, 0x07, 0x01}, "7zAES"},
};

// Streams a folder would need beyond this many coders are not ones 7-Zip writes.
constexpr size_t kMaxChainLength = 8;

struct ChainBuilder {
  ByteSource& source;
  const Archive& archive;
  const Folder& folder;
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
    const Id& id = coder.methodId;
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
      return UnpackProblem{UnpackStatus::UnsupportedMethod, methodName(id), {}};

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
    if (known.id == methodId) return known.name;
  std::string text = "method ";
  for (uint8_t b : methodId) {
    text.push_back("0123456789ABCDEF"[b >> 4]);
    text.push_back("0123456789ABCDEF"[b & 15]);
  }
  return text;
}

UnpackProblem FolderStream::open(ByteSource& source, const Archive& archive, size_t folderIndex,
                                 std::unique_ptr<FolderStream>& stream) {
  if (folderIndex >= archive.folders.size()) return problem(UnpackStatus::Damaged);
  const Folder& folder = archive.folders[folderIndex];
  const std::optional<uint32_t> main = folder.mainOutStream();
  if (!main) return problem(UnpackStatus::Damaged);
  auto self = std::make_unique<FolderStream>();
  ChainBuilder builder{source, archive, folder};
  if (UnpackProblem p = builder.build(*main, self->chain_); p.failed()) return p;
  self->size_ = folder.unpackSizes[*main];
  self->expectedCrc_ = folder.crc;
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

bool FolderStream::finishedIntact() {
  if (read_ != size_) return false;
  return !expectedCrc_ || *expectedCrc_ == crc_;
}

}  // namespace sfx
