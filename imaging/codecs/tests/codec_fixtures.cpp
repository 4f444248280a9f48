// Test support for the codecs.
#include "imaging/codecs/tests/codec_fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/fuzz_seeds.h"
#include "tests/support/test_paths.h"

namespace imaging::test {

// Seeds zlib's CRC-32 with 0 and covers the whole span, so this override always returns a value.
std::optional<std::uint32_t> LinkedZlib::crc32(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Counted on every call, pass or fail. Returns false unless zlib reports Z_OK, as when the stream
// needs more room than the output span.
bool LinkedZlib::uncompress(std::span<std::uint8_t> output, std::span<const std::uint8_t> input) {
  ++uncompressCalls;
  uLongf length = output.size();
  return ::uncompress(output.data(), &length, input.data(), input.size()) == Z_OK;
}

// The output grows to the caller's capacity before compressing and shrinks to the real length only
// on success; on failure it keeps capacity bytes.
bool LinkedZlib::compress(Bytes& output, std::size_t capacity, std::span<const std::uint8_t> input) {
  output.resize(capacity);
  uLongf length = capacity;
  if (::compress2(output.data(), &length, input.data(), input.size(), 9) != Z_OK) return false;
  output.resize(length);
  return true;
}

// compressBound gives room for any input, so the buffer is never too small at any level.
Bytes zlibCompress(std::span<const std::uint8_t> data, int level) {
  Bytes out(compressBound(data.size()));
  uLongf length = out.size();
  ::compress2(out.data(), &length, data.data(), data.size(), level);
  out.resize(length);
  return out;
}

namespace {

// Most significant byte first: 0x01020304 becomes 01 02 03 04.
void putBigEndian(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

// Length, four type bytes, data, then a CRC over type and data only, hence 12 bytes beyond the
// data; type must hold at least four characters.
Bytes pngChunk(const std::string& type, const Bytes& data) {
  Bytes out(12 + data.size());
  putBigEndian(out.data(), static_cast<std::uint32_t>(data.size()));
  std::copy_n(type.begin(), 4, out.begin() + 4);
  std::copy(data.begin(), data.end(), out.begin() + 8);
  putBigEndian(out.data() + 8 + data.size(),
               static_cast<std::uint32_t>(::crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()))));
  return out;
}

// Chunks are joined as given, with no checks, so malformed files can be built.
Bytes pngFile(const std::vector<Bytes>& chunks) {
  Bytes out = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// The 13 payload bytes are width, height, depth, colour type, compression and filter fixed at 0,
// then interlace.
Bytes ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
           std::uint8_t interlace) {
  Bytes data = {0, 0, 0, 0, 0, 0, 0, 0, depth, colourType, 0, 0, interlace};
  putBigEndian(data.data(), width);
  putBigEndian(data.data() + 4, height);
  return pngChunk("IHDR", data);
}

// The requested size is stored even when refusing, so a test can see what the decoder asked for.
std::uint8_t* PixelBuffer::InitializeDIB(std::int32_t w, std::int32_t h) {
  width = w;
  height = h;
  if (refuse) return nullptr;
  bits.assign(static_cast<std::size_t>(w) * h * 4, 0);
  return bits.data();
}

void PixelBuffer::DestroyDIB() {
  bits.clear();
  width = height = 0;
}

// Bits go in lowest first; used_ counts the bits already filled in the last byte. E.g. put(1,1)
// then put(1,2) leaves one byte of 0b011.
void DeflateBits::put(std::uint32_t value, int bits) {
  for (int i = 0; i < bits; ++i) {
    if (used_ == 0) bytes.push_back(0);
    bytes.back() |= static_cast<std::uint8_t>(((value >> i) & 1) << used_);
    used_ = (used_ + 1) % 8;
  }
}

void DeflateBits::putCode(std::uint32_t code, int bits) {
  for (int i = bits - 1; i >= 0; --i) put((code >> i) & 1, 1);
}

// Drops the unused high bits of the partial byte so the next put starts a fresh one.
void DeflateBits::alignToByte() { used_ = 0; }

Bytes DeflateBits::zlibStream() const {
  Bytes out(2 + bytes.size());
  out[0] = 0x78;
  out[1] = 0x9C;
  std::copy(bytes.begin(), bytes.end(), out.begin() + 2);
  return out;
}

// A file that cannot be opened yields an empty vector.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read relative to the working directory; a missing index gives an empty list.
std::vector<std::string> pngSuiteNames() {
  std::ifstream in("png-suite/index.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

std::string pngSuitePath(const std::string& name, const std::string& extension) {
  return "png-suite/" + name + extension;
}

void writeSeed(const std::string& corpus, const std::string& name, std::span<const std::uint8_t> bytes) {
  velmora::test::writeSeed(corpus, name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace imaging::test
