// The contents of a 7z archive as its headers describe them: pack streams,
// folders of coders, and the entries with their names and properties.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sfx/byte_source.h"
#include "sfx/unpack_problem.h"

namespace sfx {

struct Coder {
  std::vector<uint8_t> methodId;
  std::vector<uint8_t> properties;
  uint32_t inStreams = 1;
  uint32_t outStreams = 1;
};

struct BindPair {
  uint32_t inIndex = 0;
  uint32_t outIndex = 0;
};

struct Folder {
  std::vector<Coder> coders;
  std::vector<BindPair> bindPairs;
  std::vector<uint32_t> packedStreams;  // coder in-streams fed straight from pack streams
  std::vector<uint64_t> unpackSizes;    // one per coder out-stream
  std::optional<uint32_t> crc;
  size_t firstPackStream = 0;
  uint64_t substreamCount = 1;

  uint32_t totalInStreams() const;
  uint32_t totalOutStreams() const;
  // The out-stream that no bind pair consumes: the folder's unpacked data.
  std::optional<uint32_t> mainOutStream() const;
  uint64_t unpackSize() const;
};

struct Entry {
  std::u16string name;
  bool hasStream = false;
  bool isFolder = false;
  bool isAnti = false;
  uint64_t size = 0;
  std::optional<uint32_t> crc;
  std::optional<uint32_t> attributes;
  std::optional<uint64_t> modified;  // FILETIME ticks
  size_t folder = 0;                 // meaningful only with hasStream
};

struct Archive {
  std::vector<uint64_t> packOffsets;  // absolute offsets in the source
  std::vector<uint64_t> packSizes;
  std::vector<Folder> folders;
  std::vector<Entry> entries;
};

inline constexpr size_t kSignatureHeaderSize = 32;

// True when a signature header whose own CRC is right starts at `offset`.
bool hasSignatureHeader(ByteSource& source, uint64_t offset);

// Reads the archive that starts at `offset`, decoding a packed header.
UnpackProblem readArchive(ByteSource& source, uint64_t offset, Archive& archive);

}  // namespace sfx
