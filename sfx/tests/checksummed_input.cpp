/*
 * archiveWithChecksums wraps fuzzer bytes in a signature header that records the packed and header
 * lengths and both CRC-32 values. checksummedInputOf strips that header off a real archive, giving
 * back the bytes archiveWithChecksums would turn into that archive.
 */
#include "sfx/tests/checksummed_input.h"

#include <algorithm>

#include "sfx/archive.h"
#include "sfx/byte_source.h"
#include "sfx/crc32.h"

namespace sfx::test {
namespace {

constexpr uint8_t kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

// Writes `size` bytes little-endian; get reads them back from the highest byte down.
void put(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

uint64_t get(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

}  // namespace

std::vector<uint8_t> archiveWithChecksums(const uint8_t* data, size_t size) {
  size_t packedSize = 0;
  if (size >= 4) {
    // With fewer than 4 bytes of input, packedSize stays 0 and everything that follows is header.
    packedSize = size_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
    data += 4;
    size -= 4;
  }
  // A length of 100 with 40 bytes left gives 40 packed bytes and an empty header.
  packedSize = std::min(packedSize, size);
  const size_t headerSize = size - packedSize;

  std::vector<uint8_t> archive(kSignatureHeaderSize);
  std::copy(std::begin(kSignature), std::end(kSignature), archive.begin());
  archive[7] = 4;  // format version 0.4
  put(archive, 12, packedSize, 8);
  put(archive, 20, headerSize, 8);
  // The header CRC covers only the bytes after the packed data.
  put(archive, 28, crc32(data + packedSize, headerSize), 4);
  // This must come last: it covers offsets 12 to 31, which are the two lengths and the header CRC
  // just written.
  put(archive, 8, crc32(archive.data() + 12, 20), 4);
  archive.insert(archive.end(), data, data + size);
  return archive;
}

std::optional<std::vector<uint8_t>> checksummedInputOf(const std::vector<uint8_t>& archive) {
  MemorySource source(archive);
  if (!hasSignatureHeader(source, 0)) return std::nullopt;
  const uint64_t packedSize = get(archive, 12, 8), headerSize = get(archive, 20, 8);
  // Only an archive whose header ends exactly at its last byte maps back, since
  // archiveWithChecksums always puts the header last.
  if (packedSize > archive.size() - kSignatureHeaderSize ||
      headerSize != archive.size() - kSignatureHeaderSize - packedSize)
    return std::nullopt;
  std::vector<uint8_t> input(4);
  put(input, 0, packedSize, 4);
  input.insert(input.end(), archive.begin() + kSignatureHeaderSize, archive.end());
  return input;
}

}  // namespace sfx::test
