// The hover-help line and the toolbar's hover effects, driven by the messages
// the controls receive.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "frontend/mainwindow/hover_help.h"
#include "main_window_fixture.h"

namespace frontend::test {
namespace {

// Fixture whose helpers deliver the pointer and focus messages a user would cause, then read back
// the help line that every hover or focus handler writes into.
class MainWindowHoverTest : public MainWindowTest {
 protected:
  std::string tips() { return window->tips->Caption(); }
  // The pointer moves over the control: a mouse message to its window, or for
  // a windowless control the one its container passes on.
  void moveOver(forms::Control& control) {
    // A control with its own window gets a real WM_MOUSEMOVE. A windowless control, whose hwnd()
    // is null, only ever sees the event its container raises, so the test raises that event
    // directly.
    if (control.hwnd()) {
      // Only the rectangle's size is used, because WM_MOUSEMOVE takes client coordinates. For
      // example, a 100 by 40 control gets the point (97, 37).
      const RECT r = control.pixelRect();
      // The lower right corner, which is the empty area of a frame.
      SendMessageA(control.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(r.right - r.left - 3, r.bottom - r.top - 3));
    } else {
      control.raiseMouse(forms::Event::MouseMove, 0, 0, POINT{1, 1});
    }
  }
  void moveOver(const std::string& name) { moveOver(control(name)); }
  // The Windows call moves keyboard focus, so the control gets the same focus message that tabbing
  // to it would give.
  void focus(const std::string& name) { ::SetFocus(control(name).hwnd()); }
  int opacity(imaging::alphaPicture& picture) { return picture.Opacity(); }
};

TEST_F(MainWindowHoverTest, EveryControlOfTheTableWritesItsTextOnItsEvent) {
  window->Show();
  for (const HoverHelp& help : hoverHelpTexts()) {
    forms::Control& target = control(std::string(help.control));
    // Disabled controls get no mouse messages, as a later test shows, so a control left disabled
    // would never write its text.
    target.setEnabled(true);  // some are enabled only by the project's state
    // Clearing first makes an entry that writes nothing fail, instead of passing on the previous
    // control's text.
    window->tips->setCaption("");
    // Entries marked gotFocus are reached by focus. Every other entry is reached by a pointer
    // move.
    if (help.event == HoverEvent::gotFocus) {
      focus(std::string(help.control));
    } else {
      moveOver(target);
    }
    EXPECT_EQ(tips(), help.text) << help.control;
  }
  // Literal texts pin the table's first entry and two long ones. The doubled backslashes are C++
  // escapes, so the help text holds single ones.
  EXPECT_EQ(hoverHelpTexts().front().text, "Type in here the author or the publisher of your application.");
  EXPECT_EQ(
      hoverHelpText("Combo3"),
      "ROAMING\\ for username\\appdata\\roaming; LOCAL\\ for username\\appdata\\local; ALL\\ for c:\\programdata;");
  EXPECT_EQ(hoverHelpText("Frame17"),
            "This defines the behavior when opening this single package and find that the application is already "
            "installed on the system and the version of the package is greater than the installed version.");
}

// The help line is sticky. The background and controls without help leave it as it is, and only
// another control's help or the help line itself changes it.
TEST_F(MainWindowHoverTest, ATextStaysUntilAnotherControlReplacesItOrThePointerIsOnTheHelpLine) {
  EXPECT_EQ(tips(), "Tips go here!");
  moveOver("Text9");
  EXPECT_EQ(tips(), "Type in here the author or the publisher of your application.");
  // Raising the window's own move with empty arguments stands for the pointer on the form's
  // background.
  window->raiseOwn(forms::Event::MouseMove, {});  // the window's empty background
  moveOver("Label1");                             // a label without help
  EXPECT_EQ(tips(), "Type in here the author or the publisher of your application.");
  moveOver("Text6");
  EXPECT_EQ(tips(), "Website of your application. If there's no website just leave it blank.");
  moveOver(*window->tips);
  EXPECT_EQ(tips(), "");
}

TEST_F(MainWindowHoverTest, DisabledControlsGetNoMouseMovesSoTheirTextShowsOnlyOnceEnabled) {
  for (const char* name : {"Text22", "Text19", "Command40", "Option1", "Option2"}) {
    ASSERT_FALSE(control(name).Enabled()) << name;
    // A sentinel caption shows whether the move wrote anything at all.
    window->tips->setCaption("before");
    moveOver(name);
    EXPECT_EQ(tips(), "before") << name;
  }
  window->Check1->setValue(1);  // the resumed license enables its title and text
  moveOver("Text22");
  EXPECT_EQ(tips(), "Title name for the license/notes section.");
}

// Focusing Text9 first makes the move onto Combo2 a real change of focus.
TEST_F(MainWindowHoverTest, FocusingADropDownListWithTheKeyboardShowsItsText) {
  window->Show();
  focus("Text9");
  focus("Combo2");
  EXPECT_EQ(tips(), "HKLM for Local Machine and HKCU for the Current user.");
  window->tips->setCaption("");
  moveOver("Combo2");  // moving over a drop-down list writes nothing
  EXPECT_EQ(tips(), "");
}

TEST_F(MainWindowHoverTest, TheRegistryKeysListShowsItsSelectedKeyAsItsToolTip) {
  window->List3->AddItem("HKCU\\Software\\Acme Software\\A Very Long Product Name\\Settings");
  moveOver("List3");
  // The list holds an entry but none is selected, so the tooltip stays empty.
  EXPECT_EQ(window->List3->ToolTipText(), "");
  window->List3->setListIndex(0);
  moveOver("List3");
  EXPECT_EQ(window->List3->ToolTipText(), "HKCU\\Software\\Acme Software\\A Very Long Product Name\\Settings");
  // The tooltip is set in addition to the help line, not instead of it.
  EXPECT_EQ(tips(), hoverHelpText("List3"));
}

// MouseEnter names the button in controlTips and starts a fade. MouseExit clears the name and
// fades back. The save button's help line waits for an actual move.
TEST_F(MainWindowHoverTest, AToolbarButtonGlowsNamesItselfAndFadesBackTo80) {
  auto& shade = *window->shade;
  window->controlTips->setCaption("Project Saved!");
  window->saver->raise(forms::Event::MouseEnter);
  EXPECT_EQ(window->controlTips->Caption(), "Save project");
  EXPECT_EQ(tips(), "Tips go here!") << "the save button writes its help while the pointer moves";
  // Advancing the session by 1000 lets the fade-in finish, with the shade and button at full
  // opacity.
  session.advance(1000);
  EXPECT_EQ(opacity(shade), 100);
  EXPECT_EQ(opacity(*window->saver), 100);
  moveOver(*window->saver);
  EXPECT_EQ(tips(), "Saves every setting except packages and settings set");
  window->saver->raise(forms::Event::MouseExit);
  EXPECT_EQ(window->controlTips->Caption(), "");
  session.advance(1000);
  EXPECT_EQ(opacity(shade), 0);
  EXPECT_EQ(opacity(*window->saver), 80);

  // Leaving during the fade-in turns back from where the fade stands.
  window->packageit->raise(forms::Event::MouseEnter);
  EXPECT_EQ(tips(), "Creates the final package all-in-one file.");
  // Advancing only 30 stops the fade partway, above the resting 80.
  session.advance(30);
  EXPECT_GT(opacity(*window->packageit), 80);
  window->packageit->raise(forms::Event::MouseExit);
  session.advance(1000);
  EXPECT_EQ(opacity(*window->packageit), 80);
  EXPECT_EQ(opacity(shade), 0);
}

// The logo covers the files folder button. Entering it fades that button while the logo's own
// opacity stays untouched.
TEST_F(MainWindowHoverTest, TheLogoOnTheFilesFolderButtonFadesTheButtonBeneathIt) {
  const int logoOpacity = opacity(*window->logo2);
  window->logo2->raise(forms::Event::MouseEnter);
  EXPECT_EQ(window->controlTips->Caption(), "Open application files folder");
  EXPECT_EQ(tips(), "All of your application files must me copied to this folder.");
  session.advance(1000);
  EXPECT_EQ(opacity(*window->filesfolder), 100);
  EXPECT_EQ(opacity(*window->logo2), logoOpacity);
  window->logo2->raise(forms::Event::MouseExit);
  session.advance(1000);
  EXPECT_EQ(opacity(*window->filesfolder), 80);
  EXPECT_EQ(window->controlTips->Caption(), "");
}

}  // namespace
}  // namespace frontend::test
