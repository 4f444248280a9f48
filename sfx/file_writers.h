// Small files written on threads of their own: creating a file costs the
// system far more than writing a few kilobytes into it, and the creations of
// two threads overlap where one thread waits for each in turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sfx/extractor.h"
#include "sfx/thread_port.h"

namespace sfx {

class FileWriters {
 public:
  // Starts up to `count` threads of `threads`, which serves these writers
  // alone; they write the archive's entries into `tree`.
  FileWriters(const Archive& archive, OutputTree& tree, ThreadPort& threads, unsigned count);
  ~FileWriters() { finish(); }
  FileWriters(const FileWriters&) = delete;
  FileWriters& operator=(const FileWriters&) = delete;

  bool started() const { return started_; }
  // Queues the file of entry `index` (its name already checked) with its whole
  // content. Waits while the queue is full.
  void write(size_t index, std::vector<uint8_t> content);
  // The earliest entry whose file could not be written so far.
  std::optional<size_t> failed();
  // Writes what is queued (after a failure, nothing more), ends the threads,
  // and tells the earliest entry whose file could not be written.
  std::optional<size_t> finish();

 private:
  struct Job {
    size_t index = 0;
    std::vector<uint8_t> content;
  };
  // Enough to keep the writers busy while the next files are decoded: at
  // most this many files, of at most 1 MiB each, wait or are being written.
  static constexpr size_t kQueueLength = 16;

  static void threadMain(void* self);
  void run();
  bool writeFile(const Job& job);

  const Archive& archive_;
  OutputTree& tree_;
  ThreadPort& threads_;
  bool started_ = false;
  // Guarded by the port's lock: a ring of jobs, taken from `first_`.
  Job queue_[kQueueLength];
  size_t first_ = 0;
  size_t queued_ = 0;  // waiting, not yet taken
  size_t held_ = 0;    // taken and being written
  bool stop_ = false;
  std::optional<size_t> failed_;
};

}  // namespace sfx
