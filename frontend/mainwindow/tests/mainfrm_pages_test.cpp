// The tab strip and the two label shortcuts switch the pages.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "tests/support/hit_test.h"

namespace frontend::test {
namespace {

struct Shown {
  bool general, installer, uninstaller;
  int image;    // the one visible page image
  int clicked;  // the page a click at the pages' centre reaches
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.general << s.installer << s.uninstaller << " image " << s.image << " clicked " << s.clicked;
}

Shown shown(mainfrm& w) {
  int image = -1, visibleImages = 0;
  for (int i = 0; i < w.modeimg.count(); ++i) {
    if (w.modeimg[i].Visible()) {
      image = i;
      ++visibleImages;
    }
  }
  if (visibleImages != 1) image = -visibleImages;
  const std::vector<HWND> pages{w.picture1->hwnd(), w.Picture2->hwnd(), w.Picture3->hwnd()};
  const int clicked = velmora::test::indexUnder(w.hwnd(), velmora::test::centreIn(w.hwnd(), pages[0]), pages);
  return {w.picture1->Visible(), w.Picture2->Visible(), w.Picture3->Visible(), image, clicked};
}

TEST_F(MainWindowTest, EachTabShowsItsPageAloneWithItsImage) {
  EXPECT_EQ(shown(*window), (Shown{true, false, false, 0, 0}));
  window->TabStrip1->setSelectedIndex(1);
  EXPECT_EQ(shown(*window), (Shown{false, true, false, 1, 1}));
  window->TabStrip1->setSelectedIndex(2);
  EXPECT_EQ(shown(*window), (Shown{false, false, true, 2, 2}));
  window->TabStrip1->setSelectedIndex(0);
  EXPECT_EQ(shown(*window), (Shown{true, false, false, 0, 0}));
}

TEST_F(MainWindowTest, ATabPressedWithTheMouseShowsItsPage) {
  window->TabStrip1->setSelectedIndex(2);
  // A shortcut moved the page away from the selected tab; pressing the tab again restores it.
  window->Label22->raise(forms::Event::Click);
  window->TabStrip1->raise(forms::Event::MouseDown);
  EXPECT_EQ(shown(*window), (Shown{false, false, true, 2, 2}));
  window->Label22->raise(forms::Event::Click);
  window->TabStrip1->raise(forms::Event::MouseUp);
  EXPECT_EQ(shown(*window), (Shown{false, false, true, 2, 2}));
}

TEST_F(MainWindowTest, TheLabelShortcutsLeaveTheTabAndTheImage) {
  window->Label22->raise(forms::Event::Click);  // "B"
  EXPECT_EQ(shown(*window), (Shown{false, true, false, 0, 1}));
  EXPECT_EQ(window->TabStrip1->SelectedCaption(), "General");
  window->Label23->raise(forms::Event::Click);  // "Default install location:"
  EXPECT_EQ(shown(*window), (Shown{false, false, true, 0, 2}));
  window->TabStrip1->setSelectedIndex(1);
  window->TabStrip1->setSelectedIndex(0);
  EXPECT_EQ(shown(*window), (Shown{true, false, false, 0, 0}));
}

}  // namespace
}  // namespace frontend::test
