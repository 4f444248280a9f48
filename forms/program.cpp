/*
 * Holds the single program-wide state and runs the message loop around it. Loading and unloading
 * forms maintains the list of loaded forms. When that list empties, or when End discards every
 * form, the program is marked ended and a running loop is told to quit. Controls of unloaded forms
 * wait in a graveyard until no handler is on the stack, which HandlerScope tracks with a depth
 * count.
 */
#include "forms/program.h"

#include <windows.h>

#include <algorithm>

#include "core/dialogs/prompts.h"
#include "core/services/handles.h"
#include "core/services/message_pump.h"
#include "forms/form.h"
#include "forms/program_state.h"

namespace forms {
namespace detail {

ProgramState& program() {
  static ProgramState state;
  return state;
}

void formLoaded(Form& form) {
  auto& forms = program().loadedForms;
  // Loading a form twice adds it only once, and any load clears the ended mark.
  if (std::find(forms.begin(), forms.end(), &form) == forms.end()) forms.push_back(&form);
  program().ended = false;
}

void formUnloaded(Form& form) {
  auto& state = program();
  std::erase(state.loadedForms, &form);
  if (state.lastActive == &form) state.lastActive = nullptr;
  if (state.loadedForms.empty()) {
    state.ended = true;
    // A quit is posted only while the loop runs; otherwise runMessageLoop sees ended and returns
    // at once.
    if (state.loopRunning) PostQuitMessage(0);
  }
}

bool isLoadedForm(const void* form) {
  const auto& forms = program().loadedForms;
  return std::find(forms.begin(), forms.end(), form) != forms.end();
}

void bury(std::vector<std::unique_ptr<Control>> controls) {
  auto& grave = program().graveyard;
  for (auto& c : controls) grave.push_back(std::move(c));
  // Outside any handler nothing can still be returning through these controls, so they are freed
  // at once.
  if (program().handlerDepth == 0) grave.clear();
}

HandlerScope::~HandlerScope() {
  // The outermost scope to close frees everything buried while handlers ran.
  if (--program().handlerDepth == 0) program().graveyard.clear();
}

int screenDpi() {
  static const int dpi = [] {
    const core::WindowDc dc(nullptr);
    // The value is read once per process; it is 96 when the screen DC or its value is unavailable.
    const int value = dc ? GetDeviceCaps(dc.get(), LOGPIXELSX) : 96;
    return value > 0 ? value : 96;
  }();
  return dpi;
}

}  // namespace detail

namespace {

bool tabMovesFocus(MSG& msg) {
  const LRESULT wants = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  // A control that wants Tab keeps it; otherwise moveFocusByTab moves the focus, backwards while
  // Shift is held.
  if (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  return moveFocusByTab(msg.hwnd, GetKeyState(VK_SHIFT) < 0);
}

}  // namespace

void DoEvents() { core::runPendingMessages(); }

int runMessageLoop() {
  auto& state = detail::program();
  if (state.ended || state.loadedForms.empty()) return 0;
  state.loopRunning = true;
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    // Tab is handled before IsDialogMessage, so focus follows this code's order, and a Tab that
    // moved focus is not dispatched.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && tabMovesFocus(msg)) continue;
    if (root && IsDialogMessageA(root, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    // A handler can set ended, so the flag is checked after each dispatch.
    if (state.ended) break;
  }
  state.loopRunning = false;
  return 0;
}

void End() {
  auto& state = detail::program();
  state.endCalled = true;
  // A copy is walked, so the loop is not disturbed if discarding a form changes loadedForms.
  const auto forms = state.loadedForms;
  for (Form* form : forms) form->discard();
  state.ended = true;
  if (state.loopRunning) PostQuitMessage(0);
}

bool programEnded() { return detail::program().ended; }

const std::string& appTitle() { return detail::program().title; }
void setAppTitle(std::string title) { detail::program().title = std::move(title); }

int MsgBox(const std::string& prompt, unsigned buttons, const std::string& title, const Form* owner) {
  core::MessageBoxRequest request;
  request.text = prompt;
  request.caption = title.empty() ? appTitle() : title;
  request.style = buttons;
  // The message box is owned by the form's window when a form is given, and is unowned otherwise.
  request.owner = owner ? owner->hwnd() : nullptr;
  return core::prompts().messageBox(request);
}

bool windowsCanBeMade() {
  // A hidden pop-up of a system class: made and destroyed without a message reaching any form.
  const HWND probe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // The window is destroyed at once; only whether it could be created matters.
  if (!probe) return false;
  DestroyWindow(probe);
  return true;
}

bool headless() { return detail::program().headless; }
void setHeadless(bool headless) { detail::program().headless = headless; }

}  // namespace forms
