// Where a folder's LZMA2 stream starts afresh: a chunk that resets the
// dictionary, the state and the properties needs nothing decoded before it,
// so the stream can be decoded in parts side by side and joined in order.
// The archiver writes such a reset at each block it compressed on its own.
#pragma once

#include <vector>

#include "sfx/archive.h"

namespace sfx {

struct Lzma2Part {
  uint64_t packOffset = 0;  // in the source
  uint64_t packSize = 0;
  uint64_t unpackSize = 0;
};

struct Lzma2Split {
  const Coder* coder = nullptr;  // the LZMA2 (or LZMA) coder, for its properties
  bool lzma = false;             // an LZMA coder: its stream is one part
  Lzma2Part whole;               // the folder's whole pack stream
  // Each part's pack offset and the bytes unpacked before it, then the
  // stream's end the same way; empty for a folder of another shape. A
  // stream that does not split is one part, the whole.
  std::vector<uint64_t> starts;
  uint64_t dictionary = 0;  // the most a part's decoder holds

  size_t parts() const { return starts.empty() ? 0 : starts.size() / 2 - 1; }
  Lzma2Part part(size_t i) const {
    return {starts[2 * i], starts[2 * i + 2] - starts[2 * i], starts[2 * i + 3] - starts[2 * i + 1]};
  }
};

// Splits a folder that is one LZMA2 coder, alone or feeding the x86 branch
// filter, by walking its chunk headers (each gives its packed size). No parts
// when the folder has another shape. One part, the whole stream, for an LZMA
// coder of that shape, fewer than two fresh starts, or headers that do not
// add up to the stream: its damage is then met the way a decoder of the whole
// stream meets it.
void splitLzma2(ByteSource& source, const Archive& archive, size_t folderIndex, Lzma2Split& split);

}  // namespace sfx
