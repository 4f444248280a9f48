// Run by hand: the own inflate against zlib's uncompress on text, executable
// code and picture data, and the own PNG decode against a bare GDI+ decode to
// premultiplied pixels; both sides in alternating rounds, min and median.
#include <windows.h>

#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/codecs/inflate.h"
#include "imaging/codecs/png_decoder.h"
#include "imaging/codecs/png_encoder.h"
#include "imaging/codecs/tests/codec_fixtures.h"
#include "tests/support/benchmark_rounds.h"

namespace {

using imaging::test::Bytes;
constexpr std::int32_t kSide = 2048;
constexpr int kRounds = 7;

// Smooth gradients with noise and partial alpha: compressible, but RGBA.
Bytes picture() {
  Bytes bits(static_cast<std::size_t>(kSide) * kSide * 4);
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

// Words drawn from a small vocabulary with a skewed frequency, like prose or source text.
Bytes text() {
  static const char* const kWords[] = {
      "the ", "installer ",  "copies ",    "files ",    "into ", "a ",     "folder ", "and ",  "writes ", "settings ",
      "of ",  "package\r\n", "uninstall ", "registry ", "key ",  "value ", "for ",    "each ", "user ",   "shortcut "};
  Bytes out;
  std::uint32_t state = 7;
  while (out.size() < (24u << 20)) {
    state = state * 1103515245 + 12345;
    const unsigned pick = (state >> 16) % 400;
    const char* word = kWords[pick < 200 ? pick % 4 : pick % 20];
    out.insert(out.end(), word, word + std::strlen(word));
  }
  return out;
}

// This program's own code, repeated: real machine code with its tables and strings.
Bytes executable() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const Bytes self = imaging::test::readFile(path);
  Bytes out;
  while (out.size() < (24u << 20)) out.insert(out.end(), self.begin(), self.end());
  return out;
}

void compareInflate(const char* what, const Bytes& data) {
  const Bytes stream = imaging::test::zlibCompress(data, 6);
  Bytes out(data.size());
  velmora::bench::compare(
      what, "own", "zlib", kRounds,
      [&] {
        std::fill(out.begin(), out.end(), 0);
        return imaging::InflateData(out, stream) && out == data;
      },
      [&] {
        uLongf length = out.size();
        return uncompress(out.data(), &length, stream.data(), stream.size()) == Z_OK && out == data;
      });
}

// GDI+ at its barest: a stream over the bytes, a bitmap, and its pixels
// copied out as premultiplied BGRA, which is what the own decoder produces.
bool gdiPlusDecode(const Bytes& png, Bytes& pixels) {
  IStream* stream = SHCreateMemStream(png.data(), static_cast<UINT>(png.size()));
  if (!stream) return false;
  Gdiplus::GpBitmap* bitmap = nullptr;
  bool ok = Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok;
  if (ok) {
    Gdiplus::BitmapData data{};
    data.Width = kSide;
    data.Height = kSide;
    data.Stride = kSide * 4;
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels.data();
    const Gdiplus::GpRect rect(0, 0, kSide, kSide);
    ok = Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect,
                                                 Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                                 PixelFormat32bppPARGB, &data) == Gdiplus::Ok &&
         Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data) == Gdiplus::Ok;
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
  }
  stream->Release();
  return ok;
}

}  // namespace

int main() {
  compareInflate("inflate text", text());
  compareInflate("inflate executable code", executable());
  const Bytes bits = picture();
  compareInflate("inflate picture", bits);

  imaging::test::LinkedZlib zlib;
  Bytes png;
  if (!imaging::EncodePngImage({bits.data(), kSide, kSide, true}, zlib, png)) {
    std::puts("encoding failed");
    return 1;
  }
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    std::puts("GDI+ did not start");
    return 1;
  }
  Bytes gdiPixels(bits.size());
  velmora::bench::compare(
      "PNG decode to PARGB", "own", "GDI+", kRounds,
      [&] {
        imaging::test::PixelBuffer own;
        const auto result = imaging::DecodePngImage(png, nullptr, own);
        return result.decoded && own.width == kSide && own.height == kSide;
      },
      [&] { return gdiPlusDecode(png, gdiPixels); });
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
