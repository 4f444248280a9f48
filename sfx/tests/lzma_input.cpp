#include "sfx/tests/lzma_input.h"

#include <algorithm>
#include <cstring>

#include "sfx/lzma_stage.h"
#include "sfx/tests/reference_lzma_stage.h"

namespace sfx::test {
namespace {

constexpr size_t kHeaderSize = 9;

uint64_t readNumber(const uint8_t* bytes, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value |= uint64_t(bytes[i]) << (8 * i);
  return value;
}

void writeNumber(std::vector<uint8_t>& bytes, uint64_t value, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
}

// Hands the stream over in pieces, so that the decoder meets the end of its
// input buffer at every place.
class PieceStage : public Stage {
 public:
  PieceStage(const std::vector<uint8_t>& bytes, size_t pieceSize) : bytes_(bytes), pieceSize_(pieceSize) {}
  bool read(uint8_t* out, size_t want, size_t& got) override {
    got = std::min(want, bytes_.size() - at_);
    if (pieceSize_ != 0) got = std::min(got, pieceSize_);
    if (got != 0) std::memcpy(out, bytes_.data() + at_, got);
    at_ += got;
    return true;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pieceSize_;
  size_t at_ = 0;
};

template <typename StageType>
Decoded decodeWith(const LzmaInput& input) {
  Decoded decoded;
  std::unique_ptr<Stage> stage;
  const auto format = input.lzma2 ? StageType::Format::Lzma2 : StageType::Format::Lzma;
  decoded.created = StageType::create(format, input.properties, input.outSize,
                                      std::make_unique<PieceStage>(input.stream, input.pieceSize), stage)
                        .status;
  if (decoded.created != UnpackStatus::Ok) return decoded;
  std::vector<uint8_t> buffer(std::max<size_t>(1, input.readSize));
  for (;;) {
    size_t got = 0;
    const bool ok = stage->read(buffer.data(), buffer.size(), got);
    decoded.bytes.insert(decoded.bytes.end(), buffer.begin(), buffer.begin() + got);
    if (!ok) return decoded;
    if (got == 0) break;
  }
  decoded.complete = true;
  return decoded;
}

}  // namespace

std::optional<LzmaInput> lzmaInputOf(const uint8_t* data, size_t size) {
  if (size < kHeaderSize) return std::nullopt;
  LzmaInput input;
  input.lzma2 = data[0] & 1;
  input.readSize = size_t(readNumber(data + 1, 2));
  input.pieceSize = size_t(readNumber(data + 3, 2));
  input.outSize = readNumber(data + 5, 4);
  const size_t propertiesSize = input.lzma2 ? 1 : 5;
  if (size < kHeaderSize + propertiesSize) return std::nullopt;
  input.properties.assign(data + kHeaderSize, data + kHeaderSize + propertiesSize);
  input.stream.assign(data + kHeaderSize + propertiesSize, data + size);
  return input;
}

std::vector<uint8_t> lzmaInputBytes(const LzmaInput& input) {
  std::vector<uint8_t> bytes{uint8_t(input.lzma2 ? 1 : 0)};
  writeNumber(bytes, input.readSize, 2);
  writeNumber(bytes, input.pieceSize, 2);
  writeNumber(bytes, input.outSize, 4);
  bytes.insert(bytes.end(), input.properties.begin(), input.properties.end());
  bytes.insert(bytes.end(), input.stream.begin(), input.stream.end());
  return bytes;
}

Decoded decodeWithOurs(const LzmaInput& input) { return decodeWith<LzmaStage>(input); }
// The reference stage's verdict at the end of the data depends on how the
// input arrives (a symbol cut short by a piece's end is taken as the tail),
// so it is asked with the whole input at once, where its verdict is ours.
Decoded decodeWithReference(LzmaInput input) {
  input.pieceSize = 0;
  return decodeWith<ReferenceLzmaStage>(input);
}

}  // namespace sfx::test
