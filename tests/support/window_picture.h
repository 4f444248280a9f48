// A picture of a window as it stands on the screen (frame, caption buttons and
// every control as drawn), read back from the display and written as PNG.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

struct WindowPicture {
  int width = 0;
  int height = 0;
  POINT clientOrigin{};               // where the client area starts in the picture
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

  std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t clientPixel(int x, int y) const { return pixel(clientOrigin.x + x, clientOrigin.y + y); }
};

// Reads the window's rectangle from the screen; empty when the window has no area.
WindowPicture captureWindow(HWND window);
// Writes the picture as a 24-bit PNG; false when the file cannot be written.
bool writePng(const WindowPicture& picture, const std::string& path);
// Whether the caption buttons can draw: they are glyphs of the Marlett font.
bool hasMarlettFont();

}  // namespace velmora::test
