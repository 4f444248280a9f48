#include "sfx/lzma2_parts.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "sfx/lzma_stage.h"
#include "sfx/methods.h"

namespace sfx {
namespace {

bool isMethod(const Coder& coder, Decoder decoder) {
  const Method* method = decodedMethod(coder);
  return method && method->decoder == decoder;
}

// Chunk headers read through a window of the stream: a read per header (a
// stream of 100 MB has hundreds) held back the workers' start by 3 to 20 ms
// under Wine. Reads of a megabyte cost as much on a busy machine (20 to 50
// ms for 14 MB), which is why streams that cannot split are not walked.
class HeaderReader {
 public:
  static constexpr size_t kWindow = size_t(1) << 20;

  HeaderReader(ByteSource& source, uint64_t end)
      : source_(source), end_(end), window_(new (std::nothrow) uint8_t[kWindow]) {}

  // The header bytes at `at`, fewer at the stream's end.
  bool read(uint64_t at, uint8_t (&header)[6]) {
    const size_t n = size_t(std::min<uint64_t>(6, end_ - at));
    if (at < start_ || at - start_ + n > size_) {
      start_ = at;
      size_ = size_t(std::min<uint64_t>(kWindow, end_ - at));
      if (!window_ || !source_.readAt(at, window_.get(), size_)) size_ = 0;
    }
    if (n > size_) return source_.readAt(at, header, n);
    std::memcpy(header, window_.get() + (at - start_), n);
    return true;
  }

 private:
  ByteSource& source_;
  const uint64_t end_;
  std::unique_ptr<uint8_t[]> window_;
  uint64_t start_ = 0;
  size_t size_ = 0;
};

// The archiver starts a block, and so a reset, every four dictionaries (at
// most every 256 MiB); a stream no longer than its first block does not
// split. Walking the headers of one reads the whole stream: some 3 ms a
// megabyte under Wine, all of it before any decoder starts. A stream within
// one read is walked all the same, whoever wrote it.
bool walkWorthIt(const Lzma2Split& split) {
  const uint64_t block =
      std::min<uint64_t>(uint64_t(4) * lzma2DictionarySize(split.coder->properties[0]), uint64_t(256) << 20);
  return split.whole.unpackSize > block || split.whole.packSize <= HeaderReader::kWindow;
}

// One part: the whole stream, decoded alone.
void keepWhole(Lzma2Split& split) {
  split.starts = {split.whole.packOffset, 0, split.whole.packOffset + split.whole.packSize, split.whole.unpackSize};
}

}  // namespace

void splitLzma2(ByteSource& source, const Archive& archive, size_t folderIndex, Lzma2Split& split) {
  const Folder& folder = archive.folders[folderIndex];
  // One LZMA2 or LZMA coder fed by the pack stream, alone or feeding the x86
  // filter; with one stream each, a coder's index is that of its streams.
  const size_t count = folder.coders.size();
  if (count == 0 || count > 2 || folder.bindPairs.size() != count - 1 || folder.packedStreams.size() != 1) return;
  const size_t lzma = folder.packedStreams[0];
  if (lzma >= count ||
      (!isMethod(folder.coders[lzma], Decoder::Lzma2) && !isMethod(folder.coders[lzma], Decoder::Lzma)) ||
      (count == 2 && (!isMethod(folder.coders[1 - lzma], Decoder::BcjX86) || folder.bindPairs[0].inIndex != 1 - lzma ||
                      folder.bindPairs[0].outIndex != lzma)) ||
      folder.firstPackStream >= archive.packOffsets.size() || folder.unpackSizes.size() <= lzma)
    return;
  split.coder = &folder.coders[lzma];
  split.lzma = isMethod(*split.coder, Decoder::Lzma);
  split.whole = {archive.packOffsets[folder.firstPackStream], archive.packSizes[folder.firstPackStream],
                 folder.unpackSizes[lzma]};
  std::vector<uint64_t>& starts = split.starts;
  if (split.lzma || split.coder->properties.size() != 1 || split.coder->properties[0] > kMaxLzma2DictionaryCode ||
      !walkWorthIt(split)) {
    keepWhole(split);
    return;
  }

  // A chunk that resets dictionary, state and properties leaves a decoder
  // just as a fresh one, so the header rules need no check here: a fault
  // fails the part that holds it the way it fails the whole stream.
  const uint64_t end = split.whole.packOffset + split.whole.packSize;
  uint64_t at = split.whole.packOffset, produced = 0;
  HeaderReader headers(source, end);
  while (produced < split.whole.unpackSize) {
    uint8_t h[6] = {};
    if (at == end || !headers.read(at, h)) break;
    uint64_t unpacked = (uint32_t(h[1]) << 8 | h[2]) + 1u, packed = unpacked, header = 3;
    if (h[0] >= 0x80) {
      unpacked += uint64_t(h[0] & 0x1F) << 16;
      packed = (uint32_t(h[3]) << 8 | h[4]) + 1u;
      header = 5 + (h[0] >= 0xC0);
    } else if (h[0] != 1 && h[0] != 2) {
      break;
    }
    if (produced == 0 || h[0] >= 0xE0) {
      starts.push_back(at);
      starts.push_back(produced);
    }
    if (header > end - at || packed > end - at - header || unpacked > split.whole.unpackSize - produced) break;
    at += header + packed;
    produced += unpacked;
  }
  starts.push_back(at);
  starts.push_back(produced);
  if (produced != split.whole.unpackSize || split.parts() < 2) {
    keepWhole(split);
    return;
  }
  const uint64_t dictionary = lzma2DictionarySize(split.coder->properties[0]);
  for (size_t i = 0; i < split.parts(); ++i)
    split.dictionary = std::max(split.dictionary, std::min(split.part(i).unpackSize, dictionary));
}

}  // namespace sfx
