// Window hooks of the list view control: a routine sees the messages that its
// tables register before (or after) the window's previous procedure runs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "controls/listview/message_table.h"

namespace core {

class HookRoutine {
 public:
  virtual ~HookRoutine() = default;
  // Setting handled keeps the previous procedure from running; result is the answer.
  virtual void HookWindowProcedure(bool before, bool& handled, LRESULT& result, HWND window, UINT message,
                                   WPARAM wParam, LPARAM lParam, LONG& userValue) = 0;
};

// Shows the failure in a warning box and writes it to the program's event log.
void ReportHookError(const std::string& routine, const std::string& text);

enum HookWhen : int { kHookBefore = 1, kHookAfter = 2 };

class MessageHooks {
 public:
  MessageHooks() = default;
  ~MessageHooks() { StopAllHooks(); }
  MessageHooks(const MessageHooks&) = delete;
  MessageHooks& operator=(const MessageHooks&) = delete;

  bool sc_Subclass(HWND window, LONG userValue, HookRoutine* routine);
  // The hook stops calling the routine at once and leaves the window as soon
  // as none of the window's messages is passing through it.
  void sc_UnSubclass(HWND window);
  void AddHookMessage(HWND window, UINT message, int when);
  void DeleteHookMessage(HWND window, UINT message, int when);
  LONG HookUserValue(HWND window);
  void setHookUserValue(HWND window, LONG value);
  // Newest first.
  void StopAllHooks();
  bool hooks(HWND window) const;

  struct Record;

 private:
  Record* zMap_hWnd(HWND window);
  // A destroyed window's record is dropped without a report.
  void forget(Record* record);
  static void callRoutine(Record& record, bool before, bool& handled, LRESULT& result, UINT message, WPARAM wp,
                          LPARAM lp);
  static LRESULT CALLBACK hookProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  std::vector<Record*> records_;
  bool started_ = false;
};

}  // namespace core
