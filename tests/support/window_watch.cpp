#include "tests/support/window_watch.h"

#include <tlhelp32.h>

#include <chrono>
#include <map>

#include "core/services/handles.h"

namespace velmora::test {

namespace {

struct Process {
  DWORD parent = 0;
  std::string program;
};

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

std::string textOf(HWND window, bool className) {
  char text[256] = {};
  if (className)
    GetClassNameA(window, text, sizeof text);
  else
    GetWindowTextA(window, text, sizeof text);
  return text;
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

std::vector<std::string> WindowWatch::stop() {
  if (sampler_.joinable()) {
    stopping_ = true;
    sampler_.join();
    sample();
  }
  const std::lock_guard lock(mutex_);
  return seen_;
}

// A process joins the family once its parent is in it: a process that has ended is still
// known by its id, so its children found later still count.
void WindowWatch::sample() {
  const std::map<DWORD, Process> processes = runningProcesses();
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
        const std::string program = process == v.processes.end() ? std::to_string(owner) : process->second.program;
        const std::string what = textOf(window, true) + " \"" + textOf(window, false) + "\" ";
        const std::string key = std::to_string(reinterpret_cast<uintptr_t>(window)) + what;
        const bool shown = IsWindowVisible(window);
        const std::string line = what + (shown ? "(shown)" : "(hidden)") + " of " + program;
        const std::lock_guard lock(v.watch->mutex_);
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
