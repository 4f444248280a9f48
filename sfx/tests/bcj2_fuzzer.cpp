// Feeds four arbitrary streams to the BCJ2 decoder and reads all it gives.
#include <cstddef>
#include <cstdint>

#include "sfx/bcj2.h"
#include "sfx/tests/bcj2_input.h"

namespace {

// Larger declared outputs would only measure the time spent copying.
constexpr uint64_t kMaxOutSize = uint64_t(4) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sfx::test::Bcj2Input input = sfx::test::bcj2InputOf(data, size);
  if (input.outSize > kMaxOutSize) return 0;
  std::array<sfx::MemorySource, 4> sources{sfx::MemorySource(input.streams[0]), sfx::MemorySource(input.streams[1]),
                                           sfx::MemorySource(input.streams[2]), sfx::MemorySource(input.streams[3])};
  std::array<std::unique_ptr<sfx::Stage>, 4> stages;
  for (size_t i = 0; i < 4; ++i) stages[i] = std::make_unique<sfx::PackStage>(sources[i], 0, input.streams[i].size());
  sfx::Bcj2Stage bcj2(std::move(stages), input.outSize);
  uint8_t out[4096];
  for (size_t got = 1; got > 0;)
    if (!bcj2.read(out, sizeof out, got)) break;
  return 0;
}
