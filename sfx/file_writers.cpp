/*
 * Runs a bounded queue between the unpacking thread and worker threads. write() puts whole file
 * contents into a ring of kQueueLength slots under the port's lock. Workers started by the
 * constructor take each job, create and write the file through the tree, and record the lowest
 * entry index that failed. finish() sets stop_, wakes every waiter and joins, after which no
 * worker remains to change failed_.
 */
#include "sfx/file_writers.h"

#include <utility>

#include "sfx/entry_path.h"

namespace sfx {

FileWriters::FileWriters(const Archive& archive, OutputTree& tree, ThreadPort& threads, unsigned count)
    : archive_(archive), tree_(tree), threads_(threads) {
  // start() runs on every pass because it is evaluated before the ||; started_ ends true if any
  // one thread started.
  for (unsigned i = 0; i < count; ++i) started_ = threads_.start(threadMain, this) || started_;
}

void FileWriters::write(size_t index, std::vector<uint8_t> content) {
  PortLock hold(threads_);
  // Slots being written count too: their content is still held.
  while (!failed_ && queued_ + held_ == kQueueLength) threads_.wait();
  if (failed_) return;  // the unpacking stops at the failure; nothing after it is written
  queue_[(first_ + queued_++) % kQueueLength] = Job{index, std::move(content)};
  threads_.wakeAll();
}

std::optional<size_t> FileWriters::failed() {
  PortLock hold(threads_);
  return failed_;
}

std::optional<size_t> FileWriters::finish() {
  {
    PortLock hold(threads_);
    stop_ = true;
    threads_.wakeAll();
  }
  threads_.joinAll();
  return failed_;
}

void FileWriters::threadMain(void* self) { static_cast<FileWriters*>(self)->run(); }

bool FileWriters::writeFile(const Job& job) {
  const Entry& entry = archive_.entries[job.index];
  const std::unique_ptr<OutputFile> file = tree_.createFile(*safeRelativePath(entry.name));
  return file && file->write(job.content.data(), job.content.size()) &&
         file->close(FileDetails{entry.attributes, entry.modified});
}

void FileWriters::run() {
  for (;;) {
    Job job;
    {
      PortLock hold(threads_);
      while (!stop_ && !failed_ && queued_ == 0) threads_.wait();
      // After a failure a worker quits even with jobs left queued; once stop_ is set, it leaves
      // only when the queue is empty.
      if (failed_ || queued_ == 0) return;
      job = std::move(queue_[first_]);
      first_ = (first_ + 1) % kQueueLength;
      --queued_;
      ++held_;
    }
    const bool written = writeFile(job);
    job.content = {};
    PortLock hold(threads_);
    --held_;
    // Writers finish out of order, so only the smallest failing index is kept: if entry 9 fails
    // and then entry 7 fails, 7 replaces 9.
    if (!written && (!failed_ || job.index < *failed_)) failed_ = job.index;
    threads_.wakeAll();
  }
}

}  // namespace sfx
