// PNG reader: signature test, GDI+ first, then the own chunk walk and decode
// into the host image.
#include "imaging/codecs/png_reader.h"

#include <new>
#include <span>

#include "imaging/codecs/bound_zlib.h"
#include "imaging/codecs/png_decoder.h"
#include "imaging/image/c32bpp_dib.h"
#include "imaging/image/picture_helpers.h"
#include "imaging/platform/cgdiplus.h"

namespace imaging {
namespace {

// Files of 56 bytes or less are not tested for the signature (and cannot hold
// a whole PNG image); larger ones are tested on their first 58 bytes.
constexpr std::size_t kSignatureTestedAbove = 56;
constexpr std::size_t kFirstBytes = 58;

class DibSink : public PngImageSink {
 public:
  explicit DibSink(c32bppDIB& host) : host_(host) {}
  std::uint8_t* InitializeDIB(std::int32_t width, std::int32_t height) override {
    return host_.InitializeDIB(width, height) ? host_.BitsPointer() : nullptr;
  }
  void DestroyDIB() override { host_.DestroyDIB(); }

 private:
  c32bppDIB& host_;
};

// zlib is bound anew for each decode; without it no CRC is checked and the
// own inflate runs. Memory that cannot be had ends the decode without image.
void decodeOwn(std::span<const std::uint8_t> bytes, c32bppDIB& host) {
  const zlibBinding binding = zlibBinding::Bind();
  BoundZlib zlib(binding);
  DibSink sink(host);
  PngDecodeResult result;
  try {
    result = DecodePngImage(bytes, binding.libraryNumber() != 0 ? &zlib : nullptr, sink);
  } catch (const std::bad_alloc&) {
    host.DestroyDIB();
    return;
  }
  if (!result.decoded) return;
  host.SetHasAlpha(result.hasAlpha);
  host.SetImageKind(ikPng);
}

}  // namespace

bool cPNGparser::LoadStream(const std::vector<std::uint8_t>& stream, c32bppDIB& host, std::uint32_t streamOffset,
                            std::uint32_t streamLength, ULONG_PTR& gdiToken) {
  if (streamOffset > stream.size() || streamLength > stream.size() - streamOffset) return false;
  const std::span<const std::uint8_t> view(stream.data() + streamOffset, streamLength);
  if (!HasPngSignature(view)) return false;
  if (cGDIPlus().LoadWithGdiPlus("", view, host, gdiToken)) return true;
  decodeOwn(view, host);
  return true;
}

bool cPNGparser::LoadFile(const std::vector<std::uint8_t>& fileBytes, c32bppDIB& host, ULONG_PTR& gdiToken) {
  bool isPng = false;
  if (fileBytes.size() > kSignatureTestedAbove) {
    // The first bytes are read whole or not at all: a 57-byte file is no PNG.
    if (fileBytes.size() < kFirstBytes || !HasPngSignature(std::span(fileBytes).first(kFirstBytes))) return false;
    isPng = true;
  }
  if (cGDIPlus().LoadWithGdiPlus("", fileBytes, host, gdiToken)) return true;
  decodeOwn(fileBytes, host);
  return isPng;
}

}  // namespace imaging
