// The options window stores saveAlways; the about window's actions go to the shell.
#include <gtest/gtest.h>

#include "core/services/file_checks.h"
#include "frontend/mainwindow/about.h"
#include "frontend/project/front_end.h"
#include "main_window_fixture.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_paths.h"

namespace frontend::test {
namespace {

TEST_F(MainWindowTest, OptionsShowTheStoredPreferenceAndStoreEveryClick) {
  struct Case {
    int stored;
    int shown;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    storeSaveAlways(c.stored);
    // Label24's click opens the options window and Command1 unloads it, so each case loads it
    // afresh with the value just stored.
    window->Label24->raise(forms::Event::Click);
    optionsfrm& options = window->optionsWindow;
    ASSERT_TRUE(options.loaded());
    EXPECT_TRUE(options.Visible());
    EXPECT_EQ(options.owner(), window.get());
    EXPECT_EQ(options.Check3->Value(), c.shown);
    options.Command1->raise(forms::Event::Click);
    EXPECT_FALSE(options.loaded());
  }
  // With the window left open, each change of Check3 is stored at once, without a closing click.
  window->Label24->raise(forms::Event::Click);
  window->optionsWindow.Check3->setValue(1);
  EXPECT_EQ(storedSaveAlways(), 1);
  window->optionsWindow.Check3->setValue(0);
  EXPECT_EQ(storedSaveAlways(), 0);
}

TEST_F(MainWindowTest, OptionsAndAboutOpenCentredOnTheMainWindowWhereverItWasMoved) {
  // After the move, the main window's centre is no longer where it first opened, so both windows
  // must follow it there.
  window->Move(0, 0, window->Width(), window->Height());
  window->Label24->raise(forms::Event::Click);
  window->Label34->raise(forms::Event::Click);
  RECT main{};
  GetWindowRect(window->hwnd(), &main);
  for (forms::Form* opened : std::initializer_list<forms::Form*>{&window->optionsWindow, &window->aboutWindow}) {
    RECT r{};
    GetWindowRect(opened->hwnd(), &r);
    // Centres are compared within one pixel to allow for halving an odd width or height.
    EXPECT_NEAR((r.left + r.right) / 2, (main.left + main.right) / 2, 1) << opened->Caption();
    EXPECT_NEAR((r.top + r.bottom) / 2, (main.top + main.bottom) / 2, 1) << opened->Caption();
  }
}

TEST_F(MainWindowTest, TickingAlwaysAskMakesClosingAsk) {
  window->Label24->raise(forms::Event::Click);
  window->optionsWindow.Check3->setValue(1);
  // Once saveAlways is 1, closing asks once through a task dialog, answered here with IDNO, and
  // the unload still reaches the start screen link.
  velmora::test::scriptedPrompts().answerTaskDialog(IDNO);
  window->Unload();
  EXPECT_EQ(velmora::test::scriptedPrompts().taskDialogs().size(), 1u);
  EXPECT_EQ(links.calls, (std::vector<std::string>{"unloadStartScreen"}));
}

// On the distribution as it ships: the two texts the about window opens are there.
TEST_F(MainWindowTest, AboutActionsGoToTheShell) {
  // The distribution folder comes from the environment, so this test needs VELMORA_DIST_DIR set.
  const std::string dist = velmora::test::environment("VELMORA_DIST_DIR");
  values.frontEndFolder = core::Path::from(dist);
  window->Label34->raise(forms::Event::Click);
  about& box = window->aboutWindow;
  ASSERT_TRUE(box.loaded());
  EXPECT_EQ(box.owner(), window.get());
  EXPECT_EQ(box.Caption(), "Velmora");
  box.Command2->raise(forms::Event::Click);
  box.Command3->raise(forms::Event::Click);
  box.Command4->raise(forms::Event::Click);
  box.Label3->raise(forms::Event::Click);
  // Command2, Command3, Command4 and Label3 ask, in that order, for the change log, the
  // documentation page, the license and the home page, each with an empty second field.
  EXPECT_EQ(shellRequests, (std::vector<ShellRequest>{
                               {dist + "\\changelogfree.txt", ""},
                               {"https://velmora.example.org/documentation", ""},
                               {dist + "\\license.txt", ""},
                               {"https://velmora.example.org", ""},
                           }));
  // The shell requests alone do not prove the files exist, so both texts are looked up in the
  // distribution too.
  for (const char* text : {"\\changelogfree.txt", "\\license.txt"})
    EXPECT_TRUE(core::FileExists(*core::Path::from(dist + text))) << text;
  EXPECT_TRUE(box.loaded());  // the window stays open
  box.Command1->raise(forms::Event::Click);
  EXPECT_FALSE(box.loaded());
}

}  // namespace
}  // namespace frontend::test
