// Pictures of the main window's three pages, of the options and of the about
// window, saved in the build folder's screenshots folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "forms/program.h"
#include "main_window_fixture.h"
#include "tests/support/test_paths.h"

namespace frontend::test {
namespace {

// The window as it draws itself, in a 32-bit bottom-up BMP file.
bool saveWindowPicture(HWND window, const std::string& name) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const bool printed = PrintWindow(window, dc, 0) != FALSE;
  GdiFlush();
  const std::string folder = velmora::test::joinPath(velmora::test::environment("VELMORA_BUILD_DIR"), "screenshots");
  CreateDirectoryA(folder.c_str(), nullptr);
  BITMAPFILEHEADER file{};
  const DWORD size = static_cast<DWORD>(width) * height * 4;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  bool written = false;
  if (FILE* out = std::fopen(velmora::test::joinPath(folder, name + ".bmp").c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, 1, size, out);
    written = std::fclose(out) == 0;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return printed && written;
}

TEST_F(MainWindowTest, PicturesOfThePagesAndTheSecondaryWindows) {
  window->setCaption("Velmora ~ C:\\users\\author\\Documents\\Velmora\\myinstallers\\Notes");
  window->Text9->setText("Acme Software");
  window->Text6->setText("https://acme.example.com");
  window->controlTips->setCaption("Project Saved!");
  window->Show();
  const char* pages[] = {"mainfrm-general", "mainfrm-installer", "mainfrm-uninstaller"};
  for (int page = 0; page < 3; ++page) {
    window->TabStrip1->setSelectedIndex(page);
    forms::DoEvents();
    EXPECT_TRUE(saveWindowPicture(window->hwnd(), pages[page])) << pages[page];
  }
  window->Label24->raise(forms::Event::Click);
  forms::DoEvents();
  EXPECT_TRUE(saveWindowPicture(window->optionsWindow.hwnd(), "optionsfrm"));
  window->Label34->raise(forms::Event::Click);
  forms::DoEvents();
  EXPECT_TRUE(saveWindowPicture(window->aboutWindow.hwnd(), "about"));
}

}  // namespace
}  // namespace frontend::test
