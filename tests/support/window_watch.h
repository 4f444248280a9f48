// The window list watched while a program runs unattended: every top-level window that the
// program or a process it started ever makes, hidden ones too, sampled until the watch stops.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

class WindowWatch {
 public:
  // Watches the windows of `rootProcess` and of every process it starts, directly or not.
  explicit WindowWatch(DWORD rootProcess);
  ~WindowWatch();
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

  // Stops sampling (after one last sample) and gives each window seen once, as
  // "<class> \"<caption>\" (shown|hidden) of <program>", a window shown at any sample as shown.
  std::vector<std::string> stop();
  // Each button a person could have pressed at a sample (shown, enabled and on top where it lies),
  // once, as "<button caption> on <window caption>".
  std::vector<std::string> pressables();
  // Each control a person could press or type into at a sample, covered or not: shown and enabled
  // in a shown window, static text, progress bars and pictures aside; once, as
  // "<class> \"<caption>\" on <window caption>".
  std::vector<std::string> usables();

 private:
  void sample();

  DWORD root_;
  std::set<DWORD> family_;
  std::mutex mutex_;
  std::vector<std::string> seen_;
  std::map<std::string, size_t> lineOf_;  // a window's line in seen_
  std::vector<std::string> pressables_;
  std::vector<std::string> usables_;
  std::atomic<bool> stopping_{false};
  std::thread sampler_;
};

}  // namespace velmora::test
