/*
 * Finds a visible standard dialog window ("#32770") belonging to this process, optionally with an
 * exact title. DialogDriver's thread polls for that window, waits briefly, runs the action once
 * and then waits for the window to close. Setting stop_ ends both waiting loops.
 */
#include "core/dialogs/tests/dialog_driver.h"

#include <chrono>

namespace core::testing {

namespace {

struct Search {
  const std::string& title;
  HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first match; TRUE moves on to the next top-level
// window.
BOOL CALLBACK matchWindow(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  // A 16-byte buffer holds "#32770"; a longer class name is cut short and cannot match.
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770") return TRUE;
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  // An empty title accepts any dialog of this process.
  if (!search.title.empty() && search.title != text) return TRUE;
  search.found = window;
  return FALSE;
}

HWND findDialog(const std::string& title) {
  Search search{title};
  EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

DialogDriver::DialogDriver(std::string title, std::function<void(HWND)> action)
    : title_(std::move(title)), action_(std::move(action)), thread_([this] { run(); }) {}

DialogDriver::~DialogDriver() {
  // Ends either loop early; join then waits for the thread, so the lambda's captures stay alive
  // until it is done.
  stop_ = true;
  thread_.join();
}

void DialogDriver::run() {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + seconds(20);
  HWND dialog = nullptr;
  while (dialog == nullptr && !stop_ && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(50));
    dialog = findDialog(title_);
  }
  if (dialog == nullptr) return;
  // Let the dialog finish its own start-up before acting on it.
  std::this_thread::sleep_for(milliseconds(200));
  found_ = true;
  action_(dialog);
  // A press that did not take must not leave the test waiting forever.
  const auto closeBy = steady_clock::now() + seconds(10);
  while (!stop_ && IsWindow(dialog)) {
    std::this_thread::sleep_for(milliseconds(50));
    // After 10 seconds, IDCANCEL is posted every 50 ms until the window is gone or the driver
    // stops.
    if (steady_clock::now() > closeBy) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

void pressButton(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, id, 0); }

}  // namespace core::testing
