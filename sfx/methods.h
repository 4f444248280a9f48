// The 7z methods the module knows, in one table: each one's ID, the name a
// message gives it and, for those it decodes, its stream counts and the stage
// it becomes in a folder's chain. The table is constant data that needs no
// code to build, and rows hold their names in place, which keeps the module
// small.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sfx/archive.h"
#include "sfx/stage.h"

namespace sfx {

// The stage a coder of the method becomes; None for a method only named.
enum class Decoder : uint8_t { None, Copy, Lzma, Lzma2, BcjX86, Bcj2 };

struct Method {
  uint32_t idBytes;  // up to four ID bytes; longer IDs match no row
  uint8_t idLength;
  uint8_t inStreams;
  uint8_t outStreams;
  Decoder decoder;
  char name[10];
};

// The most in-streams a decoded method takes (BCJ2's).
constexpr uint8_t kMaxInStreams = 4;

// The row of a method the module decodes with the coder's stream counts;
// null for any other.
const Method* decodedMethod(const Coder& coder);

// Makes the coder's stage over its input stages, one per in-stream; `outSize`
// is what the stage must give.
UnpackProblem makeStage(const Method& method, const Coder& coder, uint64_t outSize, std::unique_ptr<Stage>* inputs,
                        std::unique_ptr<Stage>& stage);

// The display name of a method ID, for the message about a method we lack.
std::string methodName(const std::vector<uint8_t>& methodId);

}  // namespace sfx
