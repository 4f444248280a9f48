// Test support for the codecs: zlib linked into the test, PNG chunk and deflate
// bit builders, the generated PNG suite, and fuzzer seed writing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/png_zlib.h"

namespace imaging::test {

using Bytes = std::vector<std::uint8_t>;

// zlib as linked into the test executable.
class LinkedZlib : public PngZlib {
 public:
  std::optional<std::uint32_t> crc32(std::span<const std::uint8_t> bytes) override;
  bool uncompress(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) override;
  bool compress(Bytes& output, std::size_t capacity, std::span<const std::uint8_t> input) override;
  int uncompressCalls = 0;
};

Bytes zlibCompress(std::span<const std::uint8_t> data, int level);

// A PNG chunk with its length and CRC.
Bytes pngChunk(const std::string& type, const Bytes& data);
// Signature followed by the chunks.
Bytes pngFile(const std::vector<Bytes>& chunks);
Bytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
           std::uint8_t interlace = 0);

// Pixels decoded into memory in place of an image object.
class PixelBuffer : public PngImageSink {
 public:
  std::uint8_t* InitializeDIB(std::int32_t width, std::int32_t height) override;
  void DestroyDIB() override;
  Bytes bits;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool refuse = false;  // report the image as impossible to make
};

// Deflate bits, lowest bit first; Huffman codes are put most significant bit first.
class DeflateBits {
 public:
  void put(std::uint32_t value, int bits);
  void putCode(std::uint32_t code, int bits);
  void alignToByte();
  Bytes zlibStream() const;  // with a two-byte header in front
  Bytes bytes;

 private:
  int used_ = 0;
};

Bytes readFile(const std::string& path);
// Names of the generated suite's cases, in index order.
std::vector<std::string> pngSuiteNames();
std::string pngSuitePath(const std::string& name, const std::string& extension);

// Writes a seed for the fuzzer's corpus when the test command asks for seeds.
void writeSeed(const std::string& corpus, const std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace imaging::test
