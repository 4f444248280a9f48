/*
 * Looks up 7z method IDs in one constant table, to decide whether a coder can be decoded, to build
 * its stage over its input stages and to name a method in a message. makeStage reads as many
 * inputs as the row's in-stream count, so a coder goes through decodedMethod first.
 */
#include "sfx/methods.h"

#include <array>

#include "sfx/bcj2.h"
#include "sfx/bcj_x86.h"
#include "sfx/lzma_stage.h"

namespace sfx {
namespace {

constexpr Method kMethods[] = {
    {0x00, 1, 1, 1, Decoder::Copy, "Copy"},        {0x03, 1, 0, 0, Decoder::None, "Delta"},
    {0x21, 1, 1, 1, Decoder::Lzma2, "LZMA2"},      {0x030101, 3, 1, 1, Decoder::Lzma, "LZMA"},
    {0x03030103, 4, 1, 1, Decoder::BcjX86, "BCJ"}, {0x0303011B, 4, 4, 1, Decoder::Bcj2, "BCJ2"},
    {0x03030205, 4, 0, 0, Decoder::None, "PPC"},   {0x03030401, 4, 0, 0, Decoder::None, "IA64"},
    {0x03030501, 4, 0, 0, Decoder::None, "ARM"},   {0x03030701, 4, 0, 0, Decoder::None, "ARMT"},
    {0x03030805, 4, 0, 0, Decoder::None, "SPARC"}, {0x0A, 1, 0, 0, Decoder::None, "ARM64"},
    {0x0B, 1, 0, 0, Decoder::None, "RISCV"},       {0x030401, 3, 0, 0, Decoder::None, "PPMD"},
    {0x040108, 3, 0, 0, Decoder::None, "Deflate"}, {0x040109, 3, 0, 0, Decoder::None, "Deflate64"},
    {0x040202, 3, 0, 0, Decoder::None, "BZip2"},   {0x06F10701, 4, 0, 0, Decoder::None, "7zAES"},
};

// Packs the ID bytes big-endian and matches the length too, so {00 21} (0x21, length 2) misses the
// row of {21} (0x21, length 1); more than four bytes would overflow the 32 bits and match nothing.
const Method* namedMethod(const std::vector<uint8_t>& id) {
  if (id.size() > 4) return nullptr;
  uint32_t bytes = 0;
  for (uint8_t b : id) bytes = bytes << 8 | b;
  for (const Method& method : kMethods)
    if (method.idBytes == bytes && method.idLength == id.size()) return &method;
  return nullptr;
}

}  // namespace

const Method* decodedMethod(const Coder& coder) {
  const Method* method = namedMethod(coder.methodId);
  // Rows with Decoder::None only name a method, and a coder whose stream counts differ from its
  // row's is refused too.
  if (!method || method->decoder == Decoder::None || coder.inStreams != method->inStreams ||
      coder.outStreams != method->outStreams)
    return nullptr;
  return method;
}

UnpackProblem makeStage(const Method& method, const Coder& coder, uint64_t outSize, std::unique_ptr<Stage>* inputs,
                        std::unique_ptr<Stage>& stage) {
  switch (method.decoder) {
    case Decoder::Lzma:
    case Decoder::Lzma2: {
      const auto format = method.decoder == Decoder::Lzma ? LzmaStage::Format::Lzma : LzmaStage::Format::Lzma2;
      // Only this case can fail: the LZMA stage's own creation result is passed back.
      return LzmaStage::create(format, coder.properties, outSize, std::move(inputs[0]), stage);
    }
    case Decoder::BcjX86:
      stage = std::make_unique<BcjX86Stage>(std::move(inputs[0]));
      break;
    case Decoder::Bcj2:
      stage = std::make_unique<Bcj2Stage>(
          std::array{std::move(inputs[0]), std::move(inputs[1]), std::move(inputs[2]), std::move(inputs[3])}, outSize);
      break;
    default:
      // Copy hands its one input stage on as the coder's stage.
      stage = std::move(inputs[0]);
      break;
  }
  return {};
}

std::string methodName(const std::vector<uint8_t>& methodId) {
  if (const Method* method = namedMethod(methodId)) return method->name;
  // An unknown ID is spelled in hex: bytes {04 F7} give "method 04F7", an empty ID just "method ".
  std::string text = "method ";
  for (uint8_t b : methodId) {
    text.push_back("0123456789ABCDEF"[b >> 4]);
    text.push_back("0123456789ABCDEF"[b & 15]);
  }
  return text;
}

}  // namespace sfx
