/*
 * Finds and presses another process's windows for tests. Each wait polls until a deadline on
 * GetTickCount64. The waits for a window, a caption or a pressable button first close any standard
 * dialog the process shows, keeping its caption and static texts in dialogs_ so a test can report
 * them. waitForOpenDialog leaves dialogs open and returns the first one. Windows come from
 * enumerating the process's visible top-level windows and their children, and click posts a
 * BN_CLICKED command to the button's parent.
 */
#include "frontend/packaging/tests/window_driver.h"

#include <vector>

namespace frontend::test {
namespace {

std::string textOf(HWND window) {
  char text[1024] = {};
  // Text longer than the buffer is cut to 1023 characters.
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string classOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A message box's text as a person reads it: the prompt layer breaks a word too wide for the
// screen (a long path) with a bare line end, which reads as the one word it is.
std::string readAsOneText(std::string text) {
  // Example: "C:\\lo\nng\r\nnext" becomes "C:\\long\r\nnext". A bare "\n" is erased and the search
  // resumes at the same place, while a "\r\n" is stepped past.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    if (at > 0 && text[at - 1] == '\r') {
      ++at;
    } else {
      text.erase(at, 1);
    }
  }
  return text;
}

std::vector<HWND> topLevelWindows(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{processId, {}};
  // The lambda captures nothing, so it converts to the callback. The Search struct travels through
  // LPARAM, and returning TRUE keeps the enumeration going.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->processId && IsWindowVisible(window)) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> childWindows(HWND window) {
  std::vector<HWND> found;
  // EnumChildWindows visits all descendants, so controls nested in panels are found too.
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void WindowDriver::closeDialogs() {
  for (HWND window : topLevelWindows(processId_)) {
    // "#32770" is the system dialog class, which message boxes use.
    if (classOf(window) != "#32770") continue;
    std::string text = textOf(window);
    for (HWND child : childWindows(window))
      if (classOf(child) == "Static") text += " | " + readAsOneText(textOf(child));
    dialogs_ += text + "\n";
    // Posted rather than sent, so this call does not wait on the other process's message loop.
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
}

HWND WindowDriver::waitForWindow(const std::string& caption, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    // Closing dialogs before each look keeps a blocking prompt from holding the wanted window
    // back.
    closeDialogs();
    for (HWND window : topLevelWindows(processId_))
      if (textOf(window) == caption) return window;
    Sleep(100);
  } while (GetTickCount64() < end);
  return nullptr;
}

HWND WindowDriver::button(HWND window, const std::string& caption) const {
  for (HWND child : childWindows(window))
    if (_stricmp(classOf(child).c_str(), "Button") == 0 && IsWindowVisible(child) && textOf(child) == caption)
      return child;
  return nullptr;
}

bool WindowDriver::waitForCaption(HWND button, const std::string& caption, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    closeDialogs();
    if (IsWindowVisible(button) && textOf(button) == caption) return true;
    Sleep(100);
  } while (GetTickCount64() < end);
  return false;
}

HWND WindowDriver::waitForPressable(HWND window, const std::string& caption, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    closeDialogs();
    if (HWND found = button(window, caption); found != nullptr && IsWindowEnabled(found)) return found;
    Sleep(100);
  } while (GetTickCount64() < end);
  return nullptr;
}

HWND WindowDriver::waitForOpenDialog(DWORD milliseconds) const {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  do {
    for (HWND window : topLevelWindows(processId_))
      if (classOf(window) == "#32770") return window;
    // Polls every 50 ms and closes nothing, since the dialog it waits for is the one wanted.
    Sleep(50);
  } while (GetTickCount64() < end);
  return nullptr;
}

void WindowDriver::click(HWND button) {
  // The parent receives the control id and BN_CLICKED, as it would from a real click; the button
  // itself gets no mouse input.
  PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

}  // namespace frontend::test
