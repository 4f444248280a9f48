/*
 * Records the top-level windows made by a root process and every process descended from it,
 * sampled every 10 ms on a background thread. Each sample takes a process snapshot, grows the
 * family of descended process ids, then enumerates top-level windows and keeps those owned by a
 * family member. Under mutex_, it updates one line per window in seen_ and the once-only lists of
 * pressable buttons and usable controls. stop() ends the thread, takes a last sample on the
 * calling thread and returns seen_.
 */
#include "tests/support/window_watch.h"

#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "core/services/handles.h"

namespace velmora::test {

namespace {

struct Process {
  DWORD parent = 0;
  std::string program;
};

// Empty when the snapshot cannot be taken.
std::map<DWORD, Process> runningProcesses() {
  std::map<DWORD, Process> processes;
  const core::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return processes;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (bool more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
    processes[entry.th32ProcessID] = {entry.th32ParentProcessID, entry.szExeFile};
  return processes;
}

// Either the class name or the caption, cut to 255 characters by the buffer.
std::string textOf(HWND window, bool className) {
  char text[256] = {};
  if (className)
    GetClassNameA(window, text, sizeof text);
  else
    GetWindowTextA(window, text, sizeof text);
  return text;
}

// Shown, enabled and not covered by another control of its window: what a click at its centre
// would reach.
bool pressable(HWND top, HWND button) {
  if (!IsWindowVisible(button) || !IsWindowEnabled(button)) return false;
  RECT rect{};
  GetWindowRect(button, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  HWND at = top;
  // Walks down through nested children at the button's centre, skipping hidden ones, until a
  // window has no deeper child there; the button counts only when that deepest window is itself.
  while (true) {
    POINT local = centre;
    ScreenToClient(at, &local);
    const HWND child = ChildWindowFromPointEx(at, local, CWP_SKIPINVISIBLE);
    if (!child || child == at) break;
    at = child;
  }
  return at == button;
}

// The classes of what takes no press and no typing: text, bars, and the pictures and frames the
// forms draw in.
bool usable(HWND control) {
  if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
  const std::string kind = textOf(control, true);
  // Class names are compared without regard to letter case.
  for (const char* inert : {"Static", "msctls_progress32", "VelmoraContainer"})
    if (lstrcmpiA(kind.c_str(), inert) == 0) return false;
  return true;
}

std::vector<HWND> childrenOf(HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM found) -> BOOL {
        // EnumChildWindows reaches descendants at every depth, not only direct children.
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

std::vector<HWND> buttonsOf(HWND window) {
  std::vector<HWND> buttons = childrenOf(window);
  std::erase_if(buttons, [](HWND child) { return lstrcmpiA(textOf(child, true).c_str(), "Button") != 0; });
  return buttons;
}

void addOnce(std::vector<std::string>& lines, const std::string& line) {
  if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

}  // namespace

WindowWatch::WindowWatch(DWORD rootProcess) : root_(rootProcess), family_{rootProcess} {
  sampler_ = std::thread([this] {
    while (!stopping_) {
      sample();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

WindowWatch::~WindowWatch() { stop(); }

std::vector<std::string> WindowWatch::usables() {
  const std::lock_guard lock(mutex_);
  return usables_;
}

std::vector<std::string> WindowWatch::pressables() {
  const std::lock_guard lock(mutex_);
  return pressables_;
}

std::vector<std::string> WindowWatch::stop() {
  if (sampler_.joinable()) {
    stopping_ = true;
    sampler_.join();
    // A last sample after the join catches windows made since the thread's final pass, with no
    // other thread running.
    sample();
  }
  const std::lock_guard lock(mutex_);
  return seen_;
}

// A process joins the family once its parent is in it: a process that has ended is still
// known by its id, so its children found later still count.
void WindowWatch::sample() {
  const std::map<DWORD, Process> processes = runningProcesses();
  // Passes repeat until one adds nothing, because the map is walked in id order: with root 100,
  // process 300 child of 100 and 50 child of 300, the first pass skips 50 and adds 300, and the
  // second adds 50.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [id, process] : processes)
      if (!family_.contains(id) && family_.contains(process.parent)) grew = family_.insert(id).second || grew;
  }
  struct Visit {
    WindowWatch* watch;
    const std::map<DWORD, Process>& processes;
  } visit{this, processes};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& v = *reinterpret_cast<Visit*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (!v.watch->family_.contains(owner)) return TRUE;
        const auto process = v.processes.find(owner);
        // A process that ended before the snapshot is named by its id.
        const std::string program = process == v.processes.end() ? std::to_string(owner) : process->second.program;
        const std::string what = textOf(window, true) + " \"" + textOf(window, false) + "\" ";
        // The handle, class and caption form the key, so a window whose caption changes gets a
        // further line.
        const std::string key = std::to_string(reinterpret_cast<uintptr_t>(window)) + what;
        const bool shown = IsWindowVisible(window);
        const std::string line = what + (shown ? "(shown)" : "(hidden)") + " of " + program;
        const std::lock_guard lock(v.watch->mutex_);
        // Hidden windows add no buttons or controls.
        for (HWND button : shown ? buttonsOf(window) : std::vector<HWND>{})
          if (pressable(window, button))
            addOnce(v.watch->pressables_, textOf(button, false) + " on " + textOf(window, false));
        for (HWND control : shown ? childrenOf(window) : std::vector<HWND>{})
          if (usable(control))
            addOnce(v.watch->usables_,
                    textOf(control, true) + " \"" + textOf(control, false) + "\" on " + textOf(window, false));
        // A window's first sight appends its line; later it is overwritten only while shown, so a
        // window shown once stays "(shown)".
        const auto [at, first] = v.watch->lineOf_.try_emplace(key, v.watch->seen_.size());
        if (first)
          v.watch->seen_.push_back(line);
        else if (shown)
          v.watch->seen_[at->second] = line;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&visit));
}

}  // namespace velmora::test
