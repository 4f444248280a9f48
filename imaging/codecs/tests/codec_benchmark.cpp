// Run by hand: the own inflate against zlib's uncompress, and the own PNG
// decode against GDI+, on a 4096 x 4096 RGBA picture; prints time ratios.
#include <windows.h>

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "imaging/codecs/inflate.h"
#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/png_encoder.h"
#include "imaging/codecs/tests/codec_fixtures.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/platform/cgdiplus.h"

namespace {

constexpr std::int32_t kSide = 4096;

template <class Fn>
double seconds(Fn fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Smooth gradients with noise and partial alpha: compressible, but RGBA.
std::vector<std::uint8_t> picture() {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kSide) * kSide * 4);
  std::uint32_t state = 1;
  for (std::size_t i = 0; i < bits.size() / 4; ++i) {
    state = state * 1103515245 + 12345;
    const auto x = static_cast<std::uint32_t>(i % kSide), y = static_cast<std::uint32_t>(i / kSide);
    const std::uint8_t alpha = static_cast<std::uint8_t>(128 + (x ^ y) % 128);
    const std::uint8_t noise = static_cast<std::uint8_t>((state >> 16) & 7);
    bits[4 * i] = static_cast<std::uint8_t>(((x / 16 + noise) & 0xFF) * alpha / 255);
    bits[4 * i + 1] = static_cast<std::uint8_t>(((y / 16) & 0xFF) * alpha / 255);
    bits[4 * i + 2] = static_cast<std::uint8_t>(((x + y) / 32 & 0xFF) * alpha / 255);
    bits[4 * i + 3] = alpha;
  }
  return bits;
}

}  // namespace

int main() {
  const std::vector<std::uint8_t> bits = picture();
  imaging::test::LinkedZlib zlib;
  std::vector<std::uint8_t> png;
  if (!imaging::EncodePngImage({bits.data(), kSide, kSide, true}, zlib, png)) {
    std::puts("encoding failed");
    return 1;
  }

  const std::vector<std::uint8_t> stream = imaging::test::zlibCompress(bits, 6);
  std::vector<std::uint8_t> out(bits.size());
  const double ownInflate = seconds([&] { imaging::InflateData(out, stream); });
  const double zlibInflate = seconds([&] {
    uLongf length = out.size();
    uncompress(out.data(), &length, stream.data(), stream.size());
  });
  std::printf("inflate %zu bytes: own %.3f s, zlib uncompress %.3f s, ratio %.2f\n", bits.size(), ownInflate,
              zlibInflate, ownInflate / zlibInflate);

  imaging::test::PixelBuffer own;
  const double ownDecode = seconds([&] { imaging::DecodePngImage(png, nullptr, own); });
  imaging::c32bppDIB viaGdiPlus;
  bool gdiPlusLoaded = false;
  const double gdiDecode =
      seconds([&] { gdiPlusLoaded = imaging::cGDIPlus().LoadWithGdiPlus("", png, viaGdiPlus, 0); });
  if (!gdiPlusLoaded) {
    std::printf("PNG decode: own %.3f s; GDI+ could not load the picture\n", ownDecode);
    return 0;
  }
  std::printf("PNG decode %dx%d RGBA: own %.3f s, GDI+ %.3f s, ratio %.2f\n", kSide, kSide, ownDecode, gdiDecode,
              ownDecode / gdiDecode);
  return 0;
}
