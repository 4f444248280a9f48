/*
 * Subclasses windows of this process through the common controls' SetWindowSubclass and hands
 * chosen messages to a HookRoutine, before or after the default procedure. Each hooked window gets
 * one Record holding its routine, a user value and two message tables, which hookProcedure
 * consults on every message. A record leaves the list on sc_UnSubclass, StopAllHooks or the
 * window's WM_NCDESTROY, but it is freed only once no hookProcedure frame for it is still running.
 * Errors show a warning box and are written to the event log.
 */
#include "controls/listview/list_view_hook.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "core/dialogs/prompts.h"
#include "forms/handler_failure.h"
#include "forms/program.h"

namespace core {

// inProgress counts the running hookProcedure frames for the window. shutdown marks a record
// already taken off the list and waiting to be freed.
struct MessageHooks::Record {
  MessageHooks* owner;
  HWND window;
  HookRoutine* routine;
  LONG userValue;
  MessageTable before;
  MessageTable after;
  int inProgress = 0;
  bool shutdown = false;
};

namespace {

constexpr char kClassName[] = "ctlListView";

// The source is the application title, or the class name when the title is empty. If the source
// cannot be registered, nothing is written.
void writeEventLog(const std::string& entry) {
  std::string source = forms::appTitle();
  if (source.empty()) source = kClassName;
  HANDLE log = RegisterEventSourceA(nullptr, source.c_str());
  if (log == nullptr) return;
  const char* strings[] = {entry.c_str()};
  ReportEventA(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
  DeregisterEventSource(log);
}

// Calls the table's add or delete member for the message, and reports either a full table or an
// absent message.
void applyToTable(MessageTable& table, TableChange (MessageTable::*change)(std::uint32_t), UINT message) {
  switch ((table.*change)(message)) {
    case TableChange::Overflow:
      ReportHookError("zAddMsg", overflowText());
      break;
    case TableChange::NotFound:
      ReportHookError("zDelMsg", notFoundText(message));
      break;
    case TableChange::Done:
      break;
  }
}

}  // namespace

void MessageHooks::callRoutine(Record& record, bool before, bool& handled, LRESULT& result, UINT message, WPARAM wp,
                               LPARAM lp) {
  try {
    record.routine->HookWindowProcedure(before, handled, result, record.window, message, wp, lp, record.userValue);
  } catch (...) {
    // A host handler's failure must not unwind through the system's window code.
    forms::reportCurrentException("HookWindowProcedure");
    // In the before pass, this lets the default procedure still run after a failure.
    handled = false;
  }
}

void ReportHookError(const std::string& routine, const std::string& text) {
  MessageBoxRequest request;
  request.text = text + ".";
  request.caption = std::string("Error in ") + kClassName + "." + routine;
  request.style = MB_ICONWARNING;
  prompts().messageBox(request);
  writeEventLog(std::string(kClassName) + "." + routine + ": " + text);
}

bool MessageHooks::sc_Subclass(HWND window, LONG userValue, HookRoutine* routine) {
  constexpr char kRoutine[] = "sc_Subclass";
  if (!IsWindow(window)) {
    ReportHookError(kRoutine, "Invalid window handle");
    return false;
  }
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) {
    ReportHookError(kRoutine, "Window handle belongs to another process");
    return false;
  }
  if (routine == nullptr) {
    ReportHookError(kRoutine, "Callback method not found");
    return false;
  }
  // The record is allocated before the duplicate check, so both that path and a failed
  // SetWindowSubclass free it again.
  auto* record = new (std::nothrow) Record{this, window, routine, userValue, {}, {}};
  if (record == nullptr) {
    ReportHookError(kRoutine, "VirtualAlloc failed, error: " + std::to_string(ERROR_NOT_ENOUGH_MEMORY));
    return false;
  }
  if (hooks(window)) {
    ReportHookError(kRoutine, "Window handle is already subclassed");
    delete record;
    return false;
  }
  // The record is both the subclass id and the reference data: hookProcedure reads it back from
  // data, and removal finds the subclass by it.
  if (!SetWindowSubclass(window, hookProcedure, reinterpret_cast<UINT_PTR>(record),
                         reinterpret_cast<DWORD_PTR>(record))) {
    const DWORD error = GetLastError();
    ReportHookError(kRoutine, "SetWindowLong failed, error #" + std::to_string(error));
    delete record;
    return false;
  }
  // This stays set once any window has been hooked, so later lookups of an unknown window report
  // it as not subclassed.
  started_ = true;
  records_.push_back(record);
  return true;
}

bool MessageHooks::hooks(HWND window) const {
  return std::any_of(records_.begin(), records_.end(), [window](const Record* r) { return r->window == window; });
}

MessageHooks::Record* MessageHooks::zMap_hWnd(HWND window) {
  if (!started_) {
    ReportHookError("zMap_hWnd", "Subclassing hasn't been started");
    return nullptr;
  }
  for (Record* r : records_) {
    if (r->window == window) return r;
  }
  ReportHookError("zMap_hWnd", "Window handle isn't subclassed");
  return nullptr;
}

void MessageHooks::sc_UnSubclass(HWND window) {
  if (!started_) {
    ReportHookError("sc_UnSubclass", "Window handle isn't subclassed");
    return;
  }
  Record* record = zMap_hWnd(window);
  if (record == nullptr) return;
  forget(record);
}

// Clearing the tables means no routine runs for any later message, even in frames still active.
// The record must be in records_, which holds when coming from sc_UnSubclass and from WM_NCDESTROY
// before shutdown is set.
void MessageHooks::forget(Record* record) {
  record->shutdown = true;
  record->before.clear();
  record->after.clear();
  records_.erase(std::find(records_.begin(), records_.end(), record));
  if (record->inProgress == 0) {
    RemoveWindowSubclass(record->window, hookProcedure, reinterpret_cast<UINT_PTR>(record));
    delete record;
  }
}

void MessageHooks::AddHookMessage(HWND window, UINT message, int when) {
  Record* record = zMap_hWnd(window);
  if (record == nullptr) return;
  if (when & kHookBefore) applyToTable(record->before, &MessageTable::zAddMsg, message);
  if (when & kHookAfter) applyToTable(record->after, &MessageTable::zAddMsg, message);
}

void MessageHooks::DeleteHookMessage(HWND window, UINT message, int when) {
  Record* record = zMap_hWnd(window);
  if (record == nullptr) return;
  if (when & kHookBefore) applyToTable(record->before, &MessageTable::zDelMsg, message);
  if (when & kHookAfter) applyToTable(record->after, &MessageTable::zDelMsg, message);
}

// 0 is also returned for an unhooked window, so it cannot be told apart from a stored 0.
LONG MessageHooks::HookUserValue(HWND window) {
  Record* record = zMap_hWnd(window);
  return record ? record->userValue : 0;
}

void MessageHooks::setHookUserValue(HWND window, LONG value) {
  if (Record* record = zMap_hWnd(window)) record->userValue = value;
}

// Each pass erases the last record from the list, whether it is in progress or not, so the loop
// ends.
void MessageHooks::StopAllHooks() {
  while (!records_.empty()) sc_UnSubclass(records_.back()->window);
}

LRESULT CALLBACK MessageHooks::hookProcedure(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT_PTR,
                                             DWORD_PTR data) {
  auto* record = reinterpret_cast<Record*>(data);
  // The whole pass counts as in progress, so a removal from inside the routine
  // or from a nested message never frees the record under this frame.
  ++record->inProgress;
  // The window's final message takes the record off the list. With inProgress already at least 1,
  // the free waits until the end of this frame, and the cleared tables keep the routine from
  // seeing this message.
  if (message == WM_NCDESTROY && !record->shutdown) record->owner->forget(record);
  bool handled = false;
  LRESULT result = 0;
  // A routine that sets handled in the before pass skips both the default procedure and the after
  // pass, and its result is returned.
  if (record->before.registers(message)) callRoutine(*record, true, handled, result, message, wp, lp);
  if (!handled) {
    result = DefSubclassProc(window, message, wp, lp);
    if (record->after.registers(message)) callRoutine(*record, false, handled, result, message, wp, lp);
  }
  if (--record->inProgress == 0 && record->shutdown) {
    RemoveWindowSubclass(window, hookProcedure, reinterpret_cast<UINT_PTR>(record));
    delete record;
  }
  return result;
}

}  // namespace core
