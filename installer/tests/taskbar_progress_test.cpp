// The taskbar class against Wine's own taskbar list and against a recording
// implementation of the interface: what each member sends, the limits of the
// thumbnail toolbar, and the clicks on its buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/taskbar_progress.h"

namespace installer {
namespace {

// Records every call of the interface's members that the class uses.
class RecordingTaskbarList final : public ::ITaskbarList3 {
 public:
  // One string per recorded call, in call order, with the numeric arguments written into it.
  std::vector<std::string> calls;
  // A copy of the array passed to the last ThumbBarAddButtons, so the test can check ids, masks
  // and icons.
  std::vector<THUMBBUTTON> buttons;
  RECT clip{};
  // Both the tooltip and the overlay description land here, so it holds whichever of them was sent
  // last.
  std::wstring text;

  // Every interface is refused, so the class under test can reach this object only through the
  // pointer it was given.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count starts at 1 and nothing is freed when it falls to zero, so a stack instance may be
  // handed to a ComPtr.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }
  // The members the class does not use succeed without recording anything.
  HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG completed, ULONGLONG total) override {
    calls.push_back("SetProgressValue " + std::to_string(completed) + "/" + std::to_string(total));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG flags) override {
    calls.push_back("SetProgressState " + std::to_string(flags));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT count, LPTHUMBBUTTON added) override {
    calls.push_back("ThumbBarAddButtons " + std::to_string(count));
    // The array is copied because the caller's buttons need not outlive the call.
    buttons.assign(added, added + count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR description) override {
    calls.push_back("SetOverlayIcon");
    text = description;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR tooltip) override {
    calls.push_back("SetThumbnailTooltip");
    text = tooltip;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT* rectangle) override {
    calls.push_back("SetThumbnailClip");
    // The rectangle is read through the pointer, so the class must always pass one.
    clip = *rectangle;
    return S_OK;
  }

 private:
  ULONG references_ = 1;
};

// A plain window that counts the commands its own procedure receives.
class CountingWindow {
 public:
  // When a second window is built, the class is already registered and RegisterClassA fails.
  // CreateWindowExA then uses the earlier registration, which has the same procedure.
  CountingWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &CountingWindow::procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VelmoraTaskbarTestWindow";
    RegisterClassA(&windowClass);
    hwnd = CreateWindowExA(0, windowClass.lpszClassName, "Taskbar test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
    // The counter is shared by all windows, so each new window resets it for its own test.
    commands = 0;
  }
  ~CountingWindow() { DestroyWindow(hwnd); }
  // This reads the window's current procedure, so comparing it before and after a call shows
  // whether the window was subclassed.
  WNDPROC procedure() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)); }
  // Builds the command a thumbnail toolbar click sends: the button position in the low word and
  // THBN_CLICKED in the high word.
  void clickButton(int position) const { SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(position, THBN_CLICKED), 0); }

  HWND hwnd = nullptr;
  static inline int commands = 0;

 private:
  // Counts every WM_COMMAND that reaches the original procedure and leaves all handling to
  // DefWindowProcA.
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) ++commands;
    return DefWindowProcA(window, message, wParam, lParam);
  }
};

// Icons are cycled over five system ids. LoadIconA with no module returns shared handles, so
// separate calls give equal handles, which the button check relies on.
std::vector<HICON> icons(int count) {
  std::vector<HICON> list;
  for (int i = 0; i < count; ++i) list.push_back(LoadIconA(nullptr, MAKEINTRESOURCEA(32512 + i % 5)));
  return list;
}

