// Decodes one LZMA or LZMA2 stream with our decoder and with the reference
// one; any difference in the bytes or in the verdict is a crash.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sfx/tests/lzma_input.h"

namespace {

// Larger outputs would only slow each input down; the seeds' streams are
// smaller.
constexpr uint64_t kMaxOutSize = uint64_t(64) << 10;

void fail(const char* what) {
  std::fprintf(stderr, "Our LZMA decoder and the reference differ: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<sfx::test::LzmaInput> input = sfx::test::lzmaInputOf(data, size);
  if (!input || input->outSize > kMaxOutSize) return 0;
  const sfx::test::Decoded ours = sfx::test::decodeWithOurs(*input);
  const sfx::test::Decoded reference = sfx::test::decodeWithReference(*input);
  if (ours.created != reference.created) fail("setting up");
  if (ours.complete != reference.complete) fail("verdict");
  if (ours.complete && ours.bytes != reference.bytes) fail("output");
  // A damaged stream may be refused at different bytes, but what each gave
  // before is the same data.
  const size_t common = std::min(ours.bytes.size(), reference.bytes.size());
  if (!std::equal(ours.bytes.begin(), ours.bytes.begin() + common, reference.bytes.begin())) fail("output");
  return 0;
}
