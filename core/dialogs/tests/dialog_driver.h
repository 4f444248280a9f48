// Plays the user for a real modal dialog: a helper thread waits for the
// dialog's window to open in this process and then acts on it.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace core::testing {

class DialogDriver {
 public:
  // Waits for a dialog window ("#32770") of this process, with `title` unless
  // it is empty, and runs `action` on it from the helper thread.
  DialogDriver(std::string title, std::function<void(HWND)> action);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Whether the dialog was seen; read after the dialog call has returned.
  bool found() const { return found_; }

 private:
  void run();

  std::string title_;
  std::function<void(HWND)> action_;
  std::atomic<bool> found_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Presses a dialog button as a click would.
void pressButton(HWND dialog, int id);

}  // namespace core::testing
