/*
 * Builds the small sample pictures for the loader tests from one shared 4 x 3 pattern, and reads
 * pixels back out of a c32bppDIB. FillSample sets the pattern, and each Sample function then wraps
 * it as PNG, BMP, GIF or icon bytes. EncodeSample starts GDI+ for a single encode and stops it
 * before returning. WriteScratchFile gives each test a path on disk to load from.
 */
#include "imaging/loading/tests/loading_fixtures.h"

#include <cstdlib>
#include <fstream>

#include "imaging/platform/cgdiplus.h"
#include "imaging/platform/gdiplus_api.h"

namespace imaging::test {

Bytes PixelAt(const c32bppDIB& image, int x, int y) {
  // The DIB's rows are stored bottom-up, 4 bytes a pixel, so in a 4 x 3 image pixel (1, 0) starts
  // at ((3 - 1 - 0) * 4 + 1) * 4 = 36.
  const std::uint8_t* p =
      image.BitsPointer() + (static_cast<std::size_t>(image.Height() - 1 - y) * image.Width() + x) * 4;
  return Bytes(p, p + 4);
}

Bytes AllPixels(const c32bppDIB& image) {
  return Bytes(image.BitsPointer(), image.BitsPointer() + static_cast<std::size_t>(image.scanWidth()) * image.Height());
}

void FillSample(c32bppDIB& image, bool withTransparentPixel) {
  image.InitializeDIB(4, 3);
  std::uint8_t* p = image.BitsPointer();
  // Blue rises by 20 and green falls by 10 from pixel to pixel, and red alternates between 0 and
  // 255, so no two of the 12 pixels match.
  for (int i = 0; i < 12; ++i) {
    p[i * 4] = static_cast<std::uint8_t>(20 * i);
    p[i * 4 + 1] = static_cast<std::uint8_t>(200 - 10 * i);
    p[i * 4 + 2] = static_cast<std::uint8_t>(i % 2 ? 255 : 0);
    p[i * 4 + 3] = 255;
  }
  // Clears the first pixel in memory, which PixelAt reports as (0, 2).
  if (withTransparentPixel) std::fill(p, p + 4, 0);
  image.SetHasAlpha(withTransparentPixel);
}

Bytes SamplePng() {
  c32bppDIB image;
  FillSample(image, true);
  Bytes png;
  image.SaveToStream_PNG(png);
  return png;
}

Bytes SampleBmp() {
  c32bppDIB image;
  FillSample(image, false);
  Bytes rows;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Bytes pixel = PixelAt(image, x, y);
      rows.insert(rows.end(), pixel.begin(), pixel.end());
    }
  }
  return BuildBmp(4, 3, 32, rows);
}

Bytes SampleGif() {
  Bytes indices(12);
  for (int i = 0; i < 12; ++i) indices[i] = static_cast<std::uint8_t>(i);
  return GifBuilder("GIF89a", 4, 3, Palette(16)).frame(0, 0, 4, 3, indices).trailer().bytes;
}

Bytes SampleIcon() {
  Bytes pixels;
  for (int i = 0; i < 12; ++i) pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i * 10), 40, 80, 255});
  IconImage entry{4, 3, 32, BitmapEntryData(4, 3, 32, {}, pixels, Bytes(12, 0), 32)};
  return BuildIconFile(1, {entry});
}

Bytes EncodeSample(const char* mimeType) {
  const GdiPlusApi* api = GdiPlus();
  if (!api) return {};
  cGDIPlus gdip;
  ULONG_PTR token = 0;
  if (!gdip.StartStopGdiPlus(token, false)) return {};
  Bytes result;
  c32bppDIB image;
  FillSample(image, false);
  CLSID encoder{};
  Gdiplus::GpBitmap* bitmap = nullptr;
  // Any failing step, from a missing encoder to a failed save, leaves the result empty.
  if (gdip.GetEncoderClsid(mimeType, encoder) > 0 &&
      api->GdipCreateBitmapFromScan0(image.Width(), image.Height(), image.scanWidth(), PixelFormat32bppARGB,
                                     image.BitsPointer(), &bitmap) == Gdiplus::Ok) {
    auto stream = BytesToStream({}, 0);
    if (stream && api->GdipSaveImageToStream(bitmap, stream.Get(), &encoder, nullptr) == Gdiplus::Ok) {
      StreamToBytes(stream.Get(), result);
    }
    api->GdipDisposeImage(bitmap);
  }
  gdip.StartStopGdiPlus(token, true);
  return result;
}

std::string WriteScratchFile(const std::string& name, const Bytes& bytes) {
  const char* folder = std::getenv("VELMORA_TEST_TMP");
  const std::string path = std::string(folder ? folder : ".") + "\\" + name;
  // An existing file of the same name is truncated, so reusing a name replaces the earlier
  // picture.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace imaging::test