TEST(TaskbarProgress, EachMemberSendsItsCallThroughTheSeam) {
  RecordingTaskbarList recorded;
  CountingWindow window;
  ITaskBarList3 taskbar{core::ComPtr<::ITaskbarList3>(&recorded)};
  EXPECT_EQ(taskbar.SetProgressValue(window.hwnd, 7, 41), S_OK);
  // TBPF_PAUSED has the value 8, which is why the recorded call reads "SetProgressState 8".
  EXPECT_EQ(taskbar.SetProgressState(window.hwnd, TBPF_PAUSED), S_OK);
  // The fourth number becomes the bottom edge, as the next checks show, so the arguments are
  // edges, not a width and height.
  taskbar.SetThumbnailClip(window.hwnd, 1, 2, 30, 40);
  EXPECT_EQ(recorded.clip.left, 1);
  EXPECT_EQ(recorded.clip.bottom, 40);
  taskbar.SetThumbnailTooltip(window.hwnd, "Installing MyApp");
  EXPECT_EQ(recorded.text, L"Installing MyApp");
  taskbar.SetOverlayIcon(window.hwnd, icons(1)[0], "Busy");
  EXPECT_EQ(recorded.text, L"Busy");
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"SetProgressValue 7/41", "SetProgressState 8", "SetThumbnailClip",
                                                      "SetThumbnailTooltip", "SetOverlayIcon"}));

  // Without the shell's object nothing is called and every member fails.
  CountingWindow other;
  const WNDPROC own = other.procedure();
  // An empty pointer stands for a missing shell object: created() is false and each member must
  // fail without touching the window.
  ITaskBarList3 none{core::ComPtr<::ITaskbarList3>()};
  EXPECT_FALSE(none.created());
  EXPECT_TRUE(FAILED(none.SetProgressValue(other.hwnd, 1, 2)));
  EXPECT_TRUE(FAILED(none.ThumbBarAddButtons(other.hwnd, 1, icons(1))));
  // A failed add must leave the window's own procedure in place.
  EXPECT_EQ(other.procedure(), own);
}

TEST(TaskbarProgress, TheThumbnailToolbarTakesOneToSevenButtonsOnceThroughTheSeam) {
  struct Case {
    int count;
    bool added;
  };
  // Zero and eight buttons are refused but still return S_OK. One and seven are added with a
  // single call.
  for (const Case c : {Case{0, false}, Case{8, false}, Case{1, true}, Case{7, true}}) {
    RecordingTaskbarList recorded;
    CountingWindow window;
    const WNDPROC own = window.procedure();
    ITaskBarList3 taskbar{core::ComPtr<::ITaskbarList3>(&recorded)};
    EXPECT_EQ(taskbar.ThumbBarAddButtons(window.hwnd, c.count, icons(8)), S_OK) << c.count;
    EXPECT_EQ(recorded.calls.size(), c.added ? 1u : 0u) << c.count;
    // The window is subclassed exactly when the buttons were added.
    EXPECT_EQ(window.procedure() != own, c.added) << c.count;
    if (!c.added) continue;
    ASSERT_EQ(recorded.buttons.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      // Each button shows only its icon, takes its position as id, and has no flags.
      EXPECT_EQ(recorded.buttons[i].dwMask, THB_ICON);
      EXPECT_EQ(recorded.buttons[i].iId, static_cast<UINT>(i));
      EXPECT_EQ(recorded.buttons[i].hIcon, icons(8)[i]);
      EXPECT_EQ(static_cast<int>(recorded.buttons[i].dwFlags), 0);
    }
    // A second add through the same object adds nothing.
    EXPECT_EQ(taskbar.ThumbBarAddButtons(window.hwnd, 2, icons(2)), S_OK);
    // The second add returned S_OK, yet the call count stays at one.
    EXPECT_EQ(recorded.calls.size(), 1u);
  }
}

TEST(TaskbarProgress, WinesTaskbarListTakesTheButtonsAndTheirClicksReachTheEventAndTheWindow) {
  // The shell's taskbar list is a COM object, so the thread joins an apartment before it is
  // created.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  CountingWindow window;
  const WNDPROC own = window.procedure();
  {
    // Default construction creates the shell's own object instead of a recording one.
    ITaskBarList3 taskbar;
    ASSERT_TRUE(taskbar.created());
    EXPECT_TRUE(SUCCEEDED(taskbar.SetProgressValue(window.hwnd, 5, 21)));
    std::vector<short> clicked;
    taskbar.ButtonClicked = [&clicked](short button) { clicked.push_back(button); };
    taskbar.ThumbBarAddButtons(window.hwnd, 8, icons(8));
    EXPECT_EQ(window.procedure(), own);  // eight are too many: nothing was added
    taskbar.ThumbBarAddButtons(window.hwnd, 3, icons(3));
    EXPECT_NE(window.procedure(), own);

    window.clickButton(0);
    window.clickButton(2);
    // BN_CLICKED with id 1 has the shape of a button command but not of a toolbar click, so it
    // must not reach ButtonClicked.
    SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);  // not a toolbar click
    EXPECT_EQ(clicked, (std::vector<short>{0, 2}));
    // All three commands reached the original procedure, so the subclass passes every message on.
    EXPECT_EQ(CountingWindow::commands, 3);  // the window still got every message
  }
  // The object gives the window its own procedure back when it goes.
  EXPECT_EQ(window.procedure(), own);
  // The inner scope has already destroyed the taskbar object, so it is released before COM is shut
  // down.
  CoUninitialize();
}

}  // namespace
}  // namespace installer
