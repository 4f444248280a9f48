// Pictures of the main window's three pages and of the options and about
// windows, as a person sees them.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "tests/support/screenshot.h"

namespace frontend::test {
namespace {

TEST_F(MainWindowTest, ScreenshotsOfThePagesAndTheSecondaryWindows) {
  window->setCaption("Velmora ~ C:\\users\\author\\Documents\\Velmora\\myinstallers\\Notes");
  window->Text9->setText("Acme Software");
  window->Text6->setText("https://acme.example.com");
  window->controlTips->setCaption("Project Saved!");
  const char* pages[] = {"mainfrm-general", "mainfrm-installer", "mainfrm-uninstaller"};
  for (int page = 0; page < 3; ++page) {
    window->TabStrip1->setSelectedIndex(page);
    velmora::test::saveScreenshot(window->hwnd(), pages[page]);
  }
  window->Show();
  window->Label24->raise(forms::Event::Click);
  velmora::test::saveScreenshot(window->optionsWindow.hwnd(), "optionsfrm");
  window->Label34->raise(forms::Event::Click);
  velmora::test::saveScreenshot(window->aboutWindow.hwnd(), "about");
}

}  // namespace
}  // namespace frontend::test
