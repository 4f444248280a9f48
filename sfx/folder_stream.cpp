/*
 * Builds a chain of decoding stages for a 7z folder by walking back from the folder's main output
 * stream. Each output is traced to the coder that produces it. Each of that coder's inputs is
 * traced either to another coder's output through a bind pair, or to a packed stream read from the
 * source. The resulting FolderStream reads the chain front to back, counts bytes against the
 * unpacked size, and updates a CRC when the folder carries one. The second open() makes a single
 * LZMA or LZMA2 stage over one part of a split stream, and only such a stream supports view().
 */
#include "sfx/folder_stream.h"

#include <algorithm>

#include "sfx/crc32.h"
#include "sfx/lzma_stage.h"
#include "sfx/methods.h"

namespace sfx {
namespace {

// Streams a folder would need beyond this many coders are not ones 7-Zip writes.
constexpr size_t kMaxChainLength = 8;

struct ChainBuilder {
  ByteSource& source;
  const Archive& archive;
  const Folder& folder;
  std::unique_ptr<Stage> decodedLzma;
  size_t depth = 0;

  UnpackProblem build(uint32_t outIndex, std::unique_ptr<Stage>& stage) {
    // depth grows with every build call and is never lowered, so all branches together share the
    // limit. Bind pairs that loop or chain too far end as damage instead of recursing without
    // bound.
    if (++depth > kMaxChainLength) return problem(UnpackStatus::Damaged);
    uint32_t firstOut = 0, firstIn = 0;
    size_t c = 0;
    // Output streams are numbered in coder order. With coders having 1 and 2 outputs, outIndex 2
    // falls to the second coder (firstOut 1), whose inputs start after the first coder's inputs.
    for (; c < folder.coders.size(); ++c) {
      if (outIndex < firstOut + folder.coders[c].outStreams) break;
      firstOut += folder.coders[c].outStreams;
      firstIn += folder.coders[c].inStreams;
    }
    if (c == folder.coders.size()) return problem(UnpackStatus::Damaged);
    const Coder& coder = folder.coders[c];
    const Method* method = decodedMethod(coder);
    if (!method) return UnpackProblem{UnpackStatus::UnsupportedMethod, methodName(coder.methodId), {}};
    // The supplied decodedLzma stands in for the first LZMA or LZMA2 coder reached; it is moved
    // out, so any later one is decoded from its inputs.
    if ((method->decoder == Decoder::Lzma2 || method->decoder == Decoder::Lzma) && decodedLzma) {
      stage = std::move(decodedLzma);
      return {};
    }
    std::unique_ptr<Stage> inputs[kMaxInStreams];
    for (uint32_t k = 0; k < method->inStreams; ++k)
      if (UnpackProblem p = buildInput(firstIn + k, inputs[k]); p.failed()) return p;
    return makeStage(*method, coder, folder.unpackSizes[outIndex], inputs, stage);
  }

  UnpackProblem buildInput(uint32_t inIndex, std::unique_ptr<Stage>& stage) {
    for (const BindPair& pair : folder.bindPairs)
      if (pair.inIndex == inIndex) return build(pair.outIndex, stage);
    for (size_t k = 0; k < folder.packedStreams.size(); ++k) {
      if (folder.packedStreams[k] != inIndex) continue;
      const size_t pack = folder.firstPackStream + k;
      // The pack stream index is derived from archive data, so it is checked against the offsets
      // table.
      if (pack >= archive.packOffsets.size()) return problem(UnpackStatus::Damaged);
      stage = std::make_unique<PackStage>(source, archive.packOffsets[pack], archive.packSizes[pack]);
      return {};
    }
    return problem(UnpackStatus::Damaged);
  }
};

}  // namespace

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
  // Caps the request at what remains: a 10-byte stream with 8 read gives at most 2.
  size = size_t(std::min<uint64_t>(size, size_ - read_));
  size_t done = 0;
  while (done < size) {
    size_t got = 0;
    const bool read = chain_->read(out + done, size - done, got);
    done += got;
    // A failed read still keeps the bytes it produced before stopping, and they are counted and
    // checksummed below.
    if (!read || got == 0) break;
  }
  // The CRC covers only bytes actually delivered, in order.
  if (expectedCrc_) crc_ = crc32Update(crc_, out, done);
  read_ += done;
  return done;
}

bool FolderStream::view(size_t size, const uint8_t*& data, size_t& got) {
  got = 0;
  // The CRC is not updated here; part streams, the only users of view(), are opened without an
  // expected CRC.
  const bool intact = lzma_->view(size_t(std::min<uint64_t>(size, size_ - read_)), data, got);
  read_ += got;
  return intact;
}

bool FolderStream::finishedIntact() {
  // A stream that stopped short fails even if its partial CRC happened to match.
  if (read_ != size_) return false;
  return !expectedCrc_ || *expectedCrc_ == crc_;
}

}  // namespace sfx
