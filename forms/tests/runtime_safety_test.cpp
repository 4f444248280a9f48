// What the runtime guarantees around handlers: none runs once tear-down has
// started, every failure reaches the one hook, names are checked at load.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/handler_failure.h"
#include "forms/program.h"
#include "tests/support/test_session.h"
#include "tests/support/scripted_prompts.h"

namespace forms::test {
namespace {

using Log = std::vector<std::string>;

// Four handlers throw a std::runtime_error with the same text, so every path that raises an event
// can be checked for one failure report; Form_Initialize and Text1_LostFocus act only when a test
// sets touchEarly or focusLog.
class FaultyForm : public Form {
 public:
  FaultyForm() : Form({.caption = "Faulty", .width = 4000, .height = 2400}) {
    bind(this, {
                   FORM_HANDLER(Form_Initialize),
                   FORM_HANDLER(Command1_Click),
                   FORM_HANDLER(Check1_Click),
                   FORM_HANDLER(Label1_Click),
                   FORM_HANDLER(Timer1_Timer),
                   FORM_HANDLER(Text1_LostFocus),
               });
  }
  FORM_CONTROL(CommandButton, Command1, {.left = 120, .top = 120, .width = 1500, .height = 400});
  FORM_CONTROL(CheckBox, Check1, {.left = 120, .top = 600, .width = 1500, .height = 300});
  FORM_CONTROL(Label, Label1, {.left = 120, .top = 1000, .width = 1500, .height = 300, .caption = "Label1"});
  FORM_CONTROL(TextBox, Text1, {.left = 1800, .top = 120, .width = 1500, .height = 300});
  FORM_CONTROL(Timer, Timer1, {.interval = 100});

  // When set, Form_Initialize writes to Text1 before the form has created its controls.
  bool touchEarly = false;
  Log* focusLog = nullptr;

  void Form_Initialize() {
    if (touchEarly) Text1->setText("too early");
  }
  void Command1_Click() { fail(); }
  void Check1_Click() { fail(); }
  void Label1_Click() { fail(); }
  void Timer1_Timer() { fail(); }
  void Text1_LostFocus() {
    if (focusLog) focusLog->push_back("Text1_LostFocus");
  }

