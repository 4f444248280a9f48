// The removal's worker thread: one job at a time runs off the window's thread, so the window
// keeps answering while folders go; the window's timers look whether the job has ended.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "uninstaller/removal_ports.h"

namespace uninstaller {

class RemovalWorker {
 public:
  using Job = std::function<void(RemovalProgress& progress)>;

  RemovalWorker() = default;
  // Waits for a job that still runs: its ports and guard live no longer than the window.
  ~RemovalWorker();
  RemovalWorker(const RemovalWorker&) = delete;
  RemovalWorker& operator=(const RemovalWorker&) = delete;

  // Runs job on a thread of its own; a job that still runs is waited for first.
  void start(Job job);
  bool running() const { return thread_.joinable() && !done_; }
  // Collects the ended job's thread; false when the job stopped on an exception.
  bool finish();
  // Lets the window's messages run until the job has ended, then collects it.
  bool waitLettingMessagesRun();
  // The last status line the job set.
  std::string status() const;

 private:
  class Status final : public RemovalProgress {
   public:
    explicit Status(RemovalWorker& worker) : worker_(worker) {}
    void status(const std::string& text) override;
    void runPendingMessages() override {}

   private:
    RemovalWorker& worker_;
  };

  std::thread thread_;
  std::atomic<bool> done_{true};
  std::atomic<bool> failed_{false};
  mutable std::mutex statusLock_;
  std::string status_;
};

}  // namespace uninstaller
