// Pictures of the main window's three pages and of the options and about
// windows, as a person sees them, and the room its texts need.
#include <gtest/gtest.h>

#include "frontend/mainwindow/tests/cut_texts.h"
#include "main_window_fixture.h"
#include "tests/support/hit_test.h"
#include "tests/support/screenshot.h"

namespace frontend::test {
namespace {

TEST_F(MainWindowTest, ScreenshotsOfThePagesAndTheSecondaryWindows) {
  window->setCaption("Velmora ~ C:\\users\\author\\Documents\\Velmora\\myinstallers\\Notes");
  window->Text9->setText("Acme Software");
  window->Text6->setText("https://acme.example.com");
  window->controlTips->setCaption("Project Saved!");
  const char* pages[] = {"mainfrm-general", "mainfrm-installer", "mainfrm-uninstaller"};
  const HWND frames[] = {window->picture1->hwnd(), window->Picture2->hwnd(), window->Picture3->hwnd()};
  for (int page = 0; page < 3; ++page) {
    window->TabStrip1->setSelectedIndex(page);
    velmora::test::saveScreenshot(window->hwnd(), pages[page]);
    EXPECT_TRUE(velmora::test::uncovered(window->hwnd(), frames[page])) << pages[page];
  }

  window->Show();
  window->Label24->raise(forms::Event::Click);
  optionsfrm& options = window->optionsWindow;
  velmora::test::saveScreenshot(options.hwnd(), "optionsfrm");
  EXPECT_TRUE(velmora::test::uncovered(options.hwnd(), options.Check3->hwnd()));
  EXPECT_EQ(options.Caption(), "Options");
  window->Label34->raise(forms::Event::Click);
  about& box = window->aboutWindow;
  velmora::test::saveScreenshot(box.hwnd(), "about");
  EXPECT_TRUE(velmora::test::uncovered(box.hwnd(), box.Command1->hwnd()));
  EXPECT_EQ(box.Caption(), "Velmora");
}

// Wine's fonts are wider than the ones the layout was drawn with: every caption
// and list entry must still show whole.
TEST_F(MainWindowTest, EveryTextOfThePagesShowsWhole) {
  window->Text9->setText("Acme Software");
  for (int page = 0; page < 3; ++page) {
    window->TabStrip1->setSelectedIndex(page);
    EXPECT_EQ(cutTexts(*window), std::vector<std::string>{}) << "page " << page;
  }
}

}  // namespace
}  // namespace frontend::test
