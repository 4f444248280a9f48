/*
 * Runs one removal job on a thread of its own while the window's thread polls for its end. The job
 * writes its status line through a Status object that holds the shared lock, and reports a thrown
 * exception through an atomic flag that finish reads after joining.
 */
#include "uninstaller/removal_worker.h"

#include <windows.h>

#include "core/services/message_pump.h"

namespace uninstaller {
namespace {

constexpr DWORD kPollMs = 10;

}  // namespace

RemovalWorker::~RemovalWorker() {
  if (thread_.joinable()) thread_.join();
}

void RemovalWorker::start(Job job) {
  // The earlier job is joined first: assigning to a thread that is still joinable would end the
  // program.
  finish();
  done_ = false;
  failed_ = false;
  {
    const std::lock_guard<std::mutex> lock(statusLock_);
    status_.clear();
  }
  thread_ = std::thread([this, job = std::move(job)] {
    Status progress(*this);
    // No exception may leave the thread: it would end the program with the removal half done.
    try {
      job(progress);
    } catch (...) {
      failed_ = true;
    }
    done_ = true;
  });
}

bool RemovalWorker::finish() {
  if (thread_.joinable()) thread_.join();
  return !failed_;
}

bool RemovalWorker::waitLettingMessagesRun() {
  while (running()) {
    core::runPendingMessages();
    Sleep(kPollMs);
  }
  return finish();
}

std::string RemovalWorker::status() const {
  const std::lock_guard<std::mutex> lock(statusLock_);
  return status_;
}

void RemovalWorker::Status::status(const std::string& text) {
  const std::lock_guard<std::mutex> lock(worker_.statusLock_);
  worker_.status_ = text;
}

}  // namespace uninstaller
