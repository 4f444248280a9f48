/*
 * Copies a window's screen area into a 32-bit top-down bitmap and keeps the pixels as 0xRRGGBB
 * words. It can then write such a picture as a minimal PNG: IHDR, one zlib-packed IDAT of
 * unfiltered RGB rows, and IEND. hasMarlettFont asks GDI whether that font face is installed.
 */
#include "tests/support/window_picture.h"

#include <zlib.h>

#include <cstdio>

#include "core/services/handles.h"

namespace velmora::test {
namespace {

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so it starts after the length has
  // been written.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

WindowPicture captureWindow(HWND window) {
  WindowPicture picture;
  RECT frame{};
  if (!GetWindowRect(window, &frame)) return picture;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // A failed rectangle or a frame with no area leaves the picture empty, which writePng refuses.
  if (width <= 0 || height <= 0) return picture;
  POINT client{0, 0};
  // This gives the client area's top-left in screen coordinates, which becomes an offset inside
  // the frame below.
  ClientToScreen(window, &client);

  const core::WindowDc screen(nullptr);
  const core::UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  // A negative height makes the bitmap top-down, so the first row in memory is the window's top
  // row.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  core::UniqueBitmap bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (dc && bitmap && bits) {
    bool copied = false;
    {
      const core::SelectedObject selected(dc.get(), bitmap.get());
      copied = BitBlt(dc.get(), 0, 0, width, height, screen.get(), frame.left, frame.top, SRCCOPY) != FALSE;
      // GdiFlush makes sure the batched copy has reached bits before they are read below.
      GdiFlush();
    }
    if (copied) {
      const auto* first = static_cast<const std::uint32_t*>(bits);
      picture.pixels.assign(first, first + static_cast<std::size_t>(width) * height);
      // Clearing the top byte makes equal colours compare equal, whatever the copy left there.
      for (auto& p : picture.pixels) p &= 0xFFFFFF;
      picture.width = width;
      picture.height = height;
      picture.clientOrigin = {client.x - frame.left, client.y - frame.top};
    }
  }
  return picture;
}

bool writePng(const WindowPicture& picture, const std::string& path) {
  if (picture.pixels.empty()) return false;
  // Each row starts with filter type 0 (none); the pixels are RGB.
  std::vector<unsigned char> raw;
  // Each row takes one filter byte plus three bytes per pixel, so a 100×50 picture needs 50 × 301
  // = 15050 bytes.
  raw.reserve(static_cast<std::size_t>(picture.height) * (picture.width * 3 + 1));
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t p = picture.pixel(x, y);
      raw.push_back(static_cast<unsigned char>(p >> 16));
      raw.push_back(static_cast<unsigned char>(p >> 8));
      raw.push_back(static_cast<unsigned char>(p));
    }
  }
  // compressBound reserves room for the worst case, and compress2 sets packedSize to the real
  // length.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<std::uint32_t>(picture.width));
  putBigEndian(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits per sample, RGB, no interlace
  std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose runs even after a short write, and both the write and the close must succeed.
  return std::fclose(out) == 0 && written;
}

bool hasMarlettFont() {
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpyA(wanted.lfFaceName, "Marlett");
  bool found = false;
  const core::WindowDc screen(nullptr);
  // The callback runs only for a matching family. It sets the flag and returns 0, which stops the
  // enumeration at the first match.
  EnumFontFamiliesExA(
      screen.get(), &wanted,
      [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace velmora::test
