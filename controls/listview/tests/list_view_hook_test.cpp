// The window hooks: their failure reports, their tables and their removal.
#include "controls/listview/list_view_hook.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/listview/ctl_list_view.h"
#include "controls/listview/list_view_sort_binding.h"
#include "controls/listview/tests/list_view_form.h"
#include "tests/support/scripted_prompts.h"

namespace core {
namespace {

using velmora::test::scriptedPrompts;

// A plain static window of this process; the destructor skips it if a test has already destroyed
// it.
struct Window {
  Window() : hwnd(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)) {}
  ~Window() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  HWND hwnd;
};

// Counts what it sees and can remove its own hook from inside a message.
struct Counter : HookRoutine {
  MessageHooks* hooks = nullptr;
  int seen = 0;
  bool unhookInside = false;
  bool swallow = false;
  // Setting handled with result 77 keeps the window's own procedure from running.
  void HookWindowProcedure(bool, bool& handled, LRESULT& result, HWND window, UINT, WPARAM, LPARAM, LONG&) override {
    ++seen;
    if (swallow) {
      handled = true;
      result = 77;
    }
    // Unhooks while this message is still passing through the hook.
    if (unhookInside) hooks->sc_UnSubclass(window);
  }
};

// Each expected report is answered with OK; the test ends with none left over.
class ScriptedReports {
 public:
  // Each queued IDOK answers one box; the destructor fails the test if any answer is left unused.
  explicit ScriptedReports(int count) {
    for (int i = 0; i < count; ++i) scriptedPrompts().answer(IDOK);
  }
  ~ScriptedReports() { EXPECT_EQ(scriptedPrompts().unusedAnswers(), 0u); }
};

std::string lastBox() {
  const auto& boxes = scriptedPrompts().messageBoxes();
  if (boxes.empty()) return {};
  // The caption and text of the newest box, joined by " | ".
  return boxes.back().caption + " | " + boxes.back().text;
}

// A null handle, another process's window and a missing routine are each refused with a warning
// box, and so is unhooking a window that was never hooked.
TEST(ListViewHook, RefusedWindowsAreReported) {
  ScriptedReports reports(4);
  MessageHooks hooks;
  Counter counter;
  EXPECT_FALSE(hooks.sc_Subclass(nullptr, 0, &counter));
  EXPECT_EQ(lastBox(), "Error in ctlListView.sc_Subclass | Invalid window handle.");
  EXPECT_EQ(scriptedPrompts().messageBoxes().back().style, static_cast<unsigned>(MB_ICONWARNING));

  Window window;
  EXPECT_FALSE(hooks.sc_Subclass(GetDesktopWindow(), 0, &counter));
  EXPECT_EQ(lastBox(), "Error in ctlListView.sc_Subclass | Window handle belongs to another process.");
  EXPECT_FALSE(hooks.sc_Subclass(window.hwnd, 0, nullptr));
  EXPECT_EQ(lastBox(), "Error in ctlListView.sc_Subclass | Callback method not found.");

  hooks.sc_UnSubclass(window.hwnd);
  EXPECT_EQ(lastBox(), "Error in ctlListView.sc_UnSubclass | Window handle isn't subclassed.");
}

// A second sc_Subclass on a hooked window is refused, and the first hook still sees only its
// registered message.
TEST(ListViewHook, SecondHookOnOneWindowIsRefusedAndTheFirstKeepsWorking) {
  ScriptedReports reports(3);
  MessageHooks hooks;
  Counter counter;
  Window window;
  ASSERT_TRUE(hooks.sc_Subclass(window.hwnd, 0, &counter));
  hooks.AddHookMessage(window.hwnd, WM_USER, kHookBefore);
  EXPECT_FALSE(hooks.sc_Subclass(window.hwnd, 0, &counter));
  EXPECT_EQ(lastBox(), "Error in ctlListView.sc_Subclass | Window handle is already subclassed.");
  SendMessageA(window.hwnd, WM_USER, 0, 0);
  SendMessageA(window.hwnd, WM_USER + 1, 0, 0);  // not registered
  EXPECT_EQ(counter.seen, 1);

  Window other;
  hooks.AddHookMessage(other.hwnd, WM_USER, kHookBefore);
  // The report names zMap_hWnd, the lookup that failed.
  EXPECT_EQ(lastBox(), "Error in ctlListView.zMap_hWnd | Window handle isn't subclassed.");
  hooks.DeleteHookMessage(window.hwnd, WM_USER + 5, kHookBefore);
  // WM_USER + 5 appears in hex without leading zeros.
  EXPECT_EQ(lastBox(), "Error in ctlListView.zDelMsg | Message &H405 not found in table.");
}

// 32 additions fill MSG_ENTRIES; the 33rd gives exactly one overflow box and is not registered,
// while the 32nd still reaches the routine.
TEST(ListViewHook, ThirtyThirdMessageOverflowsTheTable) {
  ScriptedReports reports(1);
  MessageHooks hooks;
  Counter counter;
  Window window;
  ASSERT_TRUE(hooks.sc_Subclass(window.hwnd, 0, &counter));
  for (UINT m = 0; m < 32; ++m) hooks.AddHookMessage(window.hwnd, WM_USER + m, kHookBefore);
  const size_t boxes = scriptedPrompts().messageBoxes().size();
  hooks.AddHookMessage(window.hwnd, WM_USER + 32, kHookBefore);
  ASSERT_EQ(scriptedPrompts().messageBoxes().size(), boxes + 1);
  EXPECT_EQ(lastBox(),
            "Error in ctlListView.zAddMsg | Message table overflow. Either increase the value of Const "
            "MSG_ENTRIES or use ALL_MESSAGES instead of specific message values.");
  SendMessageA(window.hwnd, WM_USER + 32, 0, 0);
  SendMessageA(window.hwnd, WM_USER + 31, 0, 0);
  EXPECT_EQ(counter.seen, 1);
}

// A swallowed WM_SETTEXT answers 77 and leaves the text unchanged; once the routine unhooks itself
// mid-message, later messages bypass it and reach the window.
TEST(ListViewHook, HandledMessagesSkipTheWindowAndRemovalInsideAMessageIsSafe) {
  MessageHooks hooks;
  Counter counter;
  counter.hooks = &hooks;
  Window window;
  ASSERT_TRUE(hooks.sc_Subclass(window.hwnd, 0, &counter));
  hooks.AddHookMessage(window.hwnd, WM_SETTEXT, kHookBefore);
  counter.swallow = true;
  EXPECT_EQ(SendMessageA(window.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed")), 77);
  char text[16] = {};
  GetWindowTextA(window.hwnd, text, sizeof text);
  EXPECT_STREQ(text, "");

  counter.swallow = false;
  counter.unhookInside = true;
  SendMessageA(window.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"));
  EXPECT_FALSE(hooks.hooks(window.hwnd));
  SendMessageA(window.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("again"));
  EXPECT_EQ(counter.seen, 2);
  GetWindowTextA(window.hwnd, text, sizeof text);
  EXPECT_STREQ(text, "again");
}

// Throws from inside the hook routine.
struct Failing : HookRoutine {
  void HookWindowProcedure(bool, bool&, LRESULT&, HWND, UINT, WPARAM, LPARAM, LONG&) override {
    throw std::runtime_error("out of paper");
  }
};

// Under the test session, the routine's exception is reported as a non-fatal test failure, and the
// message still reaches the window, which takes the text.
TEST(ListViewHook, ARoutinesFailureIsReportedAndTheWindowGoesOn) {
  forms::TestSession session;
  MessageHooks hooks;
  Failing failing;
  Window window;
  ASSERT_TRUE(hooks.sc_Subclass(window.hwnd, 0, &failing));
  hooks.AddHookMessage(window.hwnd, WM_SETTEXT, kHookBefore);
  EXPECT_NONFATAL_FAILURE(SendMessageA(window.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set")),
                          "HookWindowProcedure failed: out of paper");
  char text[16] = {};
  GetWindowTextA(window.hwnd, text, sizeof text);
  EXPECT_STREQ(text, "set");
}

// Destroying a hooked window drops its record without any call; StopAllHooks removes the rest.
TEST(ListViewHook, DestroyedWindowLeavesTheTable) {
  MessageHooks hooks;
  Counter counter;
  Window first, second;
  ASSERT_TRUE(hooks.sc_Subclass(first.hwnd, 0, &counter));
  ASSERT_TRUE(hooks.sc_Subclass(second.hwnd, 0, &counter));
  DestroyWindow(first.hwnd);
  EXPECT_FALSE(hooks.hooks(first.hwnd));
  EXPECT_TRUE(hooks.hooks(second.hwnd));
  hooks.StopAllHooks();
  EXPECT_FALSE(hooks.hooks(second.hwnd));
}

// A null routine or a binding number other than 0 or 1 gives no callback and a box with the stop
// icon.
TEST(ListViewHook, SortBindingRefusesMissingRoutinesAndNumbers) {
  ScriptedReports reports(2);
  forms::TestSession session;
  test::PacksForm form;
  ctlListView& owner = *form.List1;
  EXPECT_EQ(cb_Callback(owner, nullptr, 0), nullptr);
  EXPECT_EQ(lastBox(), "Error in ctlListView.cb_Callback | Callback address not found.");
  EXPECT_EQ(scriptedPrompts().messageBoxes().back().style, static_cast<unsigned>(MB_ICONSTOP));
  EXPECT_EQ(cb_Callback(owner, &ctlListView::CompareText, 2), nullptr);
  EXPECT_EQ(lastBox(), "Error in ctlListView.cb_Callback | nThunkNo doesn't exist.");
  form.discard();
}

}  // namespace
}  // namespace core
