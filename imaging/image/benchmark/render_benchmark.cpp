// Run by hand under Wine: times the own scaling and blending against GDI+ (DrawImageRectRectI)
// and AlphaBlend at 800 x 600 in alternating rounds; prints min, median and ratios.
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/services/handles.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"
#include "imaging/image/render.h"
#include "tests/support/benchmark_rounds.h"

namespace {

using imaging::c32bppDIB;

// The target DIB section created in main has this size, so the unscaled image fills it exactly.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kRounds = 9;

// Every colour byte is scaled by a / 255, so no channel exceeds alpha, as premultiplied pixels
// require. For x = 10, row = 20: a = 30, blue 20 * 30 / 255 = 2, green 10 * 30 / 255 = 1, red 15.
void paint(c32bppDIB& image, int width, int height) {
  image.InitializeDIB(width, height);
  std::uint8_t* p = image.BitsPointer();
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x, p += 4) {
      const int a = (x + row) % 256;
      p[0] = static_cast<std::uint8_t>(row % 256 * a / 255);
      p[1] = static_cast<std::uint8_t>(x % 256 * a / 255);
      p[2] = static_cast<std::uint8_t>(a / 2);
      p[3] = static_cast<std::uint8_t>(a);
    }
}

enum class Path { AlphaBlend, GdiPlus, Own };

// The setters only turn a bit on when the system supports that path, so on a system without
// AlphaBlend or GDI+ the rounds for that path run with both bits off.
void choose(c32bppDIB& image, Path path, ULONG_PTR token) {
  image.isAlphaBlendFriendly(path == Path::AlphaBlend);
  image.isGDIplusEnabled(path == Path::GdiPlus);
  image.gdiToken(path == Path::GdiPlus ? token : 0);
}

// AlphaBlend never takes a high-quality stretch, so it is timed with its HALFTONE stretch.
void compare(const char* what, c32bppDIB& image, HDC target, bool highQuality, ULONG_PTR token) {
  // Each round reapplies its path and quality because the own and the other path alternate on one
  // image object; otherwise the previous round's bits would carry over.
  auto drawWith = [&](Path path) {
    return [&image, target, highQuality, token, path] {
      choose(image, path, token);
      image.HighQualityInterpolation(highQuality && path != Path::AlphaBlend);
      return imaging::Render(image, target, 0, 0, kWidth, kHeight);
    };
  };
  velmora::bench::compare((std::string(what) + " vs GDI+").c_str(), "own", "GDI+", kRounds, drawWith(Path::Own),
                          drawWith(Path::GdiPlus));
  velmora::bench::compare((std::string(what) + " vs AlphaBlend").c_str(), "own", "AlphaBlend", kRounds,
                          drawWith(Path::Own), drawWith(Path::AlphaBlend));
}

}  // namespace

int main() {
  ULONG_PTR token = 0;
  // The token filled here goes to every GDI+ round and is handed back to StartStopGdiPlus before
  // exit.
  if (!imaging::cGDIPlus().isGDIplusOk(token, true)) {
    std::printf("GDI+ is not available\n");
    return 1;
  }
  BITMAPINFO info{};
  // A positive height makes the surface bottom-up, the same row order as the image object.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  // These are destroyed in reverse order, so the bitmap is selected out before it is deleted, and
  // the DC is deleted last.
  const core::UniqueMemoryDc targetDc(CreateCompatibleDC(nullptr));
  const HDC target = targetDc.get();
  const core::UniqueBitmap surface(CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const core::SelectedObject selected(target, surface.get());

  c32bppDIB same;
  paint(same, kWidth, kHeight);
  c32bppDIB smaller;
  // Drawn into 800 x 600, this forces a 1.25 stretch on both axes.
  paint(smaller, 640, 480);
  std::printf("Drawing at %d x %d (ratios above 1: the own path is slower)\n", kWidth, kHeight);
  compare("blend 800x600, unscaled", same, target, false, token);
  compare("scale 640x480 up, nearest", smaller, target, false, token);
  compare("scale 640x480 up, high quality", smaller, target, true, token);

  imaging::cGDIPlus().StartStopGdiPlus(token, true);
  return 0;
}
