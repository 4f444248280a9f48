/*
 * Raises a real window on the screenshot run's display and pumps its messages so the painting
 * lands. It then captures the window and writes it as a PNG under the build folder's screenshots
 * folder. Any step that goes wrong fails the running test.
 */
#include "tests/support/screenshot.h"

#include <gtest/gtest.h>

#include "tests/support/test_paths.h"

namespace velmora::test {

void settle(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  // The unsigned subtraction keeps the elapsed time right even when the tick count wraps past its
  // maximum.
  while (GetTickCount() - start < milliseconds) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    // Sleeps up to 20 ms or until input arrives, so the loop does not spin between batches of
    // messages.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

WindowPicture saveScreenshot(HWND window, const std::string& name) {
  if (environment("VELMORA_SCREENSHOTS") != "1") {
    ADD_FAILURE() << "saveScreenshot(\"" << name
                  << "\") needs the display of the screenshot run: put \"Screenshot\" in the test's name";
    return {};
  }
  if (!IsWindow(window)) {
    ADD_FAILURE() << "saveScreenshot(\"" << name << "\"): no window";
    return {};
  }
  EXPECT_TRUE(hasMarlettFont()) << "the screenshot prefix lacks the Marlett font: caption buttons draw as letters";

  const bool wasVisible = IsWindowVisible(window) != FALSE;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  settle(300);
  // The window was raised and redrawn first because the capture copies the screen area, not the
  // window's own drawing.
  WindowPicture picture = captureWindow(window);
  if (!wasVisible) ShowWindow(window, SW_HIDE);

  EXPECT_FALSE(picture.pixels.empty()) << "saveScreenshot(\"" << name << "\"): the window could not be read back";
  const std::string folder = joinPath(environment("VELMORA_BUILD_DIR"), "screenshots");
  // The folder may already exist, so the result is ignored; a failed write below reports any real
  // problem.
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = joinPath(folder, name + ".png");
  EXPECT_TRUE(writePng(picture, path)) << "saveScreenshot: cannot write " << path;
  return picture;
}

}  // namespace velmora::test
