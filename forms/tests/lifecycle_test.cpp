/*
 * Drives forms through their life under a TestSession and checks the order of their events in
 * logs: Initialize, Load, Activate, QueryUnload and Unload, loading on first access or without
 * windows, owned forms, the program ending with its last loaded form or with End, activation
 * between its own windows, message boxes through scripted prompts, DoEvents, and a screenshot in
 * which no visible control may be blank. Several tests keep a second form loaded so that unloading
 * the first does not end the program.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "forms/program.h"
#include "tests/support/test_session.h"
#include "forms/tests/demo_form.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompts.h"

namespace forms::test {
namespace {

using Log = std::vector<std::string>;

// A form whose load is slow shows its frame first: on screen while Form_Load runs, its controls
// made by then, and activated once, after Load. A form without it shows when Load is done.
class FrameFirstForm : public Form {
 public:
  // framed picks showsFrameFirst and a caption naming the mode; only Load and Activate are bound,
  // so the log shows exactly when those two ran.
  explicit FrameFirstForm(bool framed)
      : Form({.caption = framed ? "Framed" : "Plain", .width = 3000, .height = 2000, .showsFrameFirst = framed}) {
    bind(this, {FORM_HANDLER(Form_Load), FORM_HANDLER(Form_Activate)});
  }
  FORM_CONTROL(TextBox, Text1, {.left = 120, .top = 120, .width = 1200, .height = 300});
  Log log;

 private:
  // Records, at the moment Load runs, whether the form's window is already visible and whether
  // Text1 already has a window.
  void Form_Load() {
    log.push_back(std::string(IsWindowVisible(hwnd()) ? "Load, shown" : "Load, hidden") +
                  (Text1->hwnd() ? ", controls made" : ""));
  }
  void Form_Activate() { log.push_back("Activate"); }
};

TEST(FormLifecycle, AFormThatShowsItsFrameFirstIsOnScreenWhileItLoads) {
  TestSession session;
  // The session's destructor also turns headless mode off, so nothing needs restoring after this.
  setHeadless(false);  // the frame is a real window
  for (const bool framed : {true, false}) {
    SCOPED_TRACE(framed);
    FrameFirstForm form(framed);
    form.Show();
    // Either way the controls exist during Load; only the framed form is visible then, and
    // Activate follows Load exactly once.
    EXPECT_EQ(form.log, (Log{framed ? "Load, shown, controls made" : "Load, hidden, controls made", "Activate"}));
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));
    // Unloads each form before the next pass of the loop makes the other kind.
    form.Unload();
  }
}

// A run without a person goes through a form's handlers with no window made at all, its controls
// keeping what they are given.
TEST(FormLifecycle, AFormLoadedWithoutWindowsRunsItsHandlersAndMakesNone) {
  TestSession session;
  DemoForm form;
  // Runs Initialize and Load as a Show would, but neither the form nor its controls get a window
  // handle.
  form.loadWithoutWindows();
  EXPECT_TRUE(form.loaded());
  EXPECT_EQ(form.takeLog(), (Log{"Form_Initialize", "Form_Load"}));
  EXPECT_EQ(form.hwnd(), nullptr);
  EXPECT_EQ(form.Text1->hwnd(), nullptr);
  EXPECT_EQ(form.Command1->hwnd(), nullptr);
  EXPECT_EQ(form.Text1->Text(), "hello");
  form.Text1->setText("quiet");
  // Setting the same text again changes nothing, so Change fires only for the first set.
  form.Text1->setText("quiet");
  EXPECT_EQ(form.Text1->Text(), "quiet");
  EXPECT_EQ(form.takeLog(), Log{"Text1_Change"}) << "a change fires once, as with a window";
  form.Label1->setCaption("told");
  EXPECT_EQ(form.Label1->Caption(), "told");
  EXPECT_FALSE(form.Visible());
}

TEST(FormLifecycle, FirstAccessToAControlLoadsTheForm) {
  TestSession session;
  DemoForm form;
  EXPECT_FALSE(form.loaded());
  // Reading a control's property is enough to load the form, running Initialize and Load without
  // showing it.
  EXPECT_EQ(form.Text1->Text(), "hello");
  EXPECT_TRUE(form.loaded());
  EXPECT_FALSE(form.Visible()) << "loading does not show";
  EXPECT_EQ(form.takeLog(), (Log{"Form_Initialize", "Form_Load"}));
  // The form is already loaded, so Show adds only Activate.
  form.Show();
  EXPECT_EQ(form.takeLog(), Log{"Form_Activate"});
}

TEST(FormLifecycle, UnloadFromItsOwnHandlerAndLoadAfresh) {
  TestSession session;
  DemoForm form;
  PlainForm keeper("Keeper");  // keeps the program running
  // Without a second loaded form, unloading the demo form would end the program, and the later
  // access would not load it again.
  keeper.load();
  // This access loads the demo form; the changed text lets the later check tell a fresh form from
  // this one.
  form.Text1->setText("changed");
  form.onCommand1 = [&] {
    form.Unload();
    form.log.push_back("after Unload");
  };
  form.takeLog();
  // SendMessageA delivers the click at once, so the handler and the Unload inside it finish before
  // the next line.
  SendMessageA(form.Command1->hwnd(), BM_CLICK, 0, 0);
  EXPECT_FALSE(form.loaded());
  // QueryUnload gets mode 1 for an Unload from code, and the handler carries on after Unload
  // returns, as "after Unload" shows.
  EXPECT_EQ(form.takeLog(), (Log{"Command1_Click", "Form_QueryUnload 1", "Form_Unload", "after Unload"}));
  form.onCommand1 = nullptr;
  EXPECT_EQ(form.Text1->Text(), "hello") << "the next access loads a fresh form";
  // Initialize is absent because it already ran for this object; only Load repeats for the fresh
  // form.
  EXPECT_EQ(form.takeLog(), Log{"Form_Load"}) << "Initialize runs once per form object";
}

// The installer's start-up went on touching its window after the window had
// unloaded itself; each touch loaded it again and ran the start-up once more.
TEST(FormLifecycle, CodeGoingOnAfterTheLastFormUnloadedDoesNotBringItBack) {
  TestSession session;
  DemoForm form;
  // Never loaded; it checks that touching another form after the program ended does not load that
  // one either.
  PlainForm never("Never");
  Log neverLog;
  never.log = &neverLog;
  form.onCommand1 = [&] {
    form.Unload();
    form.Text1->setText("touched");
    form.Check1->setValue(1);
    form.Timer1->setEnabled(true);
    form.setCaption("touched");
    never.setCaption("touched");
    form.log.push_back("unwound");
  };
  form.load();
  form.takeLog();
  // Called directly rather than through a message; the form is the only loaded one, so its Unload
  // ends the program before the touches that follow.
  form.Command1_Click();
  EXPECT_EQ(form.takeLog(), (Log{"Command1_Click", "Form_QueryUnload 1", "Form_Unload", "unwound"}))
      << "no Load and no Change or Click of the touched controls";
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(never.loaded());
  EXPECT_EQ(neverLog, Log{});
  EXPECT_TRUE(programEnded());
  // With Timer1's interval of 100, this much virtual time would give ten ticks if the timer still
  // ran.
  session.advance(1000);
  EXPECT_EQ(form.takeLog(), Log{}) << "its timer stays still";

  form.Show();  // an explicit new start
  EXPECT_TRUE(form.loaded());
  EXPECT_FALSE(programEnded());
}

TEST(FormLifecycle, AfterEndNoFormLoadsAndNoHandlerRuns) {
  TestSession session;
  DemoForm form;
  PlainForm other("Other");
  Log otherLog;
  other.log = &otherLog;
  form.Show();
  form.onCommand1 = [&] {
    // End returns normally; the rest of the handler runs, and its touches of the controls raise no
    // events because the program has ended.
    End();
    form.Text1->setText("touched");
    form.List1->setListIndex(1);
    form.log.push_back("unwound");
  };
  form.takeLog();
  SendMessageA(form.Command1->hwnd(), BM_CLICK, 0, 0);
  form.onCommand1 = nullptr;
  EXPECT_EQ(form.takeLog(), (Log{"Command1_Click", "unwound"}))
      << "the program's own code unwinds; the runtime raises nothing";
  // None of these calls loads or shows a form after End, and nothing reaches either form's
  // handlers.
  form.load();
  other.Show();
  other.load();
  form.Check1->setValue(1);
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(other.loaded());
  EXPECT_EQ(form.takeLog(), Log{});
  EXPECT_EQ(otherLog, Log{});
  EXPECT_TRUE(programEnded());
  EXPECT_EQ(runMessageLoop(), 0) << "returns at once";
}

TEST(FormLifecycle, QueryUnloadTellsTheUsersCloseFromCodeAndMayCancel) {
  TestSession session;
  DemoForm form;
  PlainForm keeper("Keeper");  // keeps the program alive
  keeper.load();
  form.Show();
  form.takeLog();
  form.cancelQueryUnload = true;
  // WM_CLOSE stands for the user's close and reaches QueryUnload with mode 0, where the handler
  // cancels.
  SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.takeLog(), Log{"Form_QueryUnload 0"});
  EXPECT_TRUE(form.loaded());
  // An Unload from code reports the cancel by returning false, with mode 1 this time.
  EXPECT_FALSE(form.Unload());
  EXPECT_EQ(form.takeLog(), Log{"Form_QueryUnload 1"});
  form.cancelQueryUnload = false;
  // Without the cancel the user's close unloads the form, and keeper stops the program from
  // ending.
  SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(form.takeLog(), (Log{"Form_QueryUnload 0", "Form_Unload"}));
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(programEnded());
}

TEST(FormLifecycle, OwnedFormsStayWithTheirOwner) {
  TestSession session;
  Log log;
  PlainForm owner("Owner"), owned("Owned");
  owner.log = owned.log = &log;
  owner.Show();
  // Passing the owner makes the owner's window the Windows owner of the owned form's window and
  // records it in owner().
  owned.Show(&owner);
  EXPECT_EQ(GetWindow(owned.hwnd(), GW_OWNER), owner.hwnd());
  EXPECT_EQ(owned.owner(), &owner);
  log.clear();
  owner.Unload();
  // Unloading the owner asks the owner first, then unloads the owned form with mode 5, and only
  // then unloads the owner itself.
  EXPECT_EQ(log, (Log{"Owner_QueryUnload 1", "Owned_QueryUnload 5", "Owned_Unload", "Owner_Unload"}));
  EXPECT_FALSE(owned.loaded());
  EXPECT_TRUE(programEnded());
}

TEST(FormLifecycle, TheProgramEndsWithItsLastLoadedForm) {
  TestSession session;
  Log log;
  PlainForm a("A"), b("B");
  a.log = b.log = &log;
  a.Show();
  b.load();  // hidden, but loaded
  a.Unload();
  EXPECT_FALSE(programEnded()) << "a hidden loaded form keeps the program alive";
  b.Unload();
  EXPECT_TRUE(programEnded());

  log.clear();
  // Show loads A again, so the log cleared above holds A's Load and Activate.
  a.Show();
  EXPECT_FALSE(programEnded()) << "showing a form starts the program again";
  End();
  EXPECT_TRUE(programEnded());
  EXPECT_FALSE(a.loaded());
  EXPECT_EQ(log, (Log{"A_Load", "A_Activate"})) << "End runs no QueryUnload or Unload";
}

TEST(FormLifecycle, ActivationCountsOnlySwitchesBetweenOwnForms) {
  TestSession session;
  Log log;
  PlainForm a("A"), b("B");
  a.log = b.log = &log;
  a.Show();
  b.Show();
  // A becomes active with B named as the window losing activation, a switch between own forms,
  // logged as B_Deactivate then A_Activate.
  SendMessageA(a.hwnd(), WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(b.hwnd()));
  // Coming back from another program's window is no switch.
  SendMessageA(a.hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
  // With no other window named, neither this message nor the inactive one before it counts as a
  // switch, so the log gains nothing after the first message.
  SendMessageA(a.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(log, (Log{"A_Load", "A_Activate", "B_Load", "A_Deactivate", "B_Activate", "B_Deactivate", "A_Activate"}));
}

TEST(FormLifecycle, TheCloseCommandCanBeTakenOffTheSystemMenu) {
  TestSession session;
  PlainForm form("Form");
  form.load();
  HMENU menu = GetSystemMenu(form.hwnd(), FALSE);
  // GetMenuState returns -1 for a command the menu lacks, so the menu must hold SC_CLOSE first for
  // the later check to mean anything.
  ASSERT_NE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  form.removeCloseCommand();
  EXPECT_EQ(GetMenuState(GetSystemMenu(form.hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST(FormLifecycle, MessageBoxesGoThroughThePromptLayerWithTheProgramsTitle) {
  TestSession session;
  setAppTitle("Velmora");
  auto& prompts = velmora::test::scriptedPrompts();
  // Answers are used in the order the boxes appear: 6 (IDYES) for the first box, 1 (IDOK) for the
  // second.
  prompts.answer(6);
  prompts.answer(1);
  // With no caption argument the box takes the program's title.
  EXPECT_EQ(MsgBox("Save?", MB_YESNO | MB_ICONQUESTION), 6);
  MsgBox("Other", MB_OK, "Own title");
  ASSERT_EQ(prompts.messageBoxes().size(), 2u);
  EXPECT_EQ(prompts.messageBoxes()[0].caption, "Velmora");
  EXPECT_EQ(prompts.messageBoxes()[0].text, "Save?");
  EXPECT_EQ(prompts.messageBoxes()[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(prompts.messageBoxes()[1].caption, "Own title");
  setAppTitle({});
}

TEST(FormLifecycle, DoEventsRunsPendingMessagesAndHandlers) {
  TestSession session;
  DemoForm form;
  form.load();
  form.takeLog();
  // Posted, not sent, so the click waits in the queue and no handler has run by the next check.
  PostMessageA(form.Command1->hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.takeLog(), Log{});
  DoEvents();
  EXPECT_EQ(form.takeLog(), Log{"Command1_Click"});
}

// Every window of the form that shows shows something: more than one colour.
std::vector<std::string> blankControls(HWND form, const velmora::test::WindowPicture& picture) {
  std::vector<std::string> blank;
  RECT frame{};
  GetWindowRect(form, &frame);
  std::vector<HWND> children;
  // EnumChildWindows visits every descendant, not only direct children; the captureless lambda
  // serves as the callback and reaches the vector through LPARAM.
  EnumChildWindows(
      form,
      [](HWND child, LPARAM list) -> BOOL {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    RECT r{};
    GetWindowRect(child, &r);
    std::set<std::uint32_t> colours;
    // The picture covers the form's whole window, so each child's screen rectangle is shifted by
    // the form's window origin before indexing pixels.
    for (int y = r.top - frame.top; y < r.bottom - frame.top; ++y) {
      for (int x = r.left - frame.left; x < r.right - frame.left; ++x) colours.insert(picture.pixel(x, y));
    }
    // A single colour across the whole area means the window drew nothing but its background; its
    // class name says which kind of control it was.
    if (colours.size() < 2) {
      char name[64] = "";
      GetClassNameA(child, name, sizeof name);
      blank.push_back(name);
    }
  }
  return blank;
}

TEST(FormLifecycle, ScreenshotOfTheDemoFormShowsEveryControl) {
  TestSession session;
  DemoForm form;
  form.load();
  // Each change gives a control something to draw besides its background: a selected item, a
  // check, a moved thumb, a longer caption.
  form.List2->setSelected(0, true);
  form.Check1->setValue(1);
  form.HScroll1->setValue(6);
  form.Label1->setCaption("Label1 (windowless)");
  const auto picture = velmora::test::saveScreenshot(form.hwnd(), "forms-demo");
  ASSERT_FALSE(picture.pixels.empty());
  EXPECT_EQ(blankControls(form.hwnd(), picture), std::vector<std::string>{});
  form.Unload();
}

}  // namespace
}  // namespace forms::test
