// The image library's one door to GDI+: start-up and its test, loading any format GDI+
// reads into an image object, drawing one through GDI+, and PNG and JPEG encoding.
#pragma once

#include <windows.h>

#include <objidl.h>
#include "core/services/com_ptr.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/render/grayscale.h"

namespace imaging {

class c32bppDIB;

// Stateless: with a token of 0 each operation starts GDI+ for itself and shuts it down
// before it returns; with the caller's token it runs under that start-up.
class cGDIPlus {
 public:
  // True when gdiplus.dll exports GdiplusStartup and starts; the start's token is written
  // to gdiToken, and GDI+ is shut down again unless KeepToken is set.
  bool isGDIplusOk(ULONG_PTR& gdiToken, bool KeepToken) const;
  // Encodes cHost as PNG into the named file, or into outStream when FileName is empty.
  bool SaveToPNG(const std::string& FileName, std::vector<std::uint8_t>& outStream, const c32bppDIB& cHost,
                 ULONG_PTR GlobalToken) const;

  // The picture in `source` (any format GDI+ reads) encoded as JPEG into `jpeg`.
  bool EncodeAsJPEG(std::span<const std::uint8_t> source, std::vector<std::uint8_t>& jpeg, ULONG_PTR token) const;

  bool StartStopGdiPlus(ULONG_PTR& token, bool shutdown) const;
  // From the named file, or when the name is empty from all of `bytes`.
  bool LoadWithGdiPlus(const std::string& fileName, std::span<const std::uint8_t> bytes, c32bppDIB& image,
                       ULONG_PTR token) const;
  // Negative destWidth / destHeight mirror; opacity 0..100; angle in degrees.
  bool RenderWithGdiPlus(const c32bppDIB& image, HDC destination, float angle, std::int32_t opacity, std::int32_t destX,
                         std::int32_t destY, std::int32_t destWidth, std::int32_t destHeight, std::int32_t srcX,
                         std::int32_t srcY, std::int32_t srcWidth, std::int32_t srcHeight, bool highQuality,
                         GrayScaleFormula grayscale, ULONG_PTR token, float lightness) const;
  // 1-based position of the encoder whose MIME type matches without regard to case; -1 when none.
  std::int32_t GetEncoderClsid(const std::string& mimeType, CLSID& clsid) const;
};

// The NUL-terminated UTF-16 text at `text` in the ANSI code page; empty for none.
std::string WideStringAt(const wchar_t* text);

// The whole content of the stream; false leaves `bytes` untouched.
bool StreamToBytes(IStream* stream, std::vector<std::uint8_t>& bytes);

// A read-only stream over a copy of bytes[startIndex..], kept inside them; an empty
// growing stream when there are none.
core::ComPtr<IStream> BytesToStream(std::span<const std::uint8_t> bytes, std::size_t startIndex);

}  // namespace imaging