 private:
  static void fail() { throw std::runtime_error("out of paper"); }
};

TEST(FormRuntime, AFormDestroyedWhileLoadedRunsNoHandlers) {
  TestSession session;
  Log log;
  auto form = std::make_unique<FaultyForm>();
  form->focusLog = &log;
  form->Show();
  // Moving focus from Text1 to Command1 shows LostFocus reaching its handler while the form is
  // alive.
  form->Text1->SetFocus();
  form->Command1->SetFocus();
  ASSERT_EQ(log, Log{"Text1_LostFocus"}) << "the focus events reach the handler";
  // Focus goes back to Text1, so destroying the form takes focus from it and would raise LostFocus
  // if handlers still ran.
  form->Text1->SetFocus();
  ASSERT_EQ(GetFocus(), form->Text1->hwnd());
  log.clear();
  // Destroys the form while it is loaded and shown; the log must stay empty.
  form.reset();
  EXPECT_EQ(log, Log{});
}

TEST(FormRuntime, AFailingHandlerFailsTheTestOnEveryPathAndTheFormGoesOn) {
  TestSession session;
  FaultyForm form;
  form.load();
  // The label is hit through the form's own window, 2 pixels inside its rectangle, by a
  // button-down and button-up pair.
  const RECT label = form.Label1->pixelRect();
  struct Case {
    const char* handler;
    std::function<void()> raise;
  };
  const Case cases[] = {
      {"Command1_Click", [&] { SendMessageA(form.Command1->hwnd(), BM_CLICK, 0, 0); }},
      {"Check1_Click", [&] { form.Check1->setValue(1); }},
      {"Label1_Click",
       [&] {
         SendMessageA(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.left + 2, label.top + 2));
         SendMessageA(form.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(label.left + 2, label.top + 2));
       }},
      {"Timer1_Timer", [&] { session.advance(100); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    // Each path must produce exactly one nonfatal test failure holding the handler's name and the
    // exception's text, and the form stays loaded after each.
    EXPECT_NONFATAL_FAILURE(c.raise(), std::string(c.handler) + " failed: out of paper");
    EXPECT_TRUE(form.loaded());
  }
  EXPECT_EQ(form.Check1->Value(), 1) << "the value was set before its handler failed";
}

TEST(FormRuntime, OutsideTestsAFailureIsShownToTheUserByName) {
  // Runs without a TestSession; reportFailure then shows the failure as an error box with an OK
  // button, answered by the queued IDOK.
  auto& prompts = velmora::test::scriptedPrompts();
  prompts.answer(IDOK);
  reportFailure({"Command1_Click", "out of paper"});
  ASSERT_EQ(prompts.messageBoxes().size(), 1u);
  EXPECT_EQ(prompts.messageBoxes()[0].text, "Command1_Click failed: out of paper");
  EXPECT_EQ(prompts.messageBoxes()[0].style, static_cast<unsigned>(MB_OK | MB_ICONERROR));
}

TEST(FormRuntime, TouchingAControlBeforeTheFormCreatedItNamesTheControl) {
  TestSession session;
  FaultyForm form;
  form.touchEarly = true;
  // The failure names the control, and the load still completes.
  EXPECT_NONFATAL_FAILURE(form.load(), "Form_Initialize failed: control Text1 was used before its form created it");
  EXPECT_TRUE(form.loaded());
  // The early write did not stick; Text1 has no text, as none is declared for it.
  EXPECT_EQ(form.Text1->Text(), "");
  // control<T>(name) throws std::logic_error both when the named control has another type and when
  // no control has that name.
  EXPECT_THROW(form.control<Label>("Text1"), std::logic_error);
  EXPECT_THROW(form.control<Label>("Nothing"), std::logic_error);
}

// A text box whose creation runs what the test gives it, as a control whose creation pumps
// messages would: ticks and posted messages then reach a form with some controls still missing.
class PumpingBox : public TextBox {
 public:
  using TextBox::TextBox;
  // Static, so it reaches every PumpingBox; a test must set it back to null when done, as the test
  // below does.
  static inline std::function<void()> whileCreated;

 protected:
  // Runs the callback before the box's own window exists, while controls declared after it are not
  // yet made.
  HWND createWindow(HWND parent, const RECT& rect) override {
    if (whileCreated) whileCreated();
    return TextBox::createWindow(parent, rect);
  }
};

class EarlyEventsForm : public Form {
 public:
  EarlyEventsForm() : Form({.caption = "Early events"}) {
    bind(this, {FORM_HANDLER(Form_Load), FORM_HANDLER(Timer1_Timer), FORM_HANDLER(Command1_Click)});
  }
  // Timer1 and Command1 come before Pump, so they exist when Pump's creation pumps; Text1, which
  // both handlers touch, comes after.
  FORM_CONTROL(Timer, Timer1, {.interval = 100});
  FORM_CONTROL(CommandButton, Command1, {.width = 1200, .height = 400});
  FORM_CONTROL(PumpingBox, Pump, {.top = 500, .width = 1200, .height = 300});
  FORM_CONTROL(TextBox, Text1, {.top = 900, .width = 1200, .height = 300});
  Log log;
  void Form_Load() { log.push_back("Form_Load"); }
  // Both touch a control declared after the one being made when they arrive.
  void Timer1_Timer() {
    Text1->setText("ticked");
    log.push_back("Timer1_Timer");
  }
  void Command1_Click() {
    Text1->setText(Text1->Text() + ", clicked");
    log.push_back("Command1_Click");
  }
};

TEST(FormRuntime, ATickOrPostedMessageArrivingWhileTheControlsAreMadeWaitsForThemAndForLoad) {
  TestSession session;
  EarlyEventsForm form;
  // Advancing 150 passes the timer's interval of 100, and DoEvents pumps the posted click, both
  // while Pump is being made.
  PumpingBox::whileCreated = [&] {
    session.advance(150);
    PostMessageA(form.Command1->hwnd(), BM_CLICK, 0, 0);
    DoEvents();
  };
  form.load();
  PumpingBox::whileCreated = nullptr;
  // Both events waited until every control was made and Load had run, then ran in the order they
  // arrived: tick, then click.
  EXPECT_EQ(form.log, (Log{"Form_Load", "Timer1_Timer", "Command1_Click"}));
  // The click's handler saw the text the tick had written.
  EXPECT_EQ(form.Text1->Text(), "ticked, clicked");
  // One more interval of 100 gives one more tick.
  session.advance(100);
  EXPECT_EQ(form.log.back(), "Timer1_Timer") << "the timer goes on ticking";
}

class MisboundForm : public Form {
 public:
  MisboundForm() : Form({.caption = "Misbound"}) {
    // Comand1_Click names a control that does not exist and Command1_Clik an event Command1 lacks;
    // both compile because the methods exist.
    bind(this, {FORM_HANDLER(Form_Load), FORM_HANDLER(Comand1_Click), FORM_HANDLER(Command1_Clik)});
  }
  FORM_CONTROL(CommandButton, Command1, {.width = 1200, .height = 400});
  void Form_Load() {}
  void Comand1_Click() {}
  void Command1_Clik() {}
};

TEST(FormRuntime, AHandlerWhoseControlOrEventDoesNotExistIsReportedAtLoad) {
  TestSession session;
  Log reported;
  // Collects the failures for as long as record lives, so they are checked here rather than
  // failing the test.
  FailureHookScope record([&](const HandlerFailure& f) { reported.push_back(f.what + ": " + f.text); });
  MisboundForm form;
  form.load();
  // Each misbinding is reported under the handler's name, with a text saying whether the control
  // or the event is unknown.
  EXPECT_EQ(reported, (Log{"Comand1_Click: the form has no control Comand1", "Command1_Clik: no event of that name"}));
}

// One control names a misspelt container, another a container declared after it.
class MisplacedForm : public Form {
 public:
  MisplacedForm() : Form({.caption = "Misplaced"}) {}
  // Frame2 is never declared.
  FORM_CONTROL(CheckBox, Check1, {.container = "Frame2", .width = 1200, .height = 300});
  FORM_CONTROL(Frame, Frame1, {.width = 2000, .height = 1000});
  FORM_CONTROL(CheckBox, Check2, {.container = "Frame1", .width = 1200, .height = 300});
  // Asks for element 0 of Frame1, which is declared as a single control, not an array.
  FORM_CONTROL(CheckBox, Check3, {.container = "Frame1", .containerIndex = 0, .width = 1200, .height = 300});
};

TEST(FormRuntime, AContainerUnknownOrDeclaredAfterItsControlFailsTheLoad) {
  TestSession session;
  Log reported;
  FailureHookScope record([&](const HandlerFailure& f) { reported.push_back(f.what + ": " + f.text); });
  MisplacedForm form;
  form.load();
  // A bad container stops the load; Check2, correctly inside Frame1, adds no report.
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(reported, (Log{"Check1: its container Frame2 is not declared before it",
                           "Check3: its container Frame1(0) is not declared before it"}));
}

// Refuses every top-level window while installed.
LRESULT CALLBACK refuseTopLevelWindows(int code, WPARAM wp, LPARAM lp) {
  // A WH_CBT hook that returns nonzero for HCBT_CREATEWND stops that window being created; only
  // windows with no parent are refused, so child windows pass.
  if (code == HCBT_CREATEWND && reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs->hwndParent == nullptr) return 1;
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(FormRuntime, AFormWhoseWindowCannotBeCreatedIsReportedAndStaysUnloaded) {
  TestSession session;
  FaultyForm form;
  // The hook watches only this thread's windows.
  HHOOK hook = SetWindowsHookExA(WH_CBT, refuseTopLevelWindows, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // The report names the form by its caption.
  EXPECT_NONFATAL_FAILURE(form.load(), "Form \"Faulty\" failed: its window could not be created");
  UnhookWindowsHookEx(hook);
  EXPECT_FALSE(form.loaded());
  // With the hook removed, the same form object loads.
  form.load();
  EXPECT_TRUE(form.loaded());
}

}  // namespace
}  // namespace forms::test
