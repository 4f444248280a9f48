// Times the drop-shadow blur against the plain box blur at every depth, in
// alternating rounds, after checking both give the same shadow.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "imaging/image/benchmark/box_blur_reference.h"
#include "imaging/image/pixel_effects.h"
#include "tests/support/benchmark_rounds.h"

int main() {
  using namespace imaging;
  constexpr int kWidth = 256, kHeight = 256, kRounds = 5;
  PixelBuffer source;
  source.reset(kWidth, kHeight);
  // A fixed seed keeps the alpha pattern the same from run to run. Only the alpha byte is set, and
  // the reference blur reads nothing else.
  std::mt19937 random(7);
  PixelView pixels = source.view();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.pixel(x, y)[3] = static_cast<std::uint8_t>(random());

  for (int depth = 1; depth <= kMaxShadowDepth; ++depth) {
    PixelBuffer naive, fast;
    // The shadow is 2 x depth larger on each axis, the same growth CreateDropShadow gives.
    naive.reset(kWidth + 2 * depth, kHeight + 2 * depth);
    fast.reset(kWidth + 2 * depth, kHeight + 2 * depth);
    // The reference is computed once before timing, so the first fast round has a result to
    // compare against.
    reference::NaiveShadow(source.view(), depth, 0x336699, naive.view());
    const std::size_t size = static_cast<std::size_t>(kWidth + 2 * depth) * (kHeight + 2 * depth) * 4;
    const std::string what = "shadow depth " + std::to_string(depth);
    velmora::bench::compare(
        what.c_str(), "running sums", "box blur", kRounds,
        [&] {
          BlurShadow(source.view(), depth, 0x336699, fast.view());
          // The fast round reports whether its shadow matches the reference byte for byte. At
          // depth 1 that is 258 * 258 * 4 = 266256 bytes.
          return std::memcmp(fast.view().bits, naive.view().bits, size) == 0;
        },
        [&] {
          // Rerunning the reference into the same buffer gives the same bytes, so later
          // comparisons stay valid.
          reference::NaiveShadow(source.view(), depth, 0x336699, naive.view());
          return true;
        });
  }
  return 0;
}
