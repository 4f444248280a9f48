// Drives another process's window from a test as a person would: finds its
// top-level window by caption and its buttons by caption, and clicks them.
// Any dialog box the process shows is a failure, reported with its text and
// closed so that nothing waits on it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace frontend::test {

class WindowDriver {
 public:
  explicit WindowDriver(DWORD processId) : processId_(processId) {}

  // Waits up to the time for a visible top-level window of the process with
  // this caption.
  HWND waitForWindow(const std::string& caption, DWORD milliseconds);
  // A visible button of the window with this caption, or none.
  HWND button(HWND window, const std::string& caption) const;
  // Waits up to the time for the button to be visible with this caption.
  bool waitForCaption(HWND button, const std::string& caption, DWORD milliseconds);
  // Waits up to the time for a visible button with this caption that takes presses, as a person
  // waits for a greyed button or one whose caption the program has still to set; none at the end.
  HWND waitForPressable(HWND window, const std::string& caption, DWORD milliseconds);
  // Waits up to the time for a dialog box of the process and leaves it open; none at the end.
  HWND waitForOpenDialog(DWORD milliseconds) const;
  // Clicks as the button itself would report a click to its parent.
  static void click(HWND button);
  DWORD processId() const { return processId_; }
  // The texts of the dialog boxes the process showed (each was closed).
  const std::string& dialogs() const { return dialogs_; }

 private:
  void closeDialogs();

  DWORD processId_;
  std::string dialogs_;
};

}  // namespace frontend::test
