// Times the drop-shadow blur against the plain box blur at every depth and prints the ratio.
#include <chrono>
#include <cstdio>
#include <random>

#include "imaging/image/benchmark/box_blur_reference.h"
#include "imaging/image/pixel_effects.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Blur>
double millisecondsPerRun(Blur blur, int runs) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < runs; ++i) blur();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

}  // namespace

int main() {
  using namespace imaging;
  constexpr int kWidth = 256, kHeight = 256, kRuns = 5;
  PixelBuffer source;
  source.reset(kWidth, kHeight);
  std::mt19937 random(7);
  PixelView pixels = source.view();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.pixel(x, y)[3] = static_cast<std::uint8_t>(random());

  std::printf("depth  box blur ms  running sums ms  ratio\n");
  for (int depth = 1; depth <= kMaxShadowDepth; ++depth) {
    PixelBuffer shadow;
    shadow.reset(kWidth + 2 * depth, kHeight + 2 * depth);
    const double naive =
        millisecondsPerRun([&] { reference::NaiveShadow(source.view(), depth, 0x336699, shadow.view()); }, kRuns);
    const double fast = millisecondsPerRun([&] { BlurShadow(source.view(), depth, 0x336699, shadow.view()); }, kRuns);
    std::printf("%5d  %11.2f  %15.2f  %5.1f\n", depth, naive, fast, naive / fast);
  }
  return 0;
}
